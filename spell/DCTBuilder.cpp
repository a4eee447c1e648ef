/*
 * Turns a word list into dictionary file images: lines are filtered and converted to stored byte
 * strings, the sorted strings are built into a trie of sibling groups in memory, the groups are
 * numbered depth first, and every edge is packed into four little-endian bytes after the header.
 * BuildFiles chains ReadLines, SortWordList, Build (or BuildEmpty) and two atomic writes.
 */
#include "spell/DCTBuilder.h"

#include "platform/AtomicFile.h"
#include "platform/Exception.h"
#include "spell/DCTFormat.h"
#include "spell/DCTWordRules.h"
#include "spell/NamesDictionary.h"
#include "spell/OemCodePage.h"

#include <QFile>
#include <algorithm>
#include <cstring>

namespace {

bool IsWordByte(unsigned char b) {
    if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '\'')
        return true;
    // Accented letters of code page 437; currency signs 9B-9F are not letters.
    return b >= 0x80 && b <= 0xA5 && !(b >= 0x9B && b <= 0x9F);
}

bool ByteLess(const QByteArray& a, const QByteArray& b) { return DctBuilder::StoredLess(a, b); }

struct TNode {
    struct TEdge { unsigned char letter; bool wordEnd; int child; };   // child: node index or -1
    std::vector<TEdge> edges;
    std::uint32_t first = 0;   // number of the group's first edge in the file
};

void Put32(QByteArray& out, qsizetype at, std::uint32_t v) {
    out[at] = char(v & 0xFF);
    out[at + 1] = char((v >> 8) & 0xFF);
    out[at + 2] = char((v >> 16) & 0xFF);
    out[at + 3] = char((v >> 24) & 0xFF);
}
}

namespace DctBuilder {

// memcmp compares unsigned bytes, so code page 437 letters sort after ASCII, and a prefix sorts
// before its extensions: "an" before "and".
bool StoredLess(const QByteArray& a, const QByteArray& b) {
    const int n = int(std::min(a.size(), b.size()));
    const int c = std::memcmp(a.constData(), b.constData(), size_t(n));
    return c < 0 || (c == 0 && a.size() < b.size());
}

QByteArray StoredForm(const QString& entry) {
    QByteArray w = Oem::FromText(entry);
    for (char c : w)
        if (!IsWordByte(static_cast<unsigned char>(c))) return {};
    return Oem::LowerAscii(std::move(w));
}

std::vector<QByteArray> FilterWords(const QStringList& lines) {
    std::vector<QByteArray> words;
    words.reserve(size_t(lines.size()));
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        // The length limit applies to the trimmed text; trimming also drops a '\r' that ReadLines
        // leaves on CRLF lines.
        if (line.isEmpty() || line.size() >= Dct::MaxWordLength) continue;
        if (line.endsWith(QLatin1String("'s"))) continue;
        // This runs before lower-casing, so "A" is dropped while "I" is kept and stored as "i".
        if (line.size() == 1 && line != QLatin1String("a") && line != QLatin1String("I")) continue;
        QByteArray w = StoredForm(line);
        if (!w.isEmpty()) words.push_back(std::move(w));
    }
    std::sort(words.begin(), words.end(), ByteLess);
    // Lower-casing happened in StoredForm, so "Apple" and "apple" are one entry here.
    words.erase(std::unique(words.begin(), words.end()), words.end());
    return words;
}

