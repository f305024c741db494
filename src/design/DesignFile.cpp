#include "DesignFile.h"

#include "ProfileFile.h"

#include <algorithm>
#include <array>
#include <exception>
#include <optional>
#include <string_view>

namespace {

// The four style sections in the order the writer and the reader visit them.
constexpr std::array<std::string_view, 4> kSlotSections {"ftf", "fcf", "ctf", "ccf"};

bool isTitleSlot(TextSlot slot)
{
    return slot == TextSlot::FolderTitle || slot == TextSlot::CaseTitle;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f' || c == '\x1A';
}

// The profile reader drops blanks around a value and one pair of enclosing quotes. A text
// that would lose something that way is written inside double quotes, which the reader (ours
// and the Windows one) removes again, giving back the text as it was.
std::string protectedText(const std::string &text)
{
    if (text.empty())
        return text;
    const bool blankAtEdge = isBlank(text.front()) || isBlank(text.back());
    const bool enclosed = text.size() >= 2 && (text.front() == '"' || text.front() == '\'')
        && text.back() == text.front();
    if (blankAtEdge || enclosed)
        return "\"" + text + "\"";
    return text;
}

const char *flagText(bool on)
{
    return on ? "1" : "0";
}

TextAlignment alignmentFromCode(std::int32_t code)
{
    switch (code) {
    case 0:
        return TextAlignment::Left;
    case 2:
        return TextAlignment::Right;
    default:
        return TextAlignment::Center;
    }
}

// The spine title's direction as section "title", key "spine" holds it. The stacked letters
// are the default and have no key, so a design that keeps them writes the file it always
// wrote; any other text reads as stacked, as an unknown alignment code reads as centred.
constexpr std::string_view kSpineKey = "spine";
constexpr std::string_view kSpineTopToBottom = "top-to-bottom";
constexpr std::string_view kSpineBottomToTop = "bottom-to-top";

bool sameWordIgnoringCase(std::string_view a, std::string_view b)
{
    const auto lower = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
    };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&lower](char x, char y) { return lower(x) == lower(y); });
}

SpineTitle spineTitleFromText(const std::optional<std::string> &text)
{
    if (!text)
        return SpineTitle::Stacked;
    if (sameWordIgnoringCase(*text, kSpineTopToBottom))
        return SpineTitle::TopToBottom;
    if (sameWordIgnoringCase(*text, kSpineBottomToTop))
        return SpineTitle::BottomToTop;
    return SpineTitle::Stacked;
}

ImagePlacement placementFromCode(std::int32_t code)
{
    if (code >= 0 && code <= 3)
        return static_cast<ImagePlacement>(code);
    return ImagePlacement::None;
}

// Characters of UTF-8 text: every byte that does not continue a character starts one.
std::size_t characterCount(const std::string &text)
{
    std::size_t count = 0;
    for (char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    }
    return count;
}

// A design file gives back at most ProfileFile::kMaxValueChars characters of a value: a longer
// title or contents line would come back cut, so the save is refused before anything is
// written.
void checkValueLengths(const DesignFields &design, const std::string &fileName)
{
    const auto refuse = [&fileName](const std::string &what) {
        std::string message = "Unable to write to ";
        message += fileName;
        message += ": ";
        message += what;
        message += " longer than ";
        message += IntegerToText(static_cast<std::int64_t>(ProfileFile::kMaxValueChars));
        message += " characters";
        throw EFileError(message);
    };
    if (characterCount(design.title) > ProfileFile::kMaxValueChars)
        refuse("the title is");
    for (std::size_t i = 0; i < design.contents.size(); ++i) {
        if (characterCount(design.contents[i]) > ProfileFile::kMaxValueChars)
            refuse("contents line " + IntegerToText(static_cast<std::int64_t>(i + 1)) + " is");
    }
}

[[noreturn]] void failTooManyLines(std::int64_t count)
{
    throw EFileError("Too many contents lines: " + IntegerToText(count)
                     + " (a design holds at most " + IntegerToText(kMaxContentsLines) + ")");
}

} // namespace

