#pragma once
// DynStr: a growable byte string for building requests and splitting header lines;
// DynStrRFC822 holds header text. SplitHeader and JoinLines work on them.
#include <QByteArray>
#include <QStringList>

class DynStr {
public:
    DynStr() = default;
    explicit DynStr(const QByteArray& bytes) : FData(bytes) {}

    // A negative length counts as 0.
    void SetBytes(const char* data, int length);
    // Keeps the first min(old, n) bytes; new bytes are zero.
    void Resize(int n) { FData.resize(n < 0 ? 0 : n, '\0'); }
    void Append(const char* data, int length);
    void Append(const QByteArray& bytes) { FData += bytes; }
    const char* Data() const { return FData.constData(); }
    int Length() const { return int(FData.size()); }
    void Clear() { FData.clear(); }
    const QByteArray& Bytes() const { return FData; }

private:
    QByteArray FData;
};

class DynStrRFC822 : public DynStr {
public:
    using DynStr::DynStr;
};

// Splits a header line in place: the string keeps the field name and the value is answered
// (one blank after the colon skipped). A line starting with a blank or control character
// is a continuation: the name is empty and the value is the text after the first byte.
QByteArray SplitHeader(DynStr& line);

// Joins the lines with Separator between them. With DotStuff the separator also ends the
// last line, a line starting with "." gets another "." in front, and a "." that follows a
// line feed inside a line is doubled.
int JoinLines(DynStr& out, const QStringList& list, const QByteArray& separator, bool dotStuff);
