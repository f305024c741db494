// dump and create: a design file as JSON and back.
#include "CliCommand.h"
#include "DesignFile.h"
#include "DesignJson.h"
#include "DesignLoad.h"
#include "InputFile.h"
#include "ProfileFile.h"

#include <fstream>
#include <iostream>

namespace {

// The first field that a design file would not give back as the design holds it, or empty.
// The fields are checked one by one before this; this catches what they do not foresee.
std::string fieldNotLoadedBack(const CaseDesign &design)
{
    ProfileFile profile;
    writeDesignProfile(design, profile);
    CaseDesign loaded;
    try {
        readDesignProfile(loaded, ProfileFile::parse(profile.toBytes()));
    } catch (const std::exception &e) {
        return std::string("design (") + e.what() + ")";
    }
    if (design.imagePlacement == ImagePlacement::None)
        loaded.imagePath = design.imagePath; // read only with a placement
    const nlohmann::ordered_json written = designToJson(design.fields());
    const nlohmann::ordered_json read = designToJson(loaded.fields());
    for (const auto &[key, value] : written.items()) {
        if (read[key] != value)
            return key;
    }
    return {};
}

} // namespace

int dumpCommand(const std::vector<std::string> &arguments)
{
    if (arguments.size() != 1)
        return printCommandUsage("dump");
    const std::string &fileName = arguments[0];
    requireRegularFile(fileName);
    CaseDesign design;
    // Without an image chooser the stored picture path is reported, not opened.
    loadDesignFile(design, fileName);
    std::cout << designToJson(design.fields())
                     .dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
              << '\n';
    return kExitOk;
}

int createCommand(const std::vector<std::string> &arguments)
{
    if (arguments.size() != 2)
        return printCommandUsage("create");
    const std::string &jsonName = arguments[0];
    const std::string &outName = arguments[1];

    nlohmann::ordered_json json;
    if (jsonName == "-") {
        json = nlohmann::ordered_json::parse(std::cin);
    } else {
        requireRegularFile(jsonName, "JSON file");
        std::ifstream in(jsonName, std::ios::binary);
        if (!in)
            throw CliError("Unable to read " + jsonName);
        try {
            json = nlohmann::ordered_json::parse(in);
        } catch (const nlohmann::ordered_json::parse_error &e) {
            throw CliError(jsonName + ": " + e.what());
        }
    }

    CaseDesign design; // fields missing from the JSON keep the start-up values
    try {
        DesignFields fields = design.fields();
        applyDesignJson(fields, json);
        design.setFields(fields);
    } catch (const DesignJsonError &e) {
        throw CliError(jsonName + ": " + e.what());
    }
    if (const std::string field = fieldNotLoadedBack(design); !field.empty())
        throw CliError(jsonName + ": " + field
                       + ": would not load back from a design file as given");
    writeDesignFile(design, outName);
    return kExitOk;
}
