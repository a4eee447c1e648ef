#pragma once
// LineFIFO: the receive buffer of a TCP port. Bytes are appended behind the held data and
// handed out line by line, split by an exact end-of-line sequence or, in any-of mode, by the
// first byte that occurs in the sequence (a CR LF split across arrivals gives one line end).
#include <QByteArray>
#include <vector>

class LineFIFO {
public:
    explicit LineFIFO(int capacity = 2048) { SetCapacity(capacity); }

    // Drops held data; gives the buffer the new capacity.
    void SetCapacity(int capacity);
    int Capacity() const { return int(FBuf.size()); }
    void Clear() { FStart = FCount = 0; FPending = false; }

    void SetEOL(const QByteArray& eol) { FEOL = eol; }
    const QByteArray& EOL() const { return FEOL; }
    void SetAnyOfEOL(bool on) { FAnyOf = on; }
    bool AnyOfEOL() const { return FAnyOf; }

    int Count() const { return FCount; }
    bool Empty() const { return FCount == 0; }
    int FreeRoom() const { return Capacity() - FCount; }

    // Room for writing: moves the held bytes to the front when the room behind them is
    // smaller than the free room, and answers where to write and how much fits.
    char* WritePointer(int* room);
    // Counts n bytes written at WritePointer as held.
    void Commit(int n) { FCount += n; }
    // Appends bytes (at most the free room); answers how many were taken.
    int Write(const char* data, int length);

    // Takes the next complete line (without its end); false when none is held.
    bool ReadLine(QByteArray* line);
    // Takes everything held as one piece.
    QByteArray ReadAll();

private:
    int ContinuationBytes() const;
    const char* Data() const { return FBuf.data() + FStart; }
    void Compact();

    std::vector<char> FBuf;
    int FStart = 0;
    int FCount = 0;
    QByteArray FEOL;
    bool FAnyOf = false;
    bool FPending = false;
};
