// Bytes from a hostile FTP server: the receive buffer splits them into lines (any capacity,
// exact or any-of line ends, written in pieces of every size), and each line goes through
// the reply reader and the reply parsers. Nothing may crash, a line never exceeds the
// buffer, and one command's answer never takes more than its line limit.
#include "net/FtpReply.h"
#include "net/LineFIFO.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {
void Check(bool ok)
{
    if (!ok)
        abort();
}

struct TReplies {
    bool abor = false;
    TFtpReplyReader reader{false};
    int lines = 0;

    void Line(const QByteArray& line, int capacity)
    {
        Check(line.size() <= capacity);
        const TFtpReplyReader::TStep step = reader.Add(line);
        ++lines;
        Check(reader.Lines() == lines);
        Check(step != TFtpReplyReader::TStep::TooManyLines || lines > TFtpReplyReader::kMaxLines);
        if (step != TFtpReplyReader::TStep::More) {
            abor = !abor;
            reader = TFtpReplyReader(abor);
            lines = 0;
        }
        Check(AnnouncedTransferSize(line) >= -1);
        if (const auto pasv = ParsePasvReply(line))
            Check(pasv->port != 0);
        (void)PathFromPwdReply(line);
        (void)ClassifyFtpReply(line);
        const QString text = QString::fromLatin1(line);
        Check(TrailLine(QStringLiteral("RETR"), text).size() <= 255);
        Check(TrailLine(QStringLiteral("PASS"), text) == (text.isEmpty() ? QStringLiteral("PASS") : QStringLiteral("PASS ****")));
        Check(HoldsLineBreak(text) == (line.contains('\r') || line.contains('\n') || line.contains('\0')));
    }
};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    const int capacity = 255 + (data[0] | (data[1] << 8)) % 2048;
    static const char* const kEols[] = {"\r\n", "\n", "\r", ""};
    LineFIFO fifo(capacity);
    fifo.SetEOL(QByteArray(kEols[(data[2] >> 1) % 4]));
    fifo.SetAnyOfEOL(data[2] & 1);
    const bool useWritePointer = data[2] & 16;
    TReplies replies;
    size_t i = 3;
    while (i < size) {
        size_t n = std::min<size_t>(size - i, size_t(data[i] % 97) + 1);
        const char* piece = reinterpret_cast<const char*>(data + i);
        i += n;
        while (n > 0) {
            int taken;
            if (useWritePointer) {
                int room = 0;
                char* at = fifo.WritePointer(&room);
                Check(room >= 0 && room <= fifo.FreeRoom());
                taken = std::min<int>(room, int(n));
                std::memcpy(at, piece, size_t(taken));
                fifo.Commit(taken);
            } else {
                taken = fifo.Write(piece, int(n));
            }
            Check(taken >= 0 && size_t(taken) <= n);
            Check(fifo.Count() <= fifo.Capacity());
            piece += taken;
            n -= size_t(taken);
            QByteArray line;
            while (fifo.ReadLine(&line))
                replies.Line(line, capacity);
            // A full buffer without a line end is handed out as it is, as the port does.
            if (fifo.FreeRoom() == 0)
                replies.Line(fifo.ReadAll(), capacity);
        }
    }
    return 0;
}
