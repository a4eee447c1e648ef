/*
 * Implements the counting table's storage: a seedless 64-bit hash, one byte arena for keys and
 * spellings, and a linear-probing slot array that doubles once more than half full. Count and
 * Exclude find a key's slot with FindSlot and call Insert on a miss. Insert appends to the arena
 * and the entry list, fills the slot, and may call Grow, which rebuilds the slots from the stored
 * keys.
 */
#include "toolkit/WordTable.h"

#include <stdexcept>

namespace KeywordAnalysis {

namespace {
constexpr uint64_t kP0 = 0xa0761d6478bd642full;
constexpr uint64_t kP1 = 0xe7037ed1a0b428dbull;

inline uint64_t Load64(const char* p)
{
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}
inline uint64_t Load32(const char* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
// The 128-bit product folded to 64 bits.
inline uint64_t Fold(uint64_t a, uint64_t b)
{
    // The full 128-bit product is formed, and its low and high halves are XORed into one 64-bit
    // value.
    const unsigned __int128 r = static_cast<unsigned __int128>(a) * b;
    return uint64_t(r) ^ uint64_t(r >> 64);
}
}

uint64_t HashBytes(const char* p, size_t n)
{
    // Mixing the length into the seed keeps keys of different lengths apart even when their loaded
    // bytes match.
    uint64_t seed = kP0 ^ n;
    uint64_t a = 0, b = 0;
    if (n <= 16) {
        if (n >= 4) {
            // Two overlapping 4-byte loads from each end cover every byte of 4..16.
            const size_t mid = (n >> 3) << 2;
            a = (Load32(p) << 32) | Load32(p + mid);
            b = (Load32(p + n - 4) << 32) | Load32(p + n - 4 - mid);
        } else if (n > 0) {
            // Keys of 1 to 3 bytes use their first, middle and last bytes. An empty key leaves a
            // and b at 0.
            a = (uint64_t(uint8_t(p[0])) << 16) | (uint64_t(uint8_t(p[n >> 1])) << 8) | uint8_t(p[n - 1]);
        }
    } else {
        size_t rest = n;
        while (rest > 16) {
            seed = Fold(Load64(p) ^ kP1, Load64(p + 8) ^ seed);
            p += 16;
            rest -= 16;
        }
        // The last 16 bytes are loaded from the end and may overlap the final block. For n=20, one
        // block covers bytes 0-15, then a takes bytes 4-11 and b bytes 12-19.
        a = Load64(p + rest - 16);
        b = Load64(p + rest - 8);
    }
    return Fold(kP1 ^ n, Fold(a ^ kP1, b ^ seed));
}

// The table starts with 1024 empty slots. The mask stays the size minus one, so it works only
// while the size is a power of two.
TWordTable::TWordTable() : FSlots(1024, 0), FMask(1023) {}

uint32_t TWordTable::Append(std::string_view bytes)
{
    // Offsets are kept within 32 bits, and the entry count is kept below UINT32_MAX - 1. Without
    // that, index + 1 would not fit in a slot's lower half, or would become 0, which means empty.
    if (FBytes.size() + bytes.size() > UINT32_MAX || FEntries.size() >= UINT32_MAX - 1)
        throw std::length_error("too much text to count");
    const auto at = uint32_t(FBytes.size());
    FBytes.append(bytes);
    return at;
}

TWordTable::TEntry& TWordTable::Insert(size_t slot, std::string_view key, std::string_view spelling, bool ascii,
                                       uint64_t h)
{
    TEntry e;
    e.KeyOffset = Append(key);
    e.KeyLength = uint32_t(key.size());
    // When the spelling equals the key, the key's bytes are shared instead of stored twice.
    e.SpellingOffset = spelling == key ? e.KeyOffset : Append(spelling);
    e.SpellingLength = uint32_t(spelling.size());
    e.Ascii = ascii;
    FEntries.push_back(e);
    // The slot is filled before Grow, because `slot` is an index into the current array only.
    FSlots[slot] = (h & 0xffffffff00000000ull) | uint64_t(FEntries.size());
    // For example, with 1024 slots the 513th entry doubles the array to 2048.
    if (FEntries.size() * 2 > FSlots.size())
        Grow();
    return FEntries.back();
}

void TWordTable::Grow()
{
    const size_t size = FSlots.size() * 2;
    std::vector<uint64_t> slots(size, 0);
    const size_t mask = size - 1;
    for (const uint64_t slot : FSlots) {
        if (slot == 0)
            continue;
        // Only the hash's upper half is kept in a slot, so each key is hashed again to find its
        // new position. The slot value itself is copied unchanged.
        const uint64_t h = HashBytes(Key(FEntries[uint32_t(slot) - 1]));
        size_t i = size_t(h) & mask;
        while (slots[i] != 0)
            i = (i + 1) & mask;
        slots[i] = slot;
    }
    FSlots.swap(slots);
    FMask = mask;
}

void TWordTable::Exclude(std::string_view key, bool ascii)
{
    const uint64_t h = HashBytes(key);
    const size_t i = FindSlot(key, h);
    if (FSlots[i] != 0) {
        // An existing entry keeps its count but is never counted or listed again.
        FEntries[uint32_t(FSlots[i]) - 1].Excluded = true;
        return;
    }
    // A new excluded entry has Count 0, stores its key as its spelling, and is not added to
    // FCounted.
    Insert(i, key, key, ascii, h).Excluded = true;
}

}
