// dump and create: a design file as JSON and back.
#include "CliCommand.h"
#include "DesignFile.h"
#include "DesignJson.h"
#include "DesignLoad.h"
#include "InputFile.h"
#include "ProfileFile.h"

#include <array>
#include <fstream>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <utility>

namespace {

// The first field that a design file would not give back as the design holds it, or empty.
// The fields are checked one by one before this; this catches what they do not foresee.
std::string fieldNotLoadedBack(const CaseDesign &design)
{
    // Each form of the design is dropped as soon as the next is made from it: a design of a
    // million lines is held twice at most, and not as JSON unless a field differs.
    CaseDesign loaded;
    try {
        std::string bytes;
        {
            ProfileFile profile;
            writeDesignProfile(design, profile);
            bytes = profile.toBytes();
        }
        const ProfileFile read = ProfileFile::parse(bytes);
        bytes = std::string();
        readDesignProfile(loaded, read);
    } catch (const std::exception &e) {
        return std::string("design (") + e.what() + ")";
    }
    if (design.imagePlacement() == ImagePlacement::None)
        loaded.setImagePath(design.imagePath()); // read only with a placement
    if (loaded.fields() == design.fields())
        return {};
    const nlohmann::ordered_json written = designToJson(design.fields());
    const nlohmann::ordered_json read = designToJson(loaded.fields());
    for (const auto &[key, value] : written.items()) {
        if (read[key] != value)
            return key;
    }
    return {};
}

// The words of --spine, as the design file writes them.
constexpr std::array<std::pair<const char *, SpineTitle>, 3> kSpineOptionWords {{
    {"stacked", SpineTitle::Stacked},
    {"top-to-bottom", SpineTitle::TopToBottom},
    {"bottom-to-top", SpineTitle::BottomToTop},
}};

struct CreateOptions
{
    std::vector<std::string> positional;
    std::optional<SpineTitle> spineTitle;
};

// The JSON, the design file and --spine, as render's options are read: an unknown option, one
// without its value, one given twice or a word --spine does not know is an invalid_argument.
CreateOptions parseCreateOptions(const std::vector<std::string> &arguments)
{
    CreateOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string &argument = arguments[i];
        if (argument.size() < 2 || argument.compare(0, 2, "--") != 0) {
            options.positional.push_back(argument);
            continue;
        }
        if (argument != "--spine")
            throw std::invalid_argument("unknown option " + argument);
        if (i + 1 >= arguments.size())
            throw std::invalid_argument(argument + " needs a value");
        if (options.spineTitle)
            throw std::invalid_argument(argument + " is given more than once");
        const std::string &word = arguments[++i];
        for (const auto &[name, spineTitle] : kSpineOptionWords) {
            if (word == name)
                options.spineTitle = spineTitle;
        }
        if (!options.spineTitle)
            throw std::invalid_argument(
                "--spine takes stacked, top-to-bottom or bottom-to-top, not '" + word + "'");
    }
    return options;
}

// The JSON file ("-": the standard input) put straight into the design's fields, and the JSON
// let go at once: a million contents lines are neither copied nor held twice.
void applyJsonFile(DesignFields &design, const std::string &jsonName,
                   std::optional<SpineTitle> spineTitle)
{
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
    try {
        applyDesignJson(design, json);
    } catch (const DesignJsonError &e) {
        throw CliError(jsonName + ": " + e.what());
    }
    if (spineTitle)
        design.spineTitle = *spineTitle;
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
    CreateOptions options;
    try {
        options = parseCreateOptions(arguments);
    } catch (const std::invalid_argument &error) {
        printCliError(error.what());
        return printCommandUsage("create");
    }
    if (options.positional.size() != 2)
        return printCommandUsage("create");
    const std::string &jsonName = options.positional[0];
    const std::string &outName = options.positional[1];

    DesignFields fields; // fields missing from the JSON keep the start-up values
    applyJsonFile(fields, jsonName, options.spineTitle);
    CaseDesign design;
    design.setFields(fields);
    if (const std::string field = fieldNotLoadedBack(design); !field.empty())
        throw CliError(jsonName + ": " + field
                       + ": would not load back from a design file as given");
    writeDesignFile(design, outName);
    return kExitOk;
}