QByteArray Build(const std::vector<QByteArray>& words, const QByteArray& sourceTag) {
    if (words.empty()) throw Exception(QStringLiteral("The word list holds no words."));
    std::vector<TNode> nodes(1);
    for (size_t w = 0; w < words.size(); ++w) {
        const QByteArray& word = words[w];
        // Each word must be strictly greater than the one before; an empty word would have no edge
        // to carry its word end.
        if (word.isEmpty() || (w > 0 && !ByteLess(words[w - 1], word)))
            throw Exception(QStringLiteral("The word list is not sorted and unique at \"%1\".")
                                .arg(Oem::ToText(word)));
        // Example: "an", "and", "ant" give a root edge 'a' to node 1, whose edge 'n' ends "an" and
        // leads to node 2, whose edges 'd' and 't' end the other two; "and" reuses 'a' and 'n'
        // because they are the last edges of their groups.
        int node = 0;
        for (qsizetype i = 0; i < word.size(); ++i) {
            const auto letter = static_cast<unsigned char>(word[i]);
            auto& edges = nodes[size_t(node)].edges;
            // Sorted input: a letter is either the group's last one or a new, greater one.
            if (edges.empty() || edges.back().letter != letter) edges.push_back({letter, false, -1});
            const bool last = i == word.size() - 1;
            if (last) {
                nodes[size_t(node)].edges.back().wordEnd = true;
                break;
            }
            // nodes is indexed again here because emplace_back may reallocate the vector, which
            // would leave the edges reference above dangling.
            if (nodes[size_t(node)].edges.back().child < 0) {
                nodes[size_t(node)].edges.back().child = int(nodes.size());
                nodes.emplace_back();
            }
            node = nodes[size_t(node)].edges.back().child;
        }
    }

    // Number the groups depth first: a group, then the subtree below each of its edges.
    std::uint32_t next = 1;
    std::vector<std::pair<int, size_t>> stack;   // (node, index of the next edge to visit)
    // Edge numbers start at 1, 0 meaning no child; the root group takes 1..n and each child group
    // is numbered after its parent's edges, so every child number exceeds the number of the edge
    // leading to it, as TDCTFile::CheckEdges requires.
    nodes[0].first = next;
    next += std::uint32_t(nodes[0].edges.size());
    stack.push_back({0, 0});
    while (!stack.empty()) {
        auto& [node, at] = stack.back();
        if (at == nodes[size_t(node)].edges.size()) { stack.pop_back(); continue; }
        const int child = nodes[size_t(node)].edges[at++].child;
        if (child < 0) continue;
        nodes[size_t(child)].first = next;
        next += std::uint32_t(nodes[size_t(child)].edges.size());
        if (next - 1 > Dct::MaxChild) throw Exception(QStringLiteral("The word list is too large for one dictionary."));
        stack.push_back({child, 0});
    }
    const std::uint32_t edgeCount = next - 1;

    QByteArray out(Dct::HeaderSize + qsizetype(edgeCount) * 4, '\0');
    out[0] = Dct::BuilderVersion;
    std::memcpy(out.data() + Dct::SignatureOffset, Dct::Signature, Dct::SignatureSize);
    Put32(out, 51, std::uint32_t(words.size()));
    Put32(out, 55, edgeCount);
    // The tag is cut to 24 bytes; a shorter one leaves the rest zero.
    std::memcpy(out.data() + 59, sourceTag.constData(), size_t(std::min<qsizetype>(sourceTag.size(), 24)));
    for (const TNode& n : nodes) {
        for (size_t i = 0; i < n.edges.size(); ++i) {
            const auto& e = n.edges[i];
            const std::uint32_t child = e.child < 0 ? 0 : nodes[size_t(e.child)].first;
            // Edge i of a group sits at HeaderSize + 4 * (first - 1 + i); the group's final edge
            // carries the last-sibling flag that ends a search.
            Put32(out, Dct::HeaderSize + 4 * qsizetype(n.first - 1 + i),
                  MakeEdge(e.letter, i + 1 == n.edges.size(), e.wordEnd, child));
        }
    }
    return out;
}

QByteArray BuildEmpty(const QByteArray& sourceTag) {
    QByteArray out(Dct::HeaderSize + 4, '\0');
    out[0] = Dct::BuilderVersion;
    std::memcpy(out.data() + Dct::SignatureOffset, Dct::Signature, Dct::SignatureSize);
    Put32(out, 51, 0);
    Put32(out, 55, 1);
    std::memcpy(out.data() + 59, sourceTag.constData(), size_t(std::min<qsizetype>(sourceTag.size(), 24)));
    Put32(out, Dct::HeaderSize, MakeEdge('a', true, false, 0));   // no word ends here
    return out;
}

QStringList ReadLines(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, f.errorString()));
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
}

TWordLists BuildFiles(const QString& wordListPath, const QString& dctPath, const QByteArray& sourceTag) {
    TWordLists lists = SortWordList(ReadLines(wordListPath));
    const QByteArray words = Build(lists.Words, sourceTag);
    // A list without names still gets its names dictionary, one that holds no word.
    const QByteArray names = lists.Names.empty() ? BuildEmpty(sourceTag + " names") : Build(lists.Names, sourceTag + " names");
    TAtomicFile::WriteWhole(dctPath, words);
    TAtomicFile::WriteWhole(NamesDictionaryPath(dctPath), names);
    return lists;
}
}
