#pragma once
// TStringList: an ordered list of text lines with name=value access, optional sorting and
// duplicate rules, and the Text / CommaText forms many parts of the program exchange.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

enum class TDuplicates { dupIgnore, dupAccept, dupError };

class TStringList {
public:
    TStringList() = default;
    explicit TStringList(const QStringList& lines);

    int Count() const { return int(FItems.size()); }
    bool IsEmpty() const { return FItems.empty(); }
    const QString& operator[](int index) const { return Get(index); }
    const QString& Strings(int index) const { return Get(index); }
    void SetStrings(int index, const QString& s);

    int Add(const QString& s);
    void AddStrings(const TStringList& other);
    void Insert(int index, const QString& s);
    void Delete(int index);
    void Clear()
    {
        FItems.clear();
        FObjects.clear();
        Changed();
    }
    void Exchange(int a, int b);
    void Move(int from, int to);
    void Assign(const TStringList& other);

    // An opaque tag per line (an index or a pointer value), kept in step with the lines.
    qintptr Objects(int index) const;
    void SetObjects(int index, qintptr value);
    int AddObject(const QString& s, qintptr value);

    int IndexOf(const QString& s) const;
    int IndexOfName(const QString& name) const;
    QString Names(int index) const;
    QString ValueFromIndex(int index) const;
    QString Values(const QString& name) const;
    // Setting an empty value removes the line; otherwise replaces it or adds "name=value".
    void SetValues(const QString& name, const QString& value);

    // Lines joined with LineBreak after each; setting splits at CR LF, LF or CR, and a
    // trailing line break adds no empty line.
    QString Text() const;
    void SetText(const QString& text);
    QString LineBreak = QStringLiteral("\n");

    QString CommaText() const;
    void SetCommaText(const QString& text);

    bool Sorted() const { return FSorted; }
    void SetSorted(bool sorted);
    TDuplicates Duplicates = TDuplicates::dupIgnore;
    bool CaseSensitive() const { return FCaseSensitive; }
    void SetCaseSensitive(bool cs);
    void Sort();
    void CustomSort(const std::function<int(const TStringList&, int, int)>& compare);
    // Binary search of a sorted list: true when found; index is the match or insert point.
    bool Find(const QString& s, int& index) const;

    void LoadFromFile(const QString& path);   // UTF-8 (Windows-1252 when not valid UTF-8)
    void SaveToFile(const QString& path) const; // atomic replace

    QStringList ToQStringList() const;
    bool operator==(const TStringList& other) const { return FItems == other.FItems; }
    // A number that changes whenever the lines or their order change; two lists with the
    // same revision hold the same lines (one is a copy of the other).
    quint64 Revision() const { return FRevision; }

    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

private:
    const QString& Get(int index) const;
    void CheckIndex(int index) const;
    int CompareStrings(const QString& a, const QString& b) const;
    void Changed();

    std::vector<QString> FItems;
    std::vector<qintptr> FObjects;
    bool FSorted = false;
    bool FCaseSensitive = false;
    quint64 FRevision = 0;
};
