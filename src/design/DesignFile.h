#pragma once

#include "CaseDesign.h"
#include "FileError.h"

#include <array>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Reads the picture of a file path; throws the picture reader's error with its message.
using PictureSource = std::function<std::shared_ptr<const Picture>(const std::string &path)>;

// What a load needs of the Image page for its picture step: the page moves its file lists to
// the stored file and loads the picture from it, as when the user picks a file.
class ImageFileChooser
{
public:
    virtual ~ImageFileChooser() = default;
    // Makes a non-empty path the chosen picture file. Throws the page's file error when no
    // such file exists (the lists have then moved to its folder when that folder exists).
    virtual void selectImageFile(CaseDesign &design, const std::string &path) = 0;
    // Loads the picture from the chosen file into the design's picture and image path;
    // with no file chosen both become empty. Throws the bitmap reader's error.
    virtual void loadChosenImage(CaseDesign &design) = 0;
    // As loadChosenImage, reading the picture through the given source (a read started ahead
    // by the open); a chooser that reads on its own ignores it.
    virtual void loadChosenImageFrom(CaseDesign &design, const PictureSource &pictures)
    {
        (void)pictures;
        loadChosenImage(design);
    }
};

// A design holds at most this many contents lines. A file whose "no" in section "cont" says
// more fails to load (EFileError) instead of exhausting memory, and a design with more fails
// to save before anything is written, so every saved design can be opened again. The file
// itself has bounds of its own (ProfileLimits: bytes, lines, sections), set well above what a
// design of this many lines needs.
inline constexpr int kMaxContentsLines = 1048576;

// A value of the design file that is not a number (or colour) as its key needs: the reader's
// error, whose text stays as the window shows it, with the place of the value.
class EDesignValueError : public EConvertError
{
public:
    EDesignValueError(const EConvertError &error, std::string section, std::string key,
                      std::string value)
        : EConvertError(error.what())
        , section(std::move(section))
        , key(std::move(key))
        , value(std::move(value))
        , outOfRange(dynamic_cast<const EIntegerRangeError *>(&error) != nullptr)
    {
    }

    std::string section; // as the design file names it: "ftf"
    std::string key; // "size"
    std::string value; // the text as read
    bool outOfRange; // a whole number that does not fit in 32 bits
};

// Writes the design to fileName in one atomic step; the previous file stays intact when
// the save fails (EFileError "Unable to write to <fileName>"). A title or contents line longer
// than the 2047 characters a design file gives back is refused before anything is written
// ("Unable to write to <fileName>: contents line N is longer than 2047 characters", or "the
// title is ...").
void writeDesignFile(const DesignFields &design, const std::string &fileName);
inline void writeDesignFile(const CaseDesign &design, const std::string &fileName)
{
    writeDesignFile(design.fields(), fileName);
}

// Loads fileName into the design: texts cleared, contents, title, the spine title's direction
// (stacked unless section "title" says "spine=top-to-bottom" or "bottom-to-top"; any other
// value reads as stacked), each block's font and colour,
// its style flags, its alignment, the paper colours, the picture's place, the picture, the disc
// label's choices, and last the Fonts page. A failure ends the load where it happens
// (EConvertError, EFileError or the chooser's error) with what came before it applied. Without a
// chooser the picture step only records the stored path (a non-empty "imgpath", or "(none)" when
// the key is missing) in imagePath and leaves the picture as it is, so a design can be inspected
// without the pictures it names being present.
void readDesignFile(CaseDesign &design, const std::string &fileName,
                    ImageFileChooser *images = nullptr);

// Loads as above. Once the whole file is read, and before the first step changes anything,
// tells pictureAhead the picture file that the picture step will read, when it will read one
// (a chooser is given, the stored placement is not 0 and the stored path is not empty): the
// caller can start reading it while the text is laid out.
// The picture step then reads through pictures when it is given.
//
// The disc label's choices (section "disc") are read after the picture: a damaged key loads
// its default instead of failing the load, and discWarning, when given, receives the one
// message that names every such key (empty when there is none).
void readDesignFile(CaseDesign &design, const std::string &fileName, ImageFileChooser *images,
                    const std::function<void(const std::string &picturePath)> &pictureAhead,
                    const PictureSource &pictures = {}, std::string *discWarning = nullptr);

class ProfileFile;

// A design file's values as read, before any of them reaches a design, in the order a load
// applies them. Reading stops at the first value that is not the number or colour its key
// needs (or at a contents count beyond the bound): every value from there on is missing, and
// the error is kept to be thrown once the values before it are applied.
struct ParsedDesign
{
    struct Text
    {
        std::vector<std::string> contents;
        std::string title;
    };
    struct Font
    {
        std::optional<TColor> color;
        std::optional<std::string> name;
        std::optional<int> size;
    };
    std::optional<Text> text;
    std::optional<SpineTitle> spineTitle;
    std::array<Font, 4> fonts;
    std::array<std::optional<std::array<bool, 4>>, 4> flags; // bold, italic, underline, strikeout
    std::array<std::optional<TextAlignment>, 4> alignments;
    std::array<std::optional<TColor>, 3> papers; // folder, case, spines
    std::optional<ImagePlacement> placement;
    // Read only with a placement: a non-empty "imgpath", or "(none)" when the key is missing.
    std::optional<std::string> picturePath;
    // Read last, only when everything before it was read.
    std::optional<DiscChoicesRead> disc;
    std::exception_ptr failure;
};

// Reads the design's values out of a profile; never throws for a value of the file.
ParsedDesign parseDesignProfile(const ProfileFile &profile);

// A load's visible steps on the design, in the order of readDesignFile: texts and style flags
// cleared, text, spine title, fonts, flags, alignments, paper colours, placement, picture, the
// disc label's choices (their damaged keys named in discWarning when given), and last one
// change of all styles. Ends where the reading ended, throwing its error with what
// came before applied; the picture step's error ends it there too. The picture is read through
// pictures when given, else as the chooser reads it.
void applyDesign(CaseDesign &design, ParsedDesign parsed, ImageFileChooser *images,
                 const PictureSource &pictures = {}, std::string *discWarning = nullptr);

// The two halves of the above without the file itself: the design written into a profile in
// memory, and read from one in the order readDesignFile takes.
void writeDesignProfile(const DesignFields &design, ProfileFile &profile);
inline void writeDesignProfile(const CaseDesign &design, ProfileFile &profile)
{
    writeDesignProfile(design.fields(), profile);
}
void readDesignProfile(CaseDesign &design, const ProfileFile &profile,
                       ImageFileChooser *images = nullptr, std::string *discWarning = nullptr);
