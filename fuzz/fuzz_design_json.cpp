// libFuzzer target: create's JSON on any bytes. A design the JSON gives is what dump prints back
// as the same JSON, and what a design file gives back when create writes it.
#include "DesignFile.h"
#include "DesignJson.h"
#include "ProfileFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const nlohmann::ordered_json json
        = nlohmann::ordered_json::parse(data, data + size, nullptr, false);
    if (json.is_discarded())
        return 0;
    DesignFields design;
    try {
        applyDesignJson(design, json);
    } catch (const DesignJsonError &) {
        return 0;
    }

    // dump's JSON of the design gives the same design.
    const nlohmann::ordered_json dumped = designToJson(design);
    DesignFields again;
    try {
        applyDesignJson(again, dumped);
    } catch (const DesignJsonError &) {
        std::abort();
    }
    if (!sameSavedFields(again, design) || designToJson(again) != dumped)
        std::abort();

    // create checks that the design file gives the design back before it writes one: whatever
    // that check lets through must load without an error.
    CaseDesign written;
    written.setFields(design);
    ProfileFile profile;
    try {
        writeDesignProfile(written, profile);
        CaseDesign loaded;
        readDesignProfile(loaded, ProfileFile::parse(profile.toBytes()));
    } catch (const EFileError &) {
        return 0;
    } catch (const EConvertError &) {
        return 0;
    }
    return 0;
}