void writeDesignProfile(const DesignFields &design, ProfileFile &profile)
{
    if (design.contents.size() > static_cast<std::size_t>(kMaxContentsLines))
        failTooManyLines(static_cast<std::int64_t>(design.contents.size()));

    std::size_t textBytes = 4096 + design.title.size() + design.imagePath.size();
    for (const std::string &line : design.contents)
        textBytes += line.size() + 12; // key, "=" and quotes at most
    profile.reserveForWrites(textBytes);

    profile.writeString("title", "text", protectedText(design.title));
    switch (design.spineTitle) {
    case SpineTitle::Stacked:
        profile.eraseKey("title", kSpineKey);
        break;
    case SpineTitle::TopToBottom:
        profile.writeString("title", kSpineKey, kSpineTopToBottom);
        break;
    case SpineTitle::BottomToTop:
        profile.writeString("title", kSpineKey, kSpineBottomToTop);
        break;
    }
    profile.eraseSection("cont");
    profile.writeString("cont", "no",
                        IntegerToText(static_cast<std::int64_t>(design.contents.size())));
    for (std::size_t i = 0; i < design.contents.size(); ++i)
        profile.writeString("cont", IntegerToText(static_cast<std::int64_t>(i + 1)),
                            protectedText(design.contents[i]));
    profile.writeString("backg", "fold", ColorToText(design.folderBackground));
    profile.writeString("backg", "case", ColorToText(design.caseBackground));
    profile.writeString("backg", "side", ColorToText(design.sideBackground));
    profile.writeString("image", "sel", IntegerToText(static_cast<int>(design.imagePlacement)));
    profile.writeString("image", "imgpath", protectedText(design.imagePath));
    for (TextSlot slot : kAllTextSlots) {
        const std::string_view section = kSlotSections[static_cast<std::size_t>(slot)];
        const TextStyle &style = design.style(slot);
        profile.writeString(section, "name", protectedText(style.fontName));
        profile.writeString(section, "size", IntegerToText(style.size));
        profile.writeString(section, "color", ColorToText(style.color));
    }
    for (TextSlot slot : kAllTextSlots) {
        const std::string_view section = kSlotSections[static_cast<std::size_t>(slot)];
        profile.writeString(section, "align",
                            IntegerToText(static_cast<int>(design.style(slot).alignment)));
    }
    for (TextSlot slot : kAllTextSlots) {
        const std::string_view section = kSlotSections[static_cast<std::size_t>(slot)];
        const TextStyle &style = design.style(slot);
        profile.writeString(section, "bold", flagText(style.bold));
        profile.writeString(section, "italic", flagText(style.italic));
        profile.writeString(section, "underline", flagText(style.underline));
        profile.writeString(section, "strikeout", flagText(style.strikeout));
    }
    writeDiscChoices(design.disc, profile);
}

void writeDesignFile(const DesignFields &design, const std::string &fileName)
{
    checkValueLengths(design, fileName);
    ProfileFile profile;
    try {
        // Sections and keys of the old file that the design does not own are kept.
        profile = ProfileFile::load(fileName);
    } catch (const EFileError &) {
        throw EFileError("Unable to write to " + fileName);
    }
    writeDesignProfile(design, profile);
    profile.commit(fileName);
}

