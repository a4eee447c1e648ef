// The socket family's error convention, the socket-call table and the line buffer.
#include "net/LineFIFO.h"
#include "net/SkIPPort.h"
#include "net/Winsock.h"

#include <gtest/gtest.h>
#include <unistd.h>

TEST(SkBase, FormatErrorTextTable)
{
    EXPECT_EQ(TskBase::FormatErrorText(0), "Ok");
    EXPECT_EQ(TskBase::FormatErrorText(10061), "[10061] Connection refused.");
    EXPECT_EQ(TskBase::FormatErrorText(9999), "[9999] (no description available).");
    EXPECT_EQ(TskBase::FormatErrorText(10093), "[10093] Winsock not loaded yet (WSANOTINITIALISED).");
    EXPECT_EQ(TskBase::FormatErrorText(11004), "[11004] Valid name, no data record (check DNS setup).");
}

TEST(SkBase, SetErrorRaisesTheComponentsClassOrOnlyRecords)
{
    TskIPPort port;
    try {
        port.SetError(10061);
        FAIL() << "no exception";
    } catch (const EskIPPort& e) {
        EXPECT_EQ(e.Code(), 10061);
        EXPECT_EQ(e.Message(), "10061: [10061] Connection refused.");
        EXPECT_EQ(e.ClassName(), "EskIPPort");
    }
    port.SetRaiseErrors(false);
    port.SetError(10061);
    EXPECT_EQ(port.LastErrorCode(), 10061);
    EXPECT_EQ(port.LastError(), "[10061] Connection refused.");
    port.SetError(143, QStringLiteral("Busy performing current action."));
    EXPECT_EQ(port.LastError(), "Busy performing current action.");
}

TEST(SkBase, FireErrorGoesToOnErrorOnly)
{
    TskBase base;
    int code = 0;
    QString text;
    base.FireError(5, "nothing bound"); // no handler: nothing happens
    base.OnError = [&](QObject*, int c, const QString& d) { code = c; text = d; };
    base.FireError(311, "Failed to accept new socket.");
    EXPECT_EQ(code, 311);
    EXPECT_EQ(text, "Failed to accept new socket.");
    EXPECT_EQ(base.LastErrorCode(), 0);

    TskBase copy;
    copy.CloneFromComponent(base);
    copy.FireError(1, "x");
    EXPECT_EQ(code, 1);
}

TEST(Winsock, CallsFailWithNotLoadedUntilLoaded)
{
    CWinsock w;
    EXPECT_FALSE(w.WinsockLoaded());
    EXPECT_EQ(w.WinsockStatus(), "Down");
    EXPECT_EQ(w.WinsockInfo(), "");
    EXPECT_EQ(w.Api().socket(AF_INET, SOCK_STREAM, 0), -1);
    EXPECT_EQ(w.Api().WSAGetLastError(), 10093);

    w.SetWinsockLoaded(true);
    w.SetWinsockLoaded(true); // loads once
    EXPECT_TRUE(w.WinsockLoaded());
    EXPECT_EQ(w.WinsockStatus(), "Running");
    EXPECT_FALSE(w.WinsockInfo().isEmpty());
    const int fd = w.Api().socket(AF_INET, SOCK_STREAM, 0);
    EXPECT_GE(fd, 0);
    w.Api().closesocket(fd);

    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    EXPECT_EQ(w.LocalHost(), QString::fromLocal8Bit(host));

    w.SetWinsockLoaded(false);
    EXPECT_FALSE(w.WinsockLoaded());
    EXPECT_EQ(w.WinsockStatus(), "Down");
    EXPECT_EQ(w.WinsockInfo(), "");
    EXPECT_EQ(w.Api().socket(AF_INET, SOCK_STREAM, 0), -1);
}

