#include "spell/DCTFile.h"

#include "platform/FileErrors.h"
#include "spell/DictionaryErrors.h"

#include <QFileInfo>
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
    if (edges < 1 || edges > qint64(Dct::MaxChild)) Corrupt();
    FEdgeCount = std::uint32_t(edges);
    FCache.assign(size_t(CacheSlots) * Dct::PageSize, 0);
    FSlotPage.assign(CacheSlots, -1);
    Page(0);
}

TDCTFile::~TDCTFile() = default;

void TDCTFile::Corrupt() const {
    throw TEDictionaryCorrupt(QStringLiteral("Dictionary Corrupt."));
}

const unsigned char* TDCTFile::Page(std::uint32_t page) {
    const std::uint32_t slot = page % CacheSlots;
    unsigned char* buffer = FCache.data() + size_t(slot) * Dct::PageSize;
    if (FSlotPage[slot] == page) return buffer;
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
    if (k < 1 || k > FEdgeCount) Corrupt();
    const std::uint32_t page = (k - 1) / Dct::EdgesPerPage;
    const std::uint32_t slot = (k - 1) % Dct::EdgesPerPage;
    const unsigned char* p = Page(page) + 4 * slot;
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}

std::uint32_t TDCTFile::FindSibling(std::uint32_t k, char letter) {
    for (;;) {
        const std::uint32_t e = GetEdge(k);
        if (EdgeLetter(e) == letter || EdgeIsLastSibling(e)) return e;
        ++k;
    }
}

bool TDCTFile::ContainsWord(const QByteArray& word) {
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
