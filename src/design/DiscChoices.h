#pragma once

#include <string>
#include <vector>

class ProfileFile;

// What the disc label shows of the design. Its paper (the label sheet) belongs to the printer,
// not to the design, and is kept in the printer's settings.

// The picture on the disc: as the folder has it (covering the disc when the folder shows the
// picture, else none), none, covering the whole disc, or inside the circle halfway between the
// hole and the edge.
enum class DiscPicture { LikeFolder = 0, None = 1, Fill = 2, Centre = 3 };
// The title: on an arc along the top edge, straight above the hole, or none.
enum class DiscTitle { AlongTop = 0, Straight = 1, None = 2 };
// The contents: centred lines below the hole, or none.
enum class DiscLabelContents { BelowHole = 0, None = 1 };

struct DiscChoices
{
    DiscPicture picture = DiscPicture::LikeFolder;
    DiscTitle title = DiscTitle::AlongTop;
    DiscLabelContents contents = DiscLabelContents::BelowHole;

    bool isDefault() const { return *this == DiscChoices(); }
    bool operator==(const DiscChoices &) const = default;
};

// The design file's section of the disc choices and its keys, each value a word
// ("like-folder", "along-top", "below-hole", ...).
inline constexpr const char *kDiscSection = "disc";
inline constexpr const char *kDiscPictureKey = "picture";
inline constexpr const char *kDiscTitleKey = "title";
inline constexpr const char *kDiscContentsKey = "contents";

// The words of each choice, in the order of its codes.
const std::vector<std::string> &discPictureWords();
const std::vector<std::string> &discTitleWords();
const std::vector<std::string> &discContentsWords();

std::string discPictureWord(DiscPicture picture);
std::string discTitleWord(DiscTitle title);
std::string discContentsWord(DiscLabelContents contents);

// The choice a word names, in any letter case; false for another text.
bool discPictureFromWord(const std::string &word, DiscPicture &picture);
bool discTitleFromWord(const std::string &word, DiscTitle &title);
bool discContentsFromWord(const std::string &word, DiscLabelContents &contents);

// The disc choices read from a design file: a missing section or key gives its default, and so
// does a key whose word names no choice; such keys are listed in damagedKeys.
struct DiscChoicesRead
{
    DiscChoices choices;
    std::vector<std::string> damagedKeys;
};
DiscChoicesRead readDiscChoices(const ProfileFile &profile);

// Writes every key of the section when a choice differs from its default; removes the section
// when none does, so a design at the defaults leaves the file as it was without one.
void writeDiscChoices(const DiscChoices &choices, ProfileFile &profile);

// The message of a load whose disc keys were damaged: one line naming each key and what it
// loaded instead. Empty when none was.
std::string damagedDiscKeysMessage(const std::vector<std::string> &damagedKeys);