ParsedDesign parseDesignProfile(const ProfileFile &profile)
{
    auto read = [&profile](std::string_view section, std::string_view key,
                           std::string_view defaultValue) {
        return profile.readString(section, key, defaultValue);
    };
    // A number or colour of the file, its conversion's error with the value's place.
    auto convert = [](auto &&conversion, std::string_view section, std::string_view key,
                      const std::string &text) {
        try {
            return conversion(text);
        } catch (const EConvertError &e) {
            throw EDesignValueError(e, std::string(section), std::string(key), text);
        }
    };
    auto number
        = [&](std::string_view section, std::string_view key, std::string_view defaultValue) {
              return convert([](const std::string &t) { return StringToInteger(t); }, section, key,
                             read(section, key, defaultValue));
          };
    auto colour
        = [&](std::string_view section, std::string_view key, std::string_view defaultValue) {
              return convert([](const std::string &t) { return TextToColor(t); }, section, key,
                             read(section, key, defaultValue));
          };

    ParsedDesign parsed;
    try {
        // How many contents lines the file holds; a count beyond the bound refuses the file
        // before any line is read.
        const std::int32_t count = number("cont", "no", "0");
        if (count > kMaxContentsLines)
            failTooManyLines(count);
        std::vector<std::string> lines;
        lines.reserve(count > 0 ? static_cast<std::size_t>(count) : 0);
        for (std::int32_t i = 1; i <= count; ++i)
            lines.push_back(read("cont", IntegerToText(i), ""));
        ParsedDesign::Text text;
        text.contents = std::move(lines);
        text.title = read("title", "text", "");
        parsed.text = std::move(text);
        parsed.spineTitle = spineTitleFromText(profile.find("title", kSpineKey));

        for (TextSlot slot : kAllTextSlots) {
            const std::string_view section = kSlotSections[static_cast<std::size_t>(slot)];
            ParsedDesign::Font &font = parsed.fonts[static_cast<std::size_t>(slot)];
            font.color = colour(section, "color", "clBlack");
            font.name = read(section, "name", "Arial");
            font.size = number(section, "size", isTitleSlot(slot) ? "18" : "10");
        }
        for (TextSlot slot : kAllTextSlots) {
            const std::string_view section = kSlotSections[static_cast<std::size_t>(slot)];
            const bool bold = number(section, "bold", "0") == 1;
            const bool italic = number(section, "italic", "0") == 1;
            const bool underline = number(section, "underline", "0") == 1;
            const bool strikeout = number(section, "strikeout", "0") == 1;
            parsed.flags[static_cast<std::size_t>(slot)]
                = std::array<bool, 4> {bold, italic, underline, strikeout};
        }
        for (TextSlot slot : kAllTextSlots) {
            const std::string_view section = kSlotSections[static_cast<std::size_t>(slot)];
            const std::optional<std::string> code = profile.find(section, "align");
            parsed.alignments[static_cast<std::size_t>(slot)] = code
                ? alignmentFromCode(convert([](const std::string &t) { return StringToInteger(t); },
                                            section, "align", *code))
                : TextAlignment::Center;
        }
        parsed.papers[0] = colour("backg", "fold", "clWhite");
        parsed.papers[1] = colour("backg", "case", "clWhite");
        parsed.papers[2] = colour("backg", "side", "clWhite");
        parsed.placement = placementFromCode(number("image", "sel", "0"));
        if (*parsed.placement != ImagePlacement::None)
            parsed.picturePath = read("image", "imgpath", "(none)");

        // What the disc label shows; a damaged choice loads its default and is named.
        parsed.disc = readDiscChoices(profile);
    } catch (...) {
        parsed.failure = std::current_exception();
    }
    return parsed;
}

