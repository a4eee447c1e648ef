#include "spell/Dictionary.h"

#include "platform/FileErrors.h"
#include "platform/ProgramHome.h"
#include "platform/Services.h"
#include "spell/CaseMatch.h"
#include "spell/DCTFile.h"
#include "spell/DictionaryErrors.h"
#include "spell/NamesDictionary.h"
#include "spell/OemCodePage.h"
#include "spell/SuggestList.h"

#include <QDebug>
#include <QFileInfo>
#include <algorithm>
#include <filesystem>
#include <functional>

namespace {
TDictionary* gCurrent = nullptr;
bool gExists = false;

QStringList NonEmptyLines(const QString& path) {
    TStringList lines;
    lines.LoadFromFile(path);
    QStringList out;
    for (const QString& line : lines) {
        const QString w = line.trimmed();
        if (!w.isEmpty()) out.append(w);
    }
    return out;
}

bool HasFolder(const QString& name) { return name.contains(QLatin1Char('/')); }

bool HasCapital(const QString& word) {
    return std::any_of(word.begin(), word.end(), [](QChar c) { return c.isUpper(); });
}

bool ContainedIn(const TLinkedList& files, const QByteArray& oem) {
    for (TLinkedListNode* n = files.Head(); n; n = n->NextNode())
        if (static_cast<TDCTFile*>(n)->ContainsWord(oem)) return true;
    return false;
}
}

QString NormalizeWord(const QString& word) {
    QString w = Oem::LowerAscii(word.left(Dct::MaxWordLength));
    w.replace(QChar(0x2019), QLatin1Char('\'')).replace(QChar(0x2018), QLatin1Char('\''));
    if (w.endsWith(QLatin1String("'s"))) w.chop(2);
    return w;
}

TDictionary::TDictionary() {
    if (gExists) {
        Services().ErrorBox(QStringLiteral("Programmer Error. Only one dictionary\robject can be initialized at once."));
        throw TEDictionaryInUse(QStringLiteral("Multiple Dictionaries not supported."));
    }
    FUserWords.SetCaseSensitive(false);
    FUserWords.SetSorted(true);
    FUserWords.Duplicates = TDuplicates::dupIgnore;
    gExists = true;
    gCurrent = this;
}

TDictionary::~TDictionary() {
    try {
        CloseAll();
    } catch (const std::exception& e) {
        qWarning("The user word list could not be saved: %s", e.what());
    }
    FFiles.Clear();
    gExists = false;
    if (gCurrent == this) gCurrent = nullptr;
}

TDictionary* TDictionary::Current() { return gCurrent; }
bool TDictionary::Exists() { return gExists; }

TDCTFile* TDictionary::FirstFile() const { return static_cast<TDCTFile*>(FFiles.Head()); }

QString TDictionary::DictionaryFolder() const {
    if (TDCTFile* f = FirstFile()) return QFileInfo(f->Path()).absolutePath() + QLatin1Char('/');
    return ProgramHome::Path();
}

qint64 TDictionary::FileStamp(const QString& path) {
    std::error_code ec;
    const auto t = std::filesystem::last_write_time(std::filesystem::path(path.toStdString()), ec);
    if (ec) return 0;
    const qint64 stamp = t.time_since_epoch().count();
    return stamp == 0 ? 1 : stamp;
}

bool TDictionary::OpenDictionary(const QString& path) {
    const QString name = QFileInfo(path).fileName().toUpper();
    for (TLinkedListNode* n = FFiles.Head(); n; n = n->NextNode())
        if (QFileInfo(static_cast<TDCTFile*>(n)->Path()).fileName().toUpper() == name) return true;
    std::unique_ptr<TDCTFile> file;
    try {
        file = std::make_unique<TDCTFile>(path);
    } catch (const EFOpenError&) {
        return false;
    }
    // Its names, when they are there; a damaged names file is reported like the dictionary.
    std::unique_ptr<TDCTFile> names;
    const QString namesPath = NamesDictionaryPath(path);
    if (QFileInfo(namesPath).isFile()) {
        try {
            names = std::make_unique<TDCTFile>(namesPath);
        } catch (const EFOpenError&) {
        }
    }
    FFiles.Append(file.release());
    if (names) FNameFiles.Append(names.release());
    FOpen = true;
    return true;
}

