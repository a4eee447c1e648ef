#pragma once
// The keyword generator's counting table: words keyed by their case-folded UTF-8 bytes in an
// open-addressing table with a fixed hash of our own. The hash takes no per-process seed, so a
// count costs the same in every run and every environment; the table keeps every key and the
// first spelling met in one byte arena.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace KeywordAnalysis {

// A fast non-cryptographic 64-bit hash of a byte string (multiply-and-fold mixing of 8-byte
// loads). The texts hashed are the user's own pages, so no defence against chosen collisions
// is needed.
uint64_t HashBytes(const char* data, size_t length);
inline uint64_t HashBytes(std::string_view s) { return HashBytes(s.data(), s.size()); }

class TWordTable {
public:
    struct TEntry {
        uint32_t KeyOffset = 0, KeyLength = 0;            // the folded word in the arena
        uint32_t SpellingOffset = 0, SpellingLength = 0;  // the first spelling met
        int Count = 0;
        bool Excluded = false;   // a noise or chosen word: never counted nor listed
        bool Ascii = false;      // the word is plain ASCII (its key is its lower-case form)
    };

    TWordTable();

    // Marks `key` as a word never counted.
    void Exclude(std::string_view key, bool ascii);
    // Counts one occurrence of `key` (met as `spelling`). Answers false for an excluded word.
    bool Count(std::string_view key, std::string_view spelling, bool ascii)
    {
        const uint64_t h = HashBytes(key);
        const size_t i = FindSlot(key, h);
        if (FSlots[i] != 0) {
            TEntry& e = FEntries[uint32_t(FSlots[i]) - 1];
            if (e.Excluded)
                return false;
            ++e.Count;
            return true;
        }
        Insert(i, key, spelling, ascii, h).Count = 1;
        ++FCounted;
        return true;
    }

    const std::vector<TEntry>& Entries() const { return FEntries; }
    int CountedWords() const { return FCounted; }   // distinct words counted
    std::string_view Key(const TEntry& e) const { return {FBytes.data() + e.KeyOffset, e.KeyLength}; }
    std::string_view Spelling(const TEntry& e) const { return {FBytes.data() + e.SpellingOffset, e.SpellingLength}; }

private:
    // The slot holding `key`, or the empty slot where it belongs. A slot holds the entry's
    // index + 1 in its lower half (0: empty) and the upper half of the key's hash in its upper
    // half, which skips most byte comparisons.
    size_t FindSlot(std::string_view key, uint64_t h) const
    {
        const uint64_t tag = h & 0xffffffff00000000ull;
        size_t i = size_t(h) & FMask;
        for (;;) {
            const uint64_t slot = FSlots[i];
            if (slot == 0)
                return i;
            if ((slot & 0xffffffff00000000ull) == tag) {
                const TEntry& e = FEntries[uint32_t(slot) - 1];
                if (e.KeyLength == key.size() && std::memcmp(FBytes.data() + e.KeyOffset, key.data(), key.size()) == 0)
                    return i;
            }
            i = (i + 1) & FMask;
        }
    }
    TEntry& Insert(size_t slot, std::string_view key, std::string_view spelling, bool ascii, uint64_t h);
    uint32_t Append(std::string_view bytes);
    void Grow();

    std::vector<uint64_t> FSlots;
    size_t FMask = 0;
    std::vector<TEntry> FEntries;
    std::string FBytes;
    int FCounted = 0;
};

}