void applyDesign(CaseDesign &design, ParsedDesign parsed, ImageFileChooser *images,
                 const PictureSource &pictures, std::string *discWarning)
{
    // The Fonts page shows the fonts once, when the load ends, as it ends.
    const CaseDesign::StyleBatch styles(design);
    // A load that ends before the title has cleared the texts: the text boxes show that, before
    // the fonts.
    struct TextShownAtLeast
    {
        CaseDesign &design;
        bool shown = false;
        ~TextShownAtLeast()
        {
            if (!shown)
                design.announceTextChanged();
        }
    } text {design};

    // Clear the texts and the style flags first: a load that fails part-way never mixes the
    // old design's text with the new one's.
    design.takeTitle({});
    design.takeContents({});
    for (TextSlot slot : kAllTextSlots) {
        TextStyle style = design.style(slot);
        style.bold = style.italic = style.underline = style.strikeout = false;
        design.setStyle(slot, std::move(style));
    }

    // The contents and the title; from here on the text boxes show the new text. Then how it
    // stands on the spines.
    if (parsed.text) {
        text.shown = true;
        design.setText(std::move(parsed.text->title), std::move(parsed.text->contents));
    }
    if (parsed.spineTitle)
        design.applySpineTitle(*parsed.spineTitle);

    // Each block's colour, font name and size.
    for (TextSlot slot : kAllTextSlots) {
        const ParsedDesign::Font &font = parsed.fonts[static_cast<std::size_t>(slot)];
        if (!font.color)
            break;
        TextStyle style = design.style(slot);
        style.color = *font.color;
        if (font.name)
            style.setFontName(*font.name);
        if (font.size)
            style.size = *font.size;
        design.setStyle(slot, std::move(style));
    }

    // Each block's bold, italic, underline and strikeout, the four of a block together.
    for (TextSlot slot : kAllTextSlots) {
        const std::optional<std::array<bool, 4>> &flags
            = parsed.flags[static_cast<std::size_t>(slot)];
        if (!flags)
            break;
        TextStyle style = design.style(slot);
        style.bold = (*flags)[0];
        style.italic = (*flags)[1];
        style.underline = (*flags)[2];
        style.strikeout = (*flags)[3];
        design.setStyle(slot, std::move(style));
    }

    // Each block's alignment; a block without one is centred.
    for (TextSlot slot : kAllTextSlots) {
        const std::optional<TextAlignment> alignment
            = parsed.alignments[static_cast<std::size_t>(slot)];
        if (!alignment)
            break;
        design.applyAlignment(slot, *alignment);
    }

    // The three paper colours: folder, case and spines.
    constexpr std::array<ColorTarget, 3> kPapers {
        ColorTarget::FolderBackground, ColorTarget::CaseBackground, ColorTarget::SideBackground};
    for (std::size_t i = 0; i < kPapers.size(); ++i) {
        if (!parsed.papers[i])
            break;
        design.setColour(kPapers[i], *parsed.papers[i]);
    }

    // Where the picture goes.
    if (parsed.placement)
        design.applyPlacement(*parsed.placement);

    // The picture itself, only when it has a place: chosen in the Image page's lists when
    // the program shows one, else just its path.
    if (parsed.picturePath && design.imagePlacement() != ImagePlacement::None) {
        const std::string &path = *parsed.picturePath;
        if (images) {
            if (!path.empty())
                images->selectImageFile(design, path);
            if (pictures)
                images->loadChosenImageFrom(design, pictures);
            else
                images->loadChosenImage(design);
        } else if (!path.empty()) {
            design.setImagePath(path);
        }
    }

    // What the disc label shows, after the picture; a damaged choice has loaded its default.
    if (parsed.disc) {
        design.setDiscChoices(parsed.disc->choices);
        if (discWarning)
            *discWarning = damagedDiscKeysMessage(parsed.disc->damagedKeys);
    }

    // The load ends where reading the file ended.
    if (parsed.failure)
        std::rethrow_exception(parsed.failure);
}

void readDesignProfile(CaseDesign &design, const ProfileFile &profile, ImageFileChooser *images,
                       std::string *discWarning)
{
    applyDesign(design, parseDesignProfile(profile), images, {}, discWarning);
}

void readDesignFile(CaseDesign &design, const std::string &fileName, ImageFileChooser *images)
{
    readDesignFile(design, fileName, images, nullptr);
}

void readDesignFile(CaseDesign &design, const std::string &fileName, ImageFileChooser *images,
                    const std::function<void(const std::string &picturePath)> &pictureAhead,
                    const PictureSource &pictures, std::string *discWarning)
{
    // The whole file is read before the design is touched, so a file that cannot be read
    // changes nothing.
    const ProfileFile profile = ProfileFile::load(fileName);
    if (images && pictureAhead && profile.readString("image", "sel", "0") != "0") {
        const std::string picturePath = profile.readString("image", "imgpath", "");
        if (!picturePath.empty())
            pictureAhead(picturePath);
    }
    applyDesign(design, parseDesignProfile(profile), images, pictures, discWarning);
}