TEST(Winsock, ErrnoMapsToTheSocketCodes)
{
    struct { int err; int code; } rows[] = {
        {ECONNREFUSED, 10061}, {ETIMEDOUT, 10060}, {EHOSTUNREACH, 10065}, {ENETUNREACH, 10051},
        {ECONNRESET, 10054}, {ECONNABORTED, 10053}, {EPIPE, 10058}, {ENOTCONN, 10057},
        {EISCONN, 10056}, {EADDRINUSE, 10048}, {EADDRNOTAVAIL, 10049}, {EAGAIN, 10035},
        {EINPROGRESS, 10036}, {EALREADY, 10037}, {ENOTSOCK, 10038}, {EMSGSIZE, 10040},
        {EACCES, 10013}, {EINVAL, 10022}, {EMFILE, 10024}, {ENOBUFS, 10055},
    };
    for (auto r : rows)
        EXPECT_EQ(WinsockCodeFromErrno(r.err), r.code) << r.err;
}

namespace {
struct Piece { QByteArray text; bool eol; };
bool operator==(const Piece& a, const Piece& b) { return a.text == b.text && a.eol == b.eol; }
void PrintTo(const Piece& p, std::ostream* os) { *os << '"' << p.text.toStdString() << "\" " << p.eol; }

// Feeds the arrivals as the port's read loop does: after each arrival, every complete line,
// and a full buffer as one piece without line end.
std::vector<Piece> Feed(const std::vector<QByteArray>& arrivals, QByteArray eol, bool anyOf, int capacity = 2048)
{
    LineFIFO f(capacity);
    f.SetEOL(eol);
    f.SetAnyOfEOL(anyOf);
    std::vector<Piece> out;
    for (const QByteArray& a : arrivals) {
        int off = 0;
        while (off < a.size()) {
            off += f.Write(a.constData() + off, int(a.size()) - off);
            QByteArray line;
            while (f.ReadLine(&line))
                out.push_back({line, true});
            if (f.FreeRoom() == 0)
                out.push_back({f.ReadAll(), false});
        }
    }
    return out;
}
} // namespace

TEST(LineFIFO, ArrivalTable)
{
    const QByteArray crlf = "\r\n";
    const QByteArray long3000(3000, 'x');
    struct Case {
        const char* name;
        std::vector<QByteArray> arrivals;
        QByteArray eol;
        bool anyOf;
        int capacity;
        std::vector<Piece> want;
    } cases[] = {
        {"any-of CR LF and LF", {"abc\r\ndef\n"}, crlf, true, 2048, {{"abc", true}, {"def", true}}},
        {"CR LF split across arrivals", {"abc\r", "\ndef\r\n"}, crlf, true, 2048, {{"abc", true}, {"def", true}}},
        {"CR followed by text skips only the CR", {"a\rb\r\n"}, crlf, true, 2048, {{"a", true}, {"b", true}}},
        {"long line in pieces", {long3000 + "\r\n"}, crlf, true, 2048,
         {{QByteArray(2048, 'x'), false}, {QByteArray(952, 'x'), true}}},
        {"no EOL: each arrival once", {"abc", "de\r\nf"}, {}, false, 2048, {{"abc", true}, {"de\r\nf", true}}},
        {"exact EOL split across arrivals", {"one\r", "\ntwo\r\nthree"}, crlf, false, 2048,
         {{"one", true}, {"two", true}}},
        {"exact mode keeps a lone LF", {"a\nb\r\n"}, crlf, false, 2048, {{"a\nb", true}}},
        {"multi-byte exact EOL", {"x--y--", "z-", "-"}, "--", false, 2048, {{"x", true}, {"y", true}, {"z", true}}},
        {"empty lines in exact mode", {"\r\n\r\nq\r\n"}, crlf, false, 2048, {{"", true}, {"", true}, {"q", true}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Feed(c.arrivals, c.eol, c.anyOf, c.capacity), c.want) << c.name;
}

TEST(LineFIFO, CapacityRules)
{
    TskIPPort port;
    EXPECT_THROW(port.SetMaxLineLength(254), Exception);
    port.SetMaxLineLength(255);
    EXPECT_EQ(port.MaxLineLength(), 255);
    try {
        port.SetMaxLineLength(10);
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Invalid value");
    }
}
