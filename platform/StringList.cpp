/*
 * Implements TStringList as two parallel vectors: FItems holds the strings and FObjects an integer
 * tag for each. Every insert, delete, swap, move and sort keeps them in step. When FSorted is set,
 * Add places each string where Find says, Duplicates decides what an equal string does, and Insert
 * and SetStrings are refused; comparisons follow FCaseSensitive. Each change takes a new FRevision
 * from one counter shared by all lists.
 */
#include "platform/StringList.h"
#include "platform/AtomicFile.h"
#include "platform/Exception.h"
#include "platform/TextCodec.h"

#include <QFile>
#include <algorithm>
#include <atomic>
#include <numeric>

TStringList::TStringList(const QStringList& lines)
{
    for (const auto& l : lines)
        Add(l);
}

void TStringList::CheckIndex(int index) const
{
    if (index < 0 || index >= Count())
        throw EStringListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

const QString& TStringList::Get(int index) const
{
    CheckIndex(index);
    return FItems[size_t(index)];
}

void TStringList::SetStrings(int index, const QString& s)
{
    if (FSorted)
        throw EStringListError(QStringLiteral("Operation not allowed on sorted string list"));
    CheckIndex(index);
    FItems[size_t(index)] = s;
    Changed();
}

void TStringList::Changed()
{
    // The counter is shared and atomic, so two lists, even on different threads, do not get the
    // same revision number.
    static std::atomic<quint64> revisions{0};
    FRevision = ++revisions;
}

int TStringList::CompareStrings(const QString& a, const QString& b) const
{
    return QString::compare(a, b, FCaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
}

int TStringList::Add(const QString& s)
{
    return AddObject(s, 0);
}

int TStringList::AddObject(const QString& s, qintptr value)
{
    int index = Count();
    // Unsorted lists append. Sorted ones insert at Find's position: dupIgnore returns the existing
    // entry's index, dupError throws, and dupAccept inserts in front of the first equal entry.
    if (FSorted) {
        if (Find(s, index)) {
            if (Duplicates == TDuplicates::dupIgnore)
                return index;
            if (Duplicates == TDuplicates::dupError)
                throw EStringListError(QStringLiteral("String list does not allow duplicates"));
        }
    }
    FItems.insert(FItems.begin() + index, s);
    FObjects.insert(FObjects.begin() + index, value);
    Changed();
    return index;
}

void TStringList::AddStrings(const TStringList& other)
{
    // Entries go through AddObject one by one, so a sorted target sorts them in and applies its
    // duplicate rule.
    for (int i = 0; i < other.Count(); ++i)
        AddObject(other.FItems[size_t(i)], other.FObjects[size_t(i)]);
}

void TStringList::Insert(int index, const QString& s)
{
    if (FSorted)
        throw EStringListError(QStringLiteral("Operation not allowed on sorted string list"));
    if (index < 0 || index > Count())
        throw EStringListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    FItems.insert(FItems.begin() + index, s);
    FObjects.insert(FObjects.begin() + index, 0);
    Changed();
}

void TStringList::Delete(int index)
{
    CheckIndex(index);
    FItems.erase(FItems.begin() + index);
    FObjects.erase(FObjects.begin() + index);
    Changed();
}

void TStringList::Exchange(int a, int b)
{
    CheckIndex(a);
    CheckIndex(b);
    std::swap(FItems[size_t(a)], FItems[size_t(b)]);
    std::swap(FObjects[size_t(a)], FObjects[size_t(b)]);
    Changed();
}

void TStringList::Move(int from, int to)
{
    if (from == to)
        return;
    CheckIndex(from);
    CheckIndex(to);
    QString s = FItems[size_t(from)];
    qintptr o = FObjects[size_t(from)];
    // The entry is removed before it is reinserted, so it ends at index `to`: Move(0, 2) on a, b,
    // c gives b, c, a.
    FItems.erase(FItems.begin() + from);
    FObjects.erase(FObjects.begin() + from);
    FItems.insert(FItems.begin() + to, s);
    FObjects.insert(FObjects.begin() + to, o);
    Changed();
}

void TStringList::Assign(const TStringList& other)
{
    if (this == &other)
        return;
    FItems = other.FItems;
    FObjects = other.FObjects;
    Changed();
    // The copy keeps this list's sorted state, re-sorting the other list's order when needed.
    if (FSorted)
        Sort();
}

qintptr TStringList::Objects(int index) const
{
    CheckIndex(index);
    return FObjects[size_t(index)];
}

void TStringList::SetObjects(int index, qintptr value)
{
    CheckIndex(index);
    FObjects[size_t(index)] = value;
}

int TStringList::IndexOf(const QString& s) const
{
    // A sorted list is searched by bisection and an unsorted one front to back; both compare with
    // the case setting.
    if (FSorted) {
        int i = 0;
        return Find(s, i) ? i : -1;
    }
    for (int i = 0; i < Count(); ++i)
        if (CompareStrings(FItems[size_t(i)], s) == 0)
            return i;
    return -1;
}

int TStringList::IndexOfName(const QString& name) const
{
    for (int i = 0; i < Count(); ++i) {
        const QString& line = FItems[size_t(i)];
        // Lines without '=' never match. The name compares with the case setting, so "Key" finds
        // "key=1" unless the list is case-sensitive.
        int eq = line.indexOf(QLatin1Char('='));
        if (eq >= 0 && CompareStrings(line.left(eq), name) == 0)
            return i;
    }
    return -1;
}

QString TStringList::Names(int index) const
{
    const QString& line = Get(index);
    int eq = line.indexOf(QLatin1Char('='));
    return eq >= 0 ? line.left(eq) : QString();
}

QString TStringList::ValueFromIndex(int index) const
{
    const QString& line = Get(index);
    int eq = line.indexOf(QLatin1Char('='));
    return eq >= 0 ? line.mid(eq + 1) : QString();
}

QString TStringList::Values(const QString& name) const
{
    int i = IndexOfName(name);
    return i >= 0 ? ValueFromIndex(i) : QString();
}

void TStringList::SetValues(const QString& name, const QString& value)
{
    int i = IndexOfName(name);
    // An empty value removes the name's line. A sorted list deletes and re-adds the line so it
    // lands where its new text sorts; an unsorted one changes it in place.
    if (value.isEmpty()) {
        if (i >= 0)
            Delete(i);
        return;
    }
    QString line = name + QLatin1Char('=') + value;
    if (i < 0) {
        Add(line);
    } else if (FSorted) {
        Delete(i);
        Add(line);
    } else {
        FItems[size_t(i)] = line;
        Changed();
    }
}

QString TStringList::Text() const
{
    QString out;
    for (const auto& s : FItems) {
        out += s;
        // LineBreak follows every line, the last one included, and SetText adds no empty line for
        // a trailing break.
        out += LineBreak;
    }
    return out;
}

void TStringList::SetText(const QString& text)
{
    Clear();
    const int n = int(text.size());
    int start = 0;
    for (int i = 0; i < n; ++i) {
        QChar c = text[i];
        // CR, LF and CR LF each end a line: "a\r\nb\n\nc" gives "a", "b", "" and "c". Text after
        // the last break becomes a final line.
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            Add(text.mid(start, i - start));
            if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        Add(text.mid(start));
}

QString TStringList::CommaText() const
{
    QString out;
    for (int i = 0; i < Count(); ++i) {
        const QString& s = FItems[size_t(i)];
        if (i > 0)
            out += QLatin1Char(',');
        // Empty items, and items containing a control character, space, quote or comma, are quoted
        // with inner quotes doubled: the items a b and x give "a b",x.
        bool quote = s.isEmpty();
        for (QChar c : s)
            if (c.unicode() <= ' ' || c == QLatin1Char('"') || c == QLatin1Char(',')) {
                quote = true;
                break;
            }
        if (quote) {
            QString q = s;
            q.replace(QLatin1String("\""), QLatin1String("\"\""));
            out += QLatin1Char('"') + q + QLatin1Char('"');
        } else {
            out += s;
        }
    }
    return out;
}

void TStringList::SetCommaText(const QString& text)
{
    Clear();
    // The text ends at a NUL character, as a C string would: an unquoted item never
    // contains one, so reading on past it would add empty items without end.
    const qsizetype nul = text.indexOf(QChar(0));
    const int n = int(nul >= 0 ? nul : text.size());
    // Blanks are characters 1 to 32; they are skipped before and after items and after a comma.
    auto blank = [&](int i) { return i < n && text[i].unicode() >= 1 && text[i].unicode() <= ' '; };
    int p = 0;
    while (blank(p))
        ++p;
    while (p < n) {
        QString s;
        // A quoted item runs to its closing quote, with "" read as one quote; an unquoted item
        // stops at a blank or a comma. So a b,"c""d" gives a, b and c"d.
        if (text[p] == QLatin1Char('"')) {
            ++p;
            while (p < n) {
                if (text[p] == QLatin1Char('"')) {
                    if (p + 1 < n && text[p + 1] == QLatin1Char('"')) {
                        s += QLatin1Char('"');
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                s += text[p++];
            }
        } else {
            int start = p;
            while (p < n && text[p].unicode() > ' ' && text[p] != QLatin1Char(','))
                ++p;
            s = text.mid(start, p - start);
        }
        Add(s);
        while (blank(p))
            ++p;
        // One comma and the blanks after it are consumed. A second comma right after starts an
        // empty item, so a,,b gives a, "" and b, while a trailing comma adds nothing.
        if (p < n && text[p] == QLatin1Char(',')) {
            do
                ++p;
            while (blank(p));
        }
    }
}

void TStringList::SetSorted(bool sorted)
{
    if (sorted == FSorted)
        return;
    FSorted = sorted;
    if (sorted)
        Sort();
}

void TStringList::SetCaseSensitive(bool cs)
{
    if (cs == FCaseSensitive)
        return;
    FCaseSensitive = cs;
    // A changed case rule can change the order, so a sorted list is sorted again.
    if (FSorted)
        Sort();
}

void TStringList::Sort()
{
    CustomSort([](const TStringList& l, int a, int b) {
        return l.CompareStrings(l.FItems[size_t(a)], l.FItems[size_t(b)]);
    });
}

void TStringList::CustomSort(const std::function<int(const TStringList&, int, int)>& compare)
{
    // Sorting a vector of indexes lets the compare callback read the list unchanged while the sort
    // runs; afterwards strings and tags move together. stable_sort keeps equal entries in their
    // old order.
    std::vector<int> order(FItems.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return compare(*this, a, b) < 0; });
    std::vector<QString> items;
    std::vector<qintptr> objects;
    items.reserve(order.size());
    objects.reserve(order.size());
    for (int i : order) {
        items.push_back(std::move(FItems[size_t(i)]));
        objects.push_back(FObjects[size_t(i)]);
    }
    FItems = std::move(items);
    FObjects = std::move(objects);
    Changed();
}

bool TStringList::Find(const QString& s, int& index) const
{
    // Bisection leaves `index` at the first entry not below `s`, the insertion point that keeps
    // the order: with a, c and s = b it ends at 1, not found. On a match without dupAccept the
    // loop stops there (lo = mid passes hi); with dupAccept it narrows on to the first equal
    // entry.
    int lo = 0, hi = Count() - 1;
    bool found = false;
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        int c = CompareStrings(FItems[size_t(mid)], s);
        if (c < 0) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
            if (c == 0) {
                found = true;
                if (Duplicates != TDuplicates::dupAccept)
                    lo = mid;
            }
        }
    }
    index = lo;
    return found;
}

void TStringList::LoadFromFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, f.errorString()));
    SetText(DecodeText(f.readAll()));
}

void TStringList::SaveToFile(const QString& path) const
{
    // The text is encoded as UTF-8 and handed to TAtomicFile::WriteWhole.
    TAtomicFile::WriteWhole(path, Text().toUtf8());
}

QStringList TStringList::ToQStringList() const
{
    QStringList out;
    out.reserve(Count());
    for (const auto& s : FItems)
        out << s;
    return out;
}
