/*
 * Converts a design's fields to and from JSON. designToJson writes every field, turning each enum
 * into a word by indexing the word arrays below and each colour into colour text. applyDesignJson
 * walks the keys of a JSON object and hands each value to a checker (textOf, flagOf, integerOf,
 * colourOf, wordOf, discWordOf). Each checker either returns the typed value or throws
 * DesignJsonError through fail, naming the field path. Both directions use the same arrays, so an
 * array's order must match its enum's numeric values for a written design to read back the same.
 */
#include "DesignJson.h"

#include "ProfileFile.h"

#include <array>
#include <cstdint>
#include <string>

using json = nlohmann::ordered_json;

namespace {

// Indexed by slot number: position i names the style kept at slot i, both when writing and when a
// "styles" key is looked up.
constexpr std::array<const char *, 4> kSlotKeys {"folderTitle", "folderContents", "caseTitle",
                                                 "caseContents"};
// Position i is the word for enum value i; wordOf returns that position and callers cast it
// straight back, so "center" gives 1.
constexpr std::array<const char *, 3> kAlignmentWords {"left", "center", "right"};
constexpr std::array<const char *, 4> kPlacementWords {"none", "folderOnly", "caseOnly", "both"};
// As the design file and create's --spine spell them.
constexpr std::array<const char *, 3> kSpineTitleWords {"stacked", "top-to-bottom",
                                                        "bottom-to-top"};

// Every checker reports through here, so each message starts with the field path, as in
// "styles.caseTitle.size: must be a whole number".
[[noreturn]] void fail(const std::string &field, const std::string &problem)
{
    throw DesignJsonError(field + ": " + problem);
}

// Counts UTF-8 code points by skipping continuation bytes (10xxxxxx): "é" is the two bytes C3 A9,
// and only C3 is counted, giving 1.
std::size_t characterCount(const std::string &text)
{
    std::size_t count = 0;
    for (char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

// A text as a design file keeps it: the reader gives back at most maxChars characters.
std::string textOf(const json &value, const std::string &field,
                   std::size_t maxChars = ProfileFile::kMaxValueChars)
{
    if (!value.is_string())
        fail(field, "must be a text");
    std::string text = value.get<std::string>();
    // A NUL would end the text where it stands; a line break would split its line.
    if (text.find('\0') != std::string::npos)
        fail(field, "must not hold a NUL character");
    if (text.find_first_of("\r\n") != std::string::npos)
        fail(field, "must not hold a line break");
    // The limit is in characters, not bytes, so ten two-byte letters count as 10.
    const std::size_t chars = characterCount(text);
    if (chars > maxChars)
        fail(field,
             "holds " + std::to_string(chars) + " characters; a design file keeps at most "
                 + std::to_string(maxChars));
    return text;
}

bool flagOf(const json &value, const std::string &field)
{
    if (!value.is_boolean())
        fail(field, "must be true or false");
    return value.get<bool>();
}

// Accepts only JSON integers, so 3.0 or "3" fail as not whole numbers.
std::int64_t integerOf(const json &value, const std::string &field, std::int64_t low,
                       std::int64_t high)
{
    if (!value.is_number_integer())
        fail(field, "must be a whole number");
    // A number above INT64_MAX is stored unsigned, and reading it as int64_t would wrap it
    // negative and could pass the low/high test, so it is compared with high first.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(high))
        fail(field, "is out of range");
    const auto number = value.get<std::int64_t>();
    if (number < low || number > high)
        fail(field,
             "is out of range: " + std::to_string(number) + " is not from " + std::to_string(low)
                 + " to " + std::to_string(high));
    return number;
}

// A colour text as the design file holds it, or a number for its 32 bits.
TColor colourOf(const json &value, const std::string &field)
{
    // An integer is the colour's raw 32 bits; the range INT32_MIN to UINT32_MAX lets both signed
    // and unsigned spellings through, and the cast to uint32_t wraps a negative one, so -1 and
    // 4294967295 give the same colour.
    if (value.is_number_integer())
        return static_cast<TColor>(
            static_cast<std::uint32_t>(integerOf(value, field, INT32_MIN, UINT32_MAX)));
    // Any other value must be a text that passes textOf, and TextToColor's conversion error
    // becomes a DesignJsonError for this field.
    try {
        return TextToColor(textOf(value, field));
    } catch (const EConvertError &e) {
        fail(field, e.what());
    }
}

template<std::size_t N>
std::size_t wordOf(const json &value, const std::string &field,
                   const std::array<const char *, N> &words)
{
    const std::string text = textOf(value, field);
    for (std::size_t i = 0; i < N; ++i) {
        if (text == words[i])
            return i;
    }
    // Builds the word list for the message, e.g. "must be one of left, center, right".
    std::string allowed;
    for (const char *word : words)
        allowed += std::string(allowed.empty() ? "" : ", ") + word;
    fail(field, "must be one of " + allowed);
}

// The same lookup as wordOf, over a list known only at run time: the disc label's word lists.
std::size_t discWordOf(const json &value, const std::string &field,
                       const std::vector<std::string> &words)
{
    const std::string text = textOf(value, field);
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (text == words[i])
            return i;
    }
    std::string allowed;
    for (const std::string &word : words)
        allowed += (allowed.empty() ? "" : ", ") + word;
    fail(field, "must be one of " + allowed);
}

const json &objectOf(const json &value, const std::string &field)
{
    if (!value.is_object())
        fail(field, "must be an object");
    return value;
}

void applyStyle(TextStyle &style, const json &object, const std::string &prefix)
{
    // Only the keys given change, so a style object {"bold": true} leaves the font, size and other
    // fields as they were.
    for (const auto &[key, value] : objectOf(object, prefix).items()) {
        std::string field = prefix;
        field += '.';
        field += key;
        if (key == "fontName") {
            // The reader keeps the font it has for an empty name and cuts a longer one.
            const std::string name = textOf(value, field, kMaxFontNameChars);
            if (name.empty())
                fail(field, "must not be empty");
            style.setFontName(name);
        } else if (key == "size") {
            // The reader takes whole numbers from -2147483647 to 2147483647.
            style.size = static_cast<int>(integerOf(value, field, -INT32_MAX, INT32_MAX));
        } else if (key == "color") {
            style.color = colourOf(value, field);
        } else if (key == "bold") {
            style.bold = flagOf(value, field);
        } else if (key == "italic") {
            style.italic = flagOf(value, field);
        } else if (key == "underline") {
            style.underline = flagOf(value, field);
        } else if (key == "strikeout") {
            style.strikeout = flagOf(value, field);
        } else if (key == "alignment") {
            style.alignment = static_cast<TextAlignment>(wordOf(value, field, kAlignmentWords));
        } else {
            fail(field, "is not a field of a text style");
        }
    }
}

void applyDisc(DiscChoices &disc, const json &object)
{
    // Each key must be one of the three choice keys; a key left out keeps the disc's current
    // choice.
    for (const auto &[key, value] : objectOf(object, "disc").items()) {
        const std::string field = "disc." + key;
        if (key == kDiscPictureKey)
            disc.picture = static_cast<DiscPicture>(discWordOf(value, field, discPictureWords()));
        else if (key == kDiscTitleKey)
            disc.title = static_cast<DiscTitle>(discWordOf(value, field, discTitleWords()));
        else if (key == kDiscContentsKey)
            disc.contents
                = static_cast<DiscLabelContents>(discWordOf(value, field, discContentsWords()));
        else
            fail(field, "is not a choice of the disc label");
    }
}

} // namespace

// Styles are written in kAllTextSlots order and the top-level keys in the order below;
// ordered_json keeps that order in the output.
json designToJson(const DesignFields &design)
{
    json styles = json::object();
    for (TextSlot slot : kAllTextSlots) {
        const TextStyle &s = design.style(slot);
        styles[kSlotKeys[static_cast<std::size_t>(slot)]] = {
            {"fontName", s.fontName},
            {"size", s.size},
            {"color", ColorToText(s.color)},
            {"bold", s.bold},
            {"italic", s.italic},
            {"underline", s.underline},
            {"strikeout", s.strikeout},
            {"alignment", kAlignmentWords[static_cast<std::size_t>(s.alignment)]},
        };
    }
    json result = json::object();
    result["title"] = design.title;
    // Indexing with the enum value picks its word: the value 2 gives "bottom-to-top".
    result["spineTitle"] = kSpineTitleWords[static_cast<std::size_t>(design.spineTitle)];
    result["contents"] = design.contents;
    result["styles"] = styles;
    result["folderBackground"] = ColorToText(design.folderBackground);
    result["caseBackground"] = ColorToText(design.caseBackground);
    result["sideBackground"] = ColorToText(design.sideBackground);
    result["imagePlacement"] = kPlacementWords[static_cast<std::size_t>(design.imagePlacement)];
    result["imagePath"] = design.imagePath;
    // As the design file: the disc label's choices only when one differs from its default.
    if (!design.disc.isDefault())
        result["disc"] = {
            {kDiscPictureKey, discPictureWord(design.disc.picture)},
            {kDiscTitleKey, discTitleWord(design.disc.title)},
            {kDiscContentsKey, discContentsWord(design.disc.contents)},
        };
    return result;
}

void applyDesignJson(DesignFields &design, const json &input)
{
    DesignFields result = design; // the design changes only when all of the JSON is good
    // Keys are handled in the order the object holds them; a field whose key is absent keeps its
    // value.
    for (const auto &[key, value] : objectOf(input, "design").items()) {
        if (key == "title") {
            result.title = textOf(value, key);
        } else if (key == "spineTitle") {
            result.spineTitle = static_cast<SpineTitle>(wordOf(value, key, kSpineTitleWords));
        } else if (key == "contents") {
            if (!value.is_array())
                fail(key, "must be a list of texts");
            // A "contents" list replaces the old lines as a whole, so [] empties them; each
            // element is checked, and an error names its position, e.g. "contents[2]".
            result.contents.clear();
            for (std::size_t i = 0; i < value.size(); ++i)
                result.contents.push_back(textOf(value[i], "contents[" + std::to_string(i) + "]"));
        } else if (key == "styles") {
            for (const auto &[slotKey, style] : objectOf(value, key).items()) {
                std::size_t slot = 0;
                // Finds the slot by linear search over kSlotKeys; its index then selects
                // result.styles[slot], and only that style's given keys change.
                while (slot < kSlotKeys.size() && slotKey != kSlotKeys[slot])
                    ++slot;
                if (slot == kSlotKeys.size())
                    fail("styles." + slotKey, "is not a text block");
                applyStyle(result.styles[slot], style, "styles." + slotKey);
            }
        } else if (key == "folderBackground") {
            result.folderBackground = colourOf(value, key);
        } else if (key == "caseBackground") {
            result.caseBackground = colourOf(value, key);
        } else if (key == "sideBackground") {
            result.sideBackground = colourOf(value, key);
        } else if (key == "imagePlacement") {
            result.imagePlacement
                = static_cast<ImagePlacement>(wordOf(value, key, kPlacementWords));
        } else if (key == "imagePath") {
            result.imagePath = textOf(value, key);
        } else if (key == "disc") {
            // The disc choices merge key by key into the copy, like the styles.
            applyDisc(result.disc, value);
        } else {
            fail(key, "is not a field of a design");
        }
    }
    // Reached only when no key threw; the checked copy then replaces design in one step.
    design = std::move(result);
}