bool TDictionary::OpenUserDictionary(const QString& name) {
    // (A proofing-tools folder of another system, tried first for "CUSTOM.DIC", does not
    // exist here: every name without a folder lives beside the dictionary.)
    FUserListPath = HasFolder(name) ? name : DictionaryFolder() + name;
    FUserWords.Clear();
    if (!QFileInfo(FUserListPath).isFile()) {
        FUserStamp = 0;
        return false;
    }
    // The stamp is kept only once the words are in: a list that could not be read is
    // merged (and so read again) before any save replaces it.
    FUserStamp = 0;
    const qint64 stamp = FileStamp(FUserListPath);
    for (const QString& w : NonEmptyLines(FUserListPath)) FUserWords.Add(w);
    FUserStamp = stamp;
    return true;
}

bool TDictionary::LoadExclusionList(const QString& path) {
    FExclusion.reset();
    QString p = path;
    if (!QFileInfo(p).isFile()) p = DictionaryFolder() + QFileInfo(path).fileName();
    if (!QFileInfo(p).isFile()) return false;
    auto list = std::make_unique<TStringList>();
    list->SetCaseSensitive(false);
    list->SetSorted(true);
    list->Duplicates = TDuplicates::dupIgnore;
    for (const QString& w : NonEmptyLines(p)) list->Add(w);
    FExclusion = std::move(list);
    return true;
}

bool TDictionary::IsExcluded(const QString& word) const {
    int at = 0;
    return FExclusion && FExclusion->Find(word, at);
}

bool TDictionary::IsListedWord(const QString& w) {
    int at = 0;
    return FUserWords.Find(w, at) || ContainedIn(FFiles, Oem::FromText(w));
}

bool TDictionary::IsWord(const QString& word) {
    const QString w = NormalizeWord(word);
    if (w.isEmpty()) return false;
    if (IsExcluded(w)) return false;
    if (IsListedWord(w)) return true;
    // A name only with its capital: "Zwingli" is a word, "zwingli" is not.
    return HasCapital(word.left(Dct::MaxWordLength)) && ContainedIn(FNameFiles, Oem::FromText(w));
}

int TDictionary::AddWord(const QString& word) {
    const QString w = Oem::LowerAscii(word.left(Dct::MaxWordLength).trimmed());
    if (w.isEmpty() || IsWord(w)) return 0;
    FUserWords.Add(w);
    FDirty = true;
    return 1;
}

void TDictionary::SaveUserDictionary() {
    if (FUserListPath.isEmpty()) return;   // no list was opened: nowhere to save
    const qint64 stamp = FileStamp(FUserListPath);
    if (stamp != FUserStamp && QFileInfo(FUserListPath).isFile()) {
        // Someone else wrote the list since we read it: keep their words too.
        for (const QString& w : NonEmptyLines(FUserListPath)) FUserWords.Add(w);
    }
    FUserWords.SaveToFile(FUserListPath);   // temporary file and rename
    FDirty = false;
}

void TDictionary::CloseAll() {
    if (FDirty) SaveUserDictionary();
    FFiles.Clear();
    FNameFiles.Clear();
    FOpen = false;
}

