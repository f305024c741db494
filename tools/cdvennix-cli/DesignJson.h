#pragma once

#include "AppError.h"
#include "CaseDesign.h"

#include <nlohmann/json.hpp>

// A design as JSON: every field a design file holds, colours as their colour text, placement,
// alignments and the spine title as words ("none", "folderOnly", "caseOnly", "both"; "left",
// "center", "right"; "stacked", "top-to-bottom", "bottom-to-top"). Styles are keyed "folderTitle",
// "folderContents", "caseTitle", "caseContents". The disc label's choices are an object "disc"
// of "picture", "title" and "contents" words, as the design file writes them, present only when
// one of them differs from its default.
nlohmann::ordered_json designToJson(const DesignFields &design);

// Raised for JSON that does not describe a design; the message names the field.
class DesignJsonError : public AppErrorOf<ErrorKind::Parse>
{
public:
    using AppErrorOf::AppErrorOf;
};

// Sets the fields the JSON gives; the others keep their values. Unknown fields, wrong types,
// unreadable colours and texts with line breaks are errors.
void applyDesignJson(DesignFields &design, const nlohmann::ordered_json &json);
