/*
 * Holds received bytes in a fixed-size vector as the window from FStart spanning FCount bytes. New
 * bytes go behind the window and lines are taken from its front. A writer calls WritePointer then
 * Commit, or calls Write. A reader calls ReadLine or ReadAll. Compact slides the window to the
 * front: on a write when the room behind it is smaller than the free room, and whenever ReadLine
 * finds no complete line. In any-of mode FPending remembers that a line end used up the last held
 * byte, so the rest of that end, arriving later, is swallowed rather than read as an empty line.
 */
#include "net/LineFIFO.h"

#include <algorithm>
#include <cstring>

void LineFIFO::SetCapacity(int capacity)
{
    // A capacity of zero or less becomes 1.
    FBuf.assign(size_t(std::max(capacity, 1)), 0);
    Clear();
}

void LineFIFO::Compact()
{
    if (FStart > 0 && FCount > 0)
        std::memmove(FBuf.data(), FBuf.data() + FStart, size_t(FCount));
    FStart = 0;
}

char* LineFIFO::WritePointer(int* room)
{
    // An empty buffer just rewinds to the front, so no bytes need to move.
    if (FCount == 0)
        FStart = 0;
    else if (Capacity() - (FStart + FCount) < FreeRoom())
        Compact();
    *room = Capacity() - (FStart + FCount);
    return FBuf.data() + FStart + FCount;
}

int LineFIFO::Write(const char* data, int length)
{
    int room = 0;
    char* at = WritePointer(&room);
    const int n = std::min(room, std::max(length, 0));
    if (n > 0)
        std::memcpy(at, data, size_t(n));
    FCount += n;
    return n;
}

QByteArray LineFIFO::ReadAll()
{
    QByteArray out(Data(), FCount);
    FStart = FCount = 0;
    return out;
}

int LineFIFO::ContinuationBytes() const
{
    const char* d = Data();
    // Finds where the first held byte sits in the EOL and counts how many held bytes continue the
    // sequence from there. Example: EOL CR LF and held bytes starting with LF give i 1 and n 1.
    int i = FEOL.indexOf(d[0]);
    if (i < 0)
        return 0;
    int n = 0;
    while (i + n < FEOL.size() && n < FCount && d[n] == FEOL[i + n])
        ++n;
    return n;
}

bool LineFIFO::ReadLine(QByteArray* line)
{
    if (FEOL.isEmpty()) {
        if (FCount == 0)
            return false;
        *line = ReadAll();
        return true;
    }
    while (FCount > 0) {
        const char* d = Data();
        if (!FAnyOf) {
            const char* end = d + FCount;
            const char* hit = std::search(d, end, FEOL.constData(), FEOL.constData() + FEOL.size());
            if (hit == end) {
                Compact();
                return false;
            }
            const int p = int(hit - d);
            *line = QByteArray(d, p);
            FStart += p + int(FEOL.size());
            FCount -= p + int(FEOL.size());
            return true;
        }
        int p = 0;
        while (p < FCount && FEOL.indexOf(d[p]) < 0)
            ++p;
        if (p == FCount) {
            Compact();
            return false;
        }
        if (p == 0 && FPending) {
            // The rest of a line end that arrived after its first byte was consumed.
            FPending = false;
            const int c = ContinuationBytes();
            FStart += c;
            FCount -= c;
            continue;
        }
        FPending = false;
        *line = QByteArray(d, p);
        FStart += p;
        FCount -= p;
        const int c = ContinuationBytes();
        FStart += c;
        FCount -= c;
        // A line end that took the last held byte may have its rest in the next arrival, so
        // FPending marks it and the buffer restarts at the front.
        if (FCount == 0) {
            FStart = 0;
            FPending = true;
        }
        return true;
    }
    return false;
}