QStringList TDictionary::Complete(const QString& prefix, int n) {
    QStringList out;
    TDCTFile* file = FirstFile();
    if (!file || n <= 0 || prefix.isEmpty()) return out;
    const QByteArray stem = Oem::FromText(prefix.left(Dct::MaxWordLength));
    const QByteArray lower = Oem::LowerAscii(stem);

    std::uint32_t k = 1;
    std::uint32_t start = 0;
    for (qsizetype i = 0; i < lower.size(); ++i) {
        const std::uint32_t e = file->FindSibling(k, lower[i]);
        if (EdgeLetter(e) != lower[i]) return out;
        k = EdgeChild(e);
        if (k == 0) return out;
        start = k;
    }

    // Depth first below the stem, a word before its own extensions; never deeper than the
    // longest word and never more steps than the file has edges (each edge of a trie is met
    // once at most), so even a damaged file cannot loop.
    QList<QByteArray> found;
    QByteArray path = stem;
    std::uint64_t steps = 0;
    const std::uint64_t maxSteps = std::uint64_t(file->EdgeCount()) + 1;
    std::function<void(std::uint32_t)> collect = [&](std::uint32_t group) {
        for (std::uint32_t g = group;; ++g) {
            if (found.size() >= n || ++steps > maxSteps) return;
            const std::uint32_t e = file->GetEdge(g);
            path.append(EdgeLetter(e));
            if (EdgeIsWordEnd(e)) found.append(path);
            if (EdgeChild(e) != 0 && path.size() < Dct::MaxWordLength) collect(EdgeChild(e));
            path.chop(1);
            if (EdgeIsLastSibling(e)) return;
        }
    };
    collect(start);
    for (const QByteArray& w : found) out.append(MatchCase(prefix, Oem::ToText(w)));
    return out;
}

QStringList TDictionary::Suggest(const QString& word, int n) {
    QStringList out;
    if (n <= 0) return out;
    const QString kept = word.left(Dct::MaxWordLength);
    const QString w = Oem::LowerAscii(kept);
    if (w.isEmpty()) return out;

    // Names are never the halves of a split.
    auto half = [this](const QString& part) {
        const QString p = NormalizeWord(part);
        return !p.isEmpty() && !IsExcluded(p) && IsListedWord(p);
    };
    QStringList entries;
    for (qsizetype i = 1; i < w.size() && entries.size() < n; ++i) {
        const QString left = w.left(i), right = w.mid(i);
        if (half(left) && half(right)) entries.append(left + QLatin1Char(' ') + right);
    }
    if (entries.size() < n) {
        const QByteArray oem = Oem::FromText(w);
        TSuggestList list;
        list.SetCap(n - int(entries.size()));
        list.SetWord(oem);
        // A word of the exclusion list is never a word, so it is never offered either.
        if (FExclusion) list.Accept = [this](const QByteArray& c) { return !IsExcluded(Oem::ToText(c)); };
        for (TLinkedListNode* f = FFiles.Head(); f; f = f->NextNode())
            list.Search(*static_cast<TDCTFile*>(f), list.Cap(), oem);
        if (FNameFiles.Head()) {
            // Names are ranked with the words for a word written with a capital. For a word
            // in lower case a name is offered only when it looks more like it than every
            // word does ("febuary" gives "February", "paris" "Paris", but "thier" no "Thieu").
            TSuggestList names;
            names.SetCap(list.Cap());
            names.Accept = list.Accept;
            names.FoundAreNames = true;
            for (TLinkedListNode* f = FNameFiles.Head(); f; f = f->NextNode())
                names.Search(*static_cast<TDCTFile*>(f), names.Cap(), oem);
            const bool capital = HasCapital(kept);
            const int best = list.Head() ? static_cast<TSuggestion*>(list.Head())->Score : 0;
            for (TLinkedListNode* m = names.Head(); m; m = m->NextNode()) {
                const auto* name = static_cast<TSuggestion*>(m);
                if (capital || name->Score > best) list.AddScored(name->Word, name->Score);
            }
        }
        for (const QString& u : FUserWords) {
            const QByteArray ou = Oem::FromText(u.left(Dct::MaxWordLength));
            // A user word the code page cannot hold would come back altered: skip it.
            if (Oem::ToText(ou) != u.left(Dct::MaxWordLength)) continue;
            if (list.SoundsAlike(ou)) list.AddCandidate(oem, ou);
        }
        for (const QByteArray& c : list.Words()) entries.append(Oem::ToText(c));
    }
    for (const QString& e : entries) {
        QString matched = MatchCase(kept, e);
        // A name keeps its capital.
        if (e.front().isUpper()) matched.front() = e.front();
        out.append(matched);
    }
    return out;
}
