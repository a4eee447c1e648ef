#pragma once
// Small dictionaries for the spelling tests: built from a word list, or laid out edge by
// edge, in a temporary folder.
#include "spell/DCTBuilder.h"
#include "spell/DCTFormat.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cstring>
#include <vector>

// The project's own word list (the fallback of the build).
inline QString ProjectWordList() {
    return QStringLiteral(BREVIN_SOURCE_DIR "/tools/dictbuilder/words-en.txt");
}
inline QString SystemWordList() { return QStringLiteral("/usr/share/dict/american-english"); }

inline void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// A header with the right signature followed by `edges` (edge 1 first).
inline QByteArray RawDictionary(const std::vector<std::uint32_t>& edges) {
    QByteArray out(Dct::HeaderSize, '\0');
    std::memcpy(out.data() + Dct::SignatureOffset, Dct::Signature, Dct::SignatureSize);
    for (std::uint32_t e : edges)
        for (int b = 0; b < 4; ++b) out.append(char((e >> (8 * b)) & 0xFF));
    return out;
}

class TDictFolder {
public:
    QString Path(const QString& name) const { return FDir.path() + QLatin1Char('/') + name; }
    QString Folder() const { return FDir.path() + QLatin1Char('/'); }
    // Builds `name` from the words (filtered like the build does) and answers its path.
    QString Build(const QString& name, const QStringList& words) {
        const QString p = Path(name);
        WriteBytes(p, DctBuilder::Build(DctBuilder::FilterWords(words)));
        return p;
    }
    QString BuildFromList(const QString& name, const QString& listPath) {
        return Build(name, DctBuilder::ReadLines(listPath));
    }
    QString Write(const QString& name, const QByteArray& bytes) {
        WriteBytes(Path(name), bytes);
        return Path(name);
    }
private:
    QTemporaryDir FDir;
};
