#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Where the keys of one profile section stand: from a key name to the first line that holds
// it, with names matched regardless of ASCII letter case.
//
// A design's contents section holds up to a million keys "1", "2", ... and is read line by
// line on every open, so lookups must cost the same whatever the section's size. Keys that
// are plain decimal numbers are found by their value in a dense table; every other key, and a
// number too far out for the dense table, through an open-addressing hash table. The index
// keeps line numbers only: the caller tells it the name a line holds (nameOf), which it asks
// for only to tell apart names whose hashes are equal.
class KeyIndex
{
public:
    static constexpr std::size_t kNoLine = static_cast<std::size_t>(-1);

    // The first line entered for key, or kNoLine. nameOf(line, scratch) returns the key name
    // held by a line that was entered (scratch is room it may use for the text).
    template<typename NameOf> std::size_t find(std::string_view key, NameOf &&nameOf) const;

    // Enters key at line unless a line entered before holds the same key: the first line of a
    // key wins. Returns whether it was entered.
    template<typename NameOf> bool insert(std::string_view key, std::size_t line, NameOf &&nameOf);

    // The keys entered.
    std::size_t size() const { return numberedKeys_ + hashedKeys_; }
    // Memory the tables hold, in entries: a lone key "2000000" must not make it big.
    std::size_t tableEntries() const { return numbered_.size() + slots_.size(); }

    static bool sameName(std::string_view a, std::string_view b);

private:
    static constexpr std::uint32_t kNotANumber = static_cast<std::uint32_t>(-1);

    // One slot of the hash table: the hash of the lower-case key name and the key's line plus
    // one (0: empty).
    struct Slot
    {
        std::uint32_t hash = 0;
        std::uint32_t linePlusOne = 0;
    };

    static std::uint32_t hashOf(std::string_view key);
    // The value of a key written as a plain decimal number without leading zeros ("0", "17")
    // small enough for the dense table, or kNotANumber. Other spellings of a number ("017",
    // "+17") are other keys.
    static std::uint32_t numberOf(std::string_view key);
    // Enters a number key into the dense table; false when it belongs in the hash table.
    bool enterNumbered(std::uint32_t number, std::size_t line);
    void enterHashed(std::uint32_t hash, std::size_t line);

    std::vector<std::uint32_t> numbered_; // number -> line plus one (0: none)
    std::size_t numberedKeys_ = 0;
    std::vector<Slot> slots_; // size zero or a power of two, at most half full
    std::size_t hashedKeys_ = 0;
    std::size_t hashedNumbers_ = 0; // number keys that did not fit the dense table
};

template<typename NameOf> std::size_t KeyIndex::find(std::string_view key, NameOf &&nameOf) const
{
    const std::uint32_t number = numberOf(key);
    if (number != kNotANumber) {
        if (number < numbered_.size() && numbered_[number] != 0)
            return numbered_[number] - 1;
        if (hashedNumbers_ == 0)
            return kNoLine;
    }
    if (slots_.empty())
        return kNoLine;
    const std::uint32_t hash = hashOf(key);
    const std::size_t mask = slots_.size() - 1;
    std::string scratch;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot &slot = slots_[i];
        if (slot.linePlusOne == 0)
            return kNoLine;
        if (slot.hash == hash && sameName(nameOf(slot.linePlusOne - 1, scratch), key))
            return slot.linePlusOne - 1;
    }
}

template<typename NameOf>
bool KeyIndex::insert(std::string_view key, std::size_t line, NameOf &&nameOf)
{
    if (find(key, nameOf) != kNoLine)
        return false;
    const std::uint32_t number = numberOf(key);
    if (number != kNotANumber) {
        if (enterNumbered(number, line))
            return true;
        ++hashedNumbers_;
    }
    enterHashed(hashOf(key), line);
    return true;
}
