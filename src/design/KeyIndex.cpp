#include "KeyIndex.h"

#include <algorithm>

namespace {

// Numbers up to this go into the dense table (above the most contents lines a design can
// hold).
constexpr std::uint32_t kMaxDenseNumber = 1u << 21;

char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

bool KeyIndex::sameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return lowerAscii(x) == lowerAscii(y);
           });
}

std::uint32_t KeyIndex::hashOf(std::string_view key)
{
    // FNV-1a over the lower-case bytes, folded to 32 bits.
    std::uint64_t hash = 14695981039346656037ull;
    for (char c : key)
        hash = (hash ^ static_cast<unsigned char>(lowerAscii(c))) * 1099511628211ull;
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

std::uint32_t KeyIndex::numberOf(std::string_view key)
{
    if (key.empty() || key.size() > 7 || (key[0] == '0' && key.size() > 1))
        return kNotANumber;
    std::uint32_t value = 0;
    for (char c : key) {
        if (c < '0' || c > '9')
            return kNotANumber;
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
    }
    return value <= kMaxDenseNumber ? value : kNotANumber;
}

bool KeyIndex::enterNumbered(std::uint32_t number, std::size_t line)
{
    // The dense table grows only while at least half of it is in use, so a lone key
    // "2000000" cannot make it big.
    if (number >= numbered_.size() && number >= 2 * (numberedKeys_ + 1) + 64)
        return false;
    if (number >= numbered_.size())
        numbered_.resize(std::max<std::size_t>(number + 1, numbered_.size() * 2));
    numbered_[number] = static_cast<std::uint32_t>(line + 1);
    ++numberedKeys_;
    return true;
}

void KeyIndex::enterHashed(std::uint32_t hash, std::size_t line)
{
    if ((hashedKeys_ + 1) * 2 > slots_.size()) {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(std::max<std::size_t>(16, old.size() * 2), Slot {});
        const std::size_t mask = slots_.size() - 1;
        for (const Slot &slot : old) {
            if (slot.linePlusOne == 0)
                continue;
            std::size_t i = slot.hash & mask;
            while (slots_[i].linePlusOne != 0)
                i = (i + 1) & mask;
            slots_[i] = slot;
        }
    }
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = hash & mask;
    while (slots_[i].linePlusOne != 0)
        i = (i + 1) & mask;
    slots_[i] = Slot {hash, static_cast<std::uint32_t>(line + 1)};
    ++hashedKeys_;
}
