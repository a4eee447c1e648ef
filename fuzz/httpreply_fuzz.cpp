// Fuzzes the HTTP reply reader with hostile replies: any bytes are read without a crash,
// the header lines never exceed their cap, and the outcome (lines, body, error) is the same
// when the reply is fed whole and when it is fed in pieces. Also checks that a request path
// made from the same bytes never carries a byte that would break the request line.
// The first byte picks HEAD and the piece sizes; the rest is the reply.
#include "net/HttpResponse.h"
#include "net/HttpUrl.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

struct TOutcome {
    QByteArray Log;
    QByteArray Body;
    int Error = 0;
    bool Done = false;
    bool operator==(const TOutcome&) const = default;
};

TOutcome Run(const QByteArray& reply, bool head, int cycle, bool whole)
{
    TOutcome out;
    qsizetype headerBytes = 0;
    THttpResponseReader r;
    r.OnStatusLine = [&](const QByteArray& l) { out.Log += "S" + l + '\n'; headerBytes += l.size(); };
    r.OnHeaderLine = [&](const QByteArray& l) { out.Log += "H" + l + '\n'; headerBytes += l.size(); };
    r.OnHeaderEnd = [&] { out.Log += "E\n"; };
    r.OnInterim = [&](const QByteArray& l) { out.Log += "I" + l + '\n'; };
    r.OnBody = [&](const char* d, qsizetype n) { out.Body.append(d, n); };
    r.Reset(head);
    if (whole) {
        r.Feed(reply);
    } else {
        qsizetype n = 1;
        for (qsizetype i = 0; i < reply.size(); i += n, n = n % cycle + 1)
            r.Feed(reply.mid(i, n));
    }
    r.Finish();
    if (headerBytes > THttpResponseReader::MaxHeaderBytes) {
        std::fprintf(stderr, "header lines beyond the cap\n");
        std::abort();
    }
    out.Error = r.Error();
    out.Done = r.Done();
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray reply(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    const bool head = data[0] & 1;
    const int cycle = (data[0] >> 1) % 17 + 1;
    const TOutcome whole = Run(reply, head, cycle, true);
    const TOutcome split = Run(reply, head, cycle, false);
    if (!(whole == split)) {
        std::fprintf(stderr, "outcome differs between whole and split input\n");
        std::abort();
    }
    const QByteArray path = EncodeRequestPath(QString::fromUtf8(reply));
    for (const char c : path) {
        if (c == '\r' || c == '\n' || c == ' ' || c == '\0' || c == '#') {
            std::fprintf(stderr, "request path carries a forbidden byte\n");
            std::abort();
        }
    }
    if (!path.startsWith('/'))
        std::abort();
    return 0;
}
