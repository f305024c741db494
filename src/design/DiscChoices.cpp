/*
 * Converts the three disc-label choices to and from the words kept in the design file's disc
 * section, reads and writes that section, and words the message for keys that held an unrecognised
 * word. A choice's code is its index in its word list, so reading and writing stay in step only
 * while the enums keep the lists' order. readDiscChoices starts from a default DiscChoices and
 * overwrites only the fields whose key holds a word it recognises.
 */
#include "DiscChoices.h"

#include "ProfileFile.h"

#include <algorithm>
#include <cstddef>
#include <optional>

namespace {

bool sameWord(const std::string &a, const std::string &b)
{
    const auto lower = [](char c) {
        // Only ASCII A–Z are lowered, by adding 32 ('A' is 65, 'a' is 97); UTF-8 bytes and other
        // characters compare unchanged.
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
    };
    // The four-iterator form of std::equal returns false when the lengths differ, so "none" does
    // not match "nones".
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&lower](char x, char y) { return lower(x) == lower(y); });
}

template<typename Choice>
bool choiceFromWord(const std::vector<std::string> &words, const std::string &word, Choice &choice)
{
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (sameWord(words[i], word)) {
            // The word's position is the code: "fill" sits at index 2 and loads as
            // DiscPicture::Fill. On no match, choice is left untouched.
            choice = static_cast<Choice>(i);
            return true;
        }
    }
    return false;
}

template<typename Choice>
void readChoice(const ProfileFile &profile, const char *key,
                bool (*fromWord)(const std::string &, Choice &), Choice &choice,
                std::vector<std::string> &damaged)
{
    const std::optional<std::string> word = profile.find(kDiscSection, key);
    // A missing key keeps the default and is not listed as damaged. A present word that names no
    // choice also keeps the default, and its key is added to damaged.
    if (word && !fromWord(*word, choice))
        damaged.emplace_back(key);
}

} // namespace

const std::vector<std::string> &discPictureWords()
{
    static const std::vector<std::string> words {"like-folder", "none", "fill", "centre"};
    return words;
}

const std::vector<std::string> &discTitleWords()
{
    static const std::vector<std::string> words {"along-top", "straight", "none"};
    return words;
}

const std::vector<std::string> &discContentsWords()
{
    static const std::vector<std::string> words {"below-hole", "none"};
    return words;
}

std::string discPictureWord(DiscPicture picture)
{
    // at() throws std::out_of_range for a code outside its word list.
    return discPictureWords().at(static_cast<std::size_t>(picture));
}

std::string discTitleWord(DiscTitle title)
{
    return discTitleWords().at(static_cast<std::size_t>(title));
}

std::string discContentsWord(DiscLabelContents contents)
{
    return discContentsWords().at(static_cast<std::size_t>(contents));
}

bool discPictureFromWord(const std::string &word, DiscPicture &picture)
{
    return choiceFromWord(discPictureWords(), word, picture);
}

bool discTitleFromWord(const std::string &word, DiscTitle &title)
{
    return choiceFromWord(discTitleWords(), word, title);
}

bool discContentsFromWord(const std::string &word, DiscLabelContents &contents)
{
    return choiceFromWord(discContentsWords(), word, contents);
}

DiscChoicesRead readDiscChoices(const ProfileFile &profile)
{
    DiscChoicesRead read;
    readChoice(profile, kDiscPictureKey, &discPictureFromWord, read.choices.picture,
               read.damagedKeys);
    readChoice(profile, kDiscTitleKey, &discTitleFromWord, read.choices.title, read.damagedKeys);
    readChoice(profile, kDiscContentsKey, &discContentsFromWord, read.choices.contents,
               read.damagedKeys);
    return read;
}

void writeDiscChoices(const DiscChoices &choices, ProfileFile &profile)
{
    // When all three choices are at their defaults, the section is erased rather than written, so
    // a design file need not hold one.
    if (choices.isDefault()) {
        profile.eraseSection(kDiscSection);
        return;
    }
    profile.writeString(kDiscSection, kDiscPictureKey, discPictureWord(choices.picture));
    profile.writeString(kDiscSection, kDiscTitleKey, discTitleWord(choices.title));
    profile.writeString(kDiscSection, kDiscContentsKey, discContentsWord(choices.contents));
}

std::string damagedDiscKeysMessage(const std::vector<std::string> &damagedKeys)
{
    if (damagedKeys.empty())
        return {};
    const DiscChoices defaults;
    std::string message = "The disc label's ";
    for (std::size_t i = 0; i < damagedKeys.size(); ++i) {
        const std::string &key = damagedKeys[i];
        if (i > 0)
            message += i + 1 == damagedKeys.size() ? " and " : ", ";
        message += "\"" + key + "\"";
    }
    // A single key takes the singular wording; two or more take the plural.
    message += damagedKeys.size() == 1 ? " was not readable and loaded its default ("
                                       : " were not readable and loaded their defaults (";
    for (std::size_t i = 0; i < damagedKeys.size(); ++i) {
        const std::string &key = damagedKeys[i];
        if (i > 0)
            message += ", ";
        // Any key other than picture or title is taken for contents.
        if (key == kDiscPictureKey)
            message += discPictureWord(defaults.picture);
        else if (key == kDiscTitleKey)
            message += discTitleWord(defaults.title);
        else
            message += discContentsWord(defaults.contents);
    }
    message += ").";
    return message;
}
