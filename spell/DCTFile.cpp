/*
 * Opens a dictionary file, checks its signature and every edge's child link once, and then serves
 * single edges through a small direct-mapped cache of pages. ContainsWord walks the trie from edge
 * 1: FindSibling scans a sibling group for a letter, EdgeChild gives the first edge of the next
 * group, and the word-end flag on the edge of the last letter answers the lookup.
 */
#include "spell/DCTFile.h"

#include "platform/FileErrors.h"
#include "spell/DictionaryErrors.h"

#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

TDCTFile::TDCTFile(const QString& path) : FPath(path), FFile(path) {
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        throw EFOpenError(QStringLiteral("Dictionary not found : ") + path);
    if (!FFile.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw EFOpenError(QStringLiteral("Dictionary not found : ") + path);
    FFileSize = FFile.size();
    FHeader = FFile.read(Dct::HeaderSize);
    if (FHeader.size() != Dct::HeaderSize)
        throw EInOutError(QStringLiteral("Read beyond end of file: \"%1\"").arg(path));
    if (std::memcmp(FHeader.constData() + Dct::SignatureOffset, Dct::Signature, Dct::SignatureSize) != 0)
        Corrupt();
    // The edge count comes from the file size, so no walk can run past the end.
    const qint64 edges = (FFileSize - Dct::HeaderSize) / 4;
    // Bytes past the last whole four-byte edge are ignored; a file with no edge, or with more
    // edges than child numbers can address, is corrupt.
    if (edges < 1 || edges > qint64(Dct::MaxChild)) Corrupt();
    FEdgeCount = std::uint32_t(edges);
    CheckEdges();
    // The cache and its slot map are set up only after the checks; Page(0) then loads the page
    // holding the root group.
    FCache.assign(size_t(CacheSlots) * Dct::PageSize, 0);
    FSlotPage.assign(CacheSlots, -1);
    Page(0);
}

void TDCTFile::CheckEdges() {
    // Every child group lies after the edge that leads to it and inside the file, so no walk
    // can come back to an edge it passed: a damaged file is refused here instead of looping
    // (or taking exponential time) in a later walk. One pass over the file in large reads.
    constexpr std::uint32_t kChunkEdges = 16384;
    std::vector<unsigned char> chunk(size_t(kChunkEdges) * 4);
    const int fd = FFile.handle();
    for (std::uint32_t first = 1; first <= FEdgeCount; first += kChunkEdges) {
        const std::uint32_t count = std::min(kChunkEdges, FEdgeCount - first + 1);
        const qint64 offset = Dct::HeaderSize + 4 * qint64(first - 1);
        const size_t want = size_t(count) * 4;
        size_t got = 0;
        while (got < want) {
            ssize_t n;
            if (fd >= 0) {
                // pread leaves the file position alone and is retried when a signal interrupts it.
                do n = ::pread(fd, chunk.data() + got, want - got, off_t(offset + qint64(got)));
                while (n < 0 && errno == EINTR);
            } else {
                n = FFile.seek(offset + qint64(got)) ? FFile.read(reinterpret_cast<char*>(chunk.data() + got), qint64(want - got)) : -1;
            }
            if (n < 0)
                throw EInOutError(QStringLiteral("Read error on \"%1\": %2").arg(FPath, QString::fromLocal8Bit(std::strerror(errno))));
            // End of file before the chunk is full means the file shrank since its size was taken;
            // it is reported as corrupt below.
            if (n == 0) break;
            got += size_t(n);
        }
        if (got < want) Corrupt();
        for (std::uint32_t i = 0; i < count; ++i) {
            const unsigned char* p = chunk.data() + 4 * size_t(i);
            const std::uint32_t e = std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
                                    (std::uint32_t(p[3]) << 24);
            const std::uint32_t k = first + i, child = EdgeChild(e);
            // Child 0 means no child; e.g. edge 10 may lead to 11 or later, but not to 10, 9 or a
            // number above the edge count.
            if (child != 0 && (child <= k || child > FEdgeCount))
                throw TEDictionaryCorrupt(
                    QStringLiteral("Dictionary Corrupt. \"%1\": edge %2 leads to edge %3, %4.")
                        .arg(FPath)
                        .arg(k)
                        .arg(child)
                        .arg(child <= k ? QStringLiteral("which comes before it") : QStringLiteral("beyond the end of the file")));
        }
    }
}

TDCTFile::~TDCTFile() = default;

void TDCTFile::Corrupt() const {
    throw TEDictionaryCorrupt(QStringLiteral("Dictionary Corrupt."));
}

const unsigned char* TDCTFile::Page(std::uint32_t page) {
    // Direct-mapped: page p can live only in slot p % CacheSlots, and loading it evicts whatever
    // page held that slot.
    const std::uint32_t slot = page % CacheSlots;
    unsigned char* buffer = FCache.data() + size_t(slot) * Dct::PageSize;
    if (FSlotPage[slot] == page) return buffer;
    // The slot is marked empty before the read overwrites it, so a throwing read leaves no slot
    // claiming a page it no longer holds.
    FSlotPage[slot] = -1;
    FCurrentPage = page;
    ++FPageReads;
    const qint64 offset = Dct::HeaderSize + qint64(Dct::PageSize) * page;
    qint64 got = 0;
    const int fd = FFile.handle();
    if (fd >= 0) {
        ssize_t n;
        do n = ::pread(fd, buffer, Dct::PageSize, off_t(offset));
        while (n < 0 && errno == EINTR);
        if (n < 0)
            throw EInOutError(QStringLiteral("Read error on \"%1\": %2").arg(FPath, QString::fromLocal8Bit(std::strerror(errno))));
        got = n;
    } else {   // a file without a descriptor (a compiled-in resource)
        if (!FFile.seek(offset))
            throw EInOutError(QStringLiteral("Seek error on \"%1\": %2").arg(FPath, FFile.errorString()));
        got = FFile.read(reinterpret_cast<char*>(buffer), Dct::PageSize);
        if (got < 0)
            throw EInOutError(QStringLiteral("Read error on \"%1\": %2").arg(FPath, FFile.errorString()));
    }
    // A short read at the end of the file leaves zeros, never another page's bytes.
    std::memset(buffer + got, 0, Dct::PageSize - size_t(got));
    FSlotPage[slot] = page;
    return buffer;
}

std::uint32_t TDCTFile::GetEdge(std::uint32_t k) {
    // Out-of-range numbers, 0 included, throw instead of reading; this also stops FindSibling when
    // a group has no last-sibling flag.
    if (k < 1 || k > FEdgeCount) Corrupt();
    // Edge k is entry k - 1 of the edge area: edge 1 is slot 0 of page 0, edge EdgesPerPage + 1 is
    // slot 0 of page 1.
    const std::uint32_t page = (k - 1) / Dct::EdgesPerPage;
    const std::uint32_t slot = (k - 1) % Dct::EdgesPerPage;
    const unsigned char* p = Page(page) + 4 * slot;
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}

std::uint32_t TDCTFile::FindSibling(std::uint32_t k, char letter) {
    for (;;) {
        const std::uint32_t e = GetEdge(k);
        // Returns the matching edge or, failing that, the group's last edge; callers compare the
        // letter again to tell the two apart.
        if (EdgeLetter(e) == letter || EdgeIsLastSibling(e)) return e;
        ++k;
    }
}

bool TDCTFile::ContainsWord(const QByteArray& word) {
    // Only the first MaxWordLength bytes are walked; an empty word skips the loop and is not
    // found.
    const qsizetype n = qMin<qsizetype>(word.size(), Dct::MaxWordLength);
    std::uint32_t k = 1;
    for (qsizetype i = 0; i < n; ++i) {
        const std::uint32_t e = FindSibling(k, word[i]);
        if (EdgeLetter(e) != word[i]) return false;
        if (i == n - 1) return EdgeIsWordEnd(e);
        k = EdgeChild(e);
        if (k == 0) return false;
    }
    return false;
}
