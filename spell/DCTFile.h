#pragma once
// TDCTFile: one open ".DCT" dictionary file, read page by page (512 bytes) on demand. It
// answers word lookups and hands out edges to the suggestion and completion walks. Pages
// are kept in a small direct-mapped cache (a lookup touches a page per letter, and the
// upper levels of the trie are shared by every word), so a large dictionary is never read
// whole and a spell check does not re-read the same few pages for every word.
#include "spell/DCTFormat.h"
#include "spell/LinkedList.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <vector>
#include <cstdint>

class TDCTFile : public TLinkedListNode {
public:
    // Opens and checks the file. EFOpenError "Dictionary not found : <path>" when there is
    // no file, TEDictionaryCorrupt "Dictionary Corrupt." for a wrong signature or an edge
    // array that cannot hold a trie, and "Dictionary Corrupt. "<path>": edge ..." for an
    // edge whose child group is not after it inside the file; EInOutError when the header
    // cannot be read.
    explicit TDCTFile(const QString& path);
    ~TDCTFile() override;

    const QString& Path() const { return FPath; }
    qint64 FileSize() const { return FFileSize; }
    // Number of whole edges the file holds; edges 1..EdgeCount exist.
    std::uint32_t EdgeCount() const { return FEdgeCount; }
    const QByteArray& Header() const { return FHeader; }

    // Edge K (1-based). An edge number outside the file raises TEDictionaryCorrupt.
    std::uint32_t GetEdge(std::uint32_t k);
    // From edge K, the first edge of its sibling group whose letter is `letter`, or the
    // group's last edge when none is (the caller compares the letter).
    std::uint32_t FindSibling(std::uint32_t k, char letter);
    // True when the code page 437 word (cut to 50 bytes) is in the file.
    bool ContainsWord(const QByteArray& word);

    // Page reads so far (for measurements).
    quint64 PageReads() const { return FPageReads; }
    // The page read last.
    std::uint32_t CurrentPage() const { return FCurrentPage; }

    static constexpr std::uint32_t CacheSlots = 256;

private:
    // The cached bytes of `page`, read from the file when they are not in the cache.
    const unsigned char* Page(std::uint32_t page);
    [[noreturn]] void Corrupt() const;
    // Reads every edge once and refuses child numbers that point back or past the end.
    void CheckEdges();

    QString FPath;
    QFile FFile;
    qint64 FFileSize = 0;
    QByteArray FHeader;
    std::uint32_t FCurrentPage = 0;
    std::vector<unsigned char> FCache;          // CacheSlots pages
    std::vector<std::int64_t> FSlotPage;        // page held by each slot, -1 = none
    std::uint32_t FEdgeCount = 0;
    quint64 FPageReads = 0;
};
