/*
 * Implements the reply reader as a state machine driven by Feed. The line states gather bytes in
 * FLine up to an LF. StatusLineRead, HeaderLineRead and HeaderEnd then move from the status line
 * through the headers to a body mode. The body states hand bytes to Body, which counts them and
 * calls OnBody. Fail parks the reader in sFailed, where later input is ignored; Finish settles the
 * state when the peer closes, and Reset prepares the reader for another reply.
 */
#include "net/HttpResponse.h"

#include <cstring>

namespace {
// A chunk-size line, extensions included, may be at most this long.
constexpr qsizetype kMaxChunkLine = 1024;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
} // namespace

bool THttpResponseReader::IsStatusLine(const QByteArray& line, int* code)
{
    if (!line.startsWith("HTTP/"))
        return false;
    // The major version digits start right after "HTTP/".
    qsizetype i = 5;
    const qsizetype major = i;
    while (i < line.size() && IsDigit(line[i]))
        ++i;
    if (i == major || i >= line.size() || line[i] != '.')
        return false;
    const qsizetype minor = ++i;
    while (i < line.size() && IsDigit(line[i]))
        ++i;
    if (i == minor || i >= line.size() || line[i] != ' ')
        return false;
    ++i;
    // Exactly three digits must follow the blank: "HTTP/1.1 200 OK" gives 200.
    if (i + 3 > line.size() || !IsDigit(line[i]) || !IsDigit(line[i + 1]) || !IsDigit(line[i + 2]))
        return false;
    // A fourth character other than a blank is refused, as in "HTTP/1.1 2000".
    if (i + 3 < line.size() && line[i + 3] != ' ')
        return false;
    if (code)
        *code = (line[i] - '0') * 100 + (line[i + 1] - '0') * 10 + (line[i + 2] - '0');
    return true;
}

void THttpResponseReader::Reset(bool headOnly)
{
    FState = sStatus;
    FError = reNone;
    FHeadOnly = headOnly;
    FAnything = false;
    FHeaderDone = false;
    FLine.clear();
    FHeaderBytes = 0;
    FStatusLine.clear();
    FStatusCode = 0;
    FContentLength = -1;
    FChunked = false;
    FLengthConflict = false;
    FMode = bmNone;
    FRemaining = 0;
    FBodyBytes = 0;
}

void THttpResponseReader::Fail(TError error)
{
    FError = error;
    FState = sFailed;
    FLine.clear();
}

bool THttpResponseReader::TakeLine(const char*& p, const char* end, QByteArray* line, qsizetype limit)
{
    // Searches only the new bytes for the line end; earlier pieces of the line are already in
    // FLine.
    const void* hit = std::memchr(p, '\n', size_t(end - p));
    const char* nl = static_cast<const char*>(hit);
    const char* stop = nl ? nl : end;
    // The limit counts the line's bytes before the LF, including those held from earlier pieces.
    // In the chunk states an overrun is a framing error; elsewhere the header is too large.
    if (FLine.size() + (stop - p) > limit) {
        Fail(FState == sChunkSize || FState == sChunkEnd ? reBadFraming : reHeaderTooLarge);
        return false;
    }
    FLine.append(p, stop - p);
    // With no LF yet, the bytes wait in FLine for the next Feed and all the input counts as used.
    if (!nl) {
        p = end;
        return false;
    }
    p = nl + 1;
    // Only a CR directly before the LF is dropped; a CR elsewhere stays in the line.
    if (FLine.endsWith('\r'))
        FLine.chop(1);
    *line = FLine;
    FLine.clear();
    return true;
}

void THttpResponseReader::Feed(const char* data, qsizetype length)
{
    if (length > 0)
        FAnything = true;
    const char* p = data;
    const char* end = data + length;
    while (p < end) {
        QByteArray line;
        switch (FState) {
        case sStatus:
        case sHeaders:
        case sTrailers: {
            // The allowance shrinks with every line read, so status, header and trailer lines
            // share one 64 KiB budget.
            if (!TakeLine(p, end, &line, MaxHeaderBytes - FHeaderBytes))
                return;
            // The +1 counts the LF.
            FHeaderBytes += line.size() + 1;
            // The state decides the line's role: the status line, a header (an empty one ends the
            // header) or a trailer (an empty one ends the reply).
            if (FState == sStatus)
                StatusLineRead(line);
            else if (FState == sHeaders)
                line.isEmpty() ? HeaderEnd() : HeaderLineRead(line);
            else if (line.isEmpty())
                FState = sDone;
            break;
        }
        case sChunkSize: {
            if (!TakeLine(p, end, &line, kMaxChunkLine))
                return;
            qint64 size = 0;
            qsizetype i = 0;
            while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
                ++i;
            const qsizetype digits = i;
            for (; i < line.size() && HexValue(line[i]) >= 0; ++i) {
                // Checked before each digit. A size of at most 2^56, times 16 plus 15, still fits
                // in qint64, so the value never overflows.
                if (size > (qint64(1) << 56)) {
                    Fail(reBadFraming);
                    return;
                }
                size = size * 16 + HexValue(line[i]);
            }
            while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
                ++i;
            // At least one hex digit is required, and after the blanks only the end or a ";"
            // extension may follow: "1a;name=v" gives 26, while "1a x" fails.
            if (i == digits || (i < line.size() && line[i] != ';')) {
                Fail(reBadFraming);
                return;
            }
            FRemaining = size;
            // A zero size ends the chunks, and trailer lines follow until a blank one.
            FState = size == 0 ? sTrailers : sChunkData;
            break;
        }
        case sChunkData: {
            // Takes no more than the chunk still needs, so the bytes after it stay for the next
            // pass of the loop.
            const qsizetype n = qsizetype(std::min<qint64>(FRemaining, end - p));
            Body(p, n);
            p += n;
            FRemaining -= n;
            if (FRemaining == 0)
                FState = sChunkEnd;
            break;
        }
        case sChunkEnd:
            // The line after chunk data must be empty. The limit of 1 leaves room for its CR, and
            // anything longer fails as bad framing.
            if (!TakeLine(p, end, &line, 1))
                return;
            if (!line.isEmpty()) {
                Fail(reBadFraming);
                return;
            }
            FState = sChunkSize;
            break;
        case sBody:
            // With a length, the reply is done once that many bytes have arrived and later bytes
            // are ignored; otherwise every byte is body until Finish.
            if (FMode == bmLength) {
                const qsizetype n = qsizetype(std::min<qint64>(FRemaining, end - p));
                Body(p, n);
                p += n;
                FRemaining -= n;
                if (FRemaining == 0)
                    FState = sDone;
            } else {
                Body(p, end - p);
                p = end;
            }
            break;
        case sDone:
        // Once the reply has ended or failed, the remaining bytes are ignored.
        case sFailed:
            return;
        }
    }
}

void THttpResponseReader::Finish()
{
    switch (FState) {
    case sStatus:
        // A status line without its LF is still checked, so that a reply that is not HTTP is
        // reported as such; a valid one is truncated because no header followed.
        if (!FLine.isEmpty()) {
            const QByteArray line = FLine;
            FLine.clear();
            StatusLineRead(line);
            if (FState != sFailed)
                Fail(reTruncated);
        } else {
            // No bytes at all give reEmpty. Bytes that never formed a final status line, such as
            // blank lines or only interim replies, give reTruncated.
            Fail(FAnything ? reTruncated : reEmpty);
        }
        break;
    case sBody:
        // Only a body read until close may end with the connection; a length-bound or chunked body
        // that stops short is truncated.
        if (FMode == bmUntilClose)
            FState = sDone;
        else
            Fail(reTruncated);
        break;
    case sDone:
    case sFailed:
        break;
    default:
        // Closing inside the header, a chunk or the trailers is truncation.
        Fail(reTruncated);
        break;
    }
}

void THttpResponseReader::StatusLineRead(const QByteArray& line)
{
    if (line.isEmpty() && FStatusLine.isEmpty())
        return;   // blank lines before the status line are tolerated
    int code = 0;
    // Kept even when invalid, so StatusLine() shows what the peer sent.
    FStatusLine = line;
    if (!IsStatusLine(line, &code)) {
        Fail(reNotHttp);
        return;
    }
    FStatusCode = code;
    FState = sHeaders;
    // 101 counts as final, so only the other 1xx replies are withheld from OnStatusLine.
    if (!(code >= 100 && code < 200 && code != 101) && OnStatusLine)
        OnStatusLine(line);
}

void THttpResponseReader::HeaderLineRead(const QByteArray& line)
{
    if (FStatusCode >= 100 && FStatusCode < 200 && FStatusCode != 101)
        return;   // an interim reply's header lines are skipped with it
    const qsizetype colon = line.indexOf(':');
    if (colon > 0) {
        // The name is trimmed and lower-cased, so "Content-Length :" counts as well.
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "content-length") {
            // At most 18 digits keeps toLongLong within qint64. A sign, a blank or an empty value
            // is malformed.
            bool digits = !value.isEmpty() && value.size() <= 18;
            for (const char c : value)
                digits = digits && IsDigit(c);
            const qint64 n = digits ? value.toLongLong() : -1;
            // A malformed value or a second, different value marks a conflict, while a repeated
            // equal value is accepted: "5" then "5" keeps 5, but "5" then "6" conflicts.
            if (n < 0 || (FContentLength >= 0 && FContentLength != n))
                FLengthConflict = true;
            else
                FContentLength = n;
        } else if (name == "transfer-encoding" && value.toLower().contains("chunked")) {
            // Any Transfer-Encoding value that names chunked, in any case, selects chunked
            // decoding.
            FChunked = true;
        }
    }
    // Every header line of the final reply goes to the callback, including lines without a colon.
    if (OnHeaderLine)
        OnHeaderLine(line);
}

void THttpResponseReader::HeaderEnd()
{
    // An interim reply sends the reader back to read another status line; its header lines were
    // read without effect.
    if (FStatusCode >= 100 && FStatusCode < 200 && FStatusCode != 101) {
        const QByteArray interim = FStatusLine;
        FStatusLine.clear();
        FStatusCode = 0;
        FState = sStatus;
        if (OnInterim)
            OnInterim(interim);
        return;
    }
    // A conflicting length matters only when the body is not chunked, since chunked framing
    // ignores Content-Length.
    if (FLengthConflict && !FChunked) {
        Fail(reBadFraming);
        return;
    }
    // The order sets precedence: no body for HEAD, 204 and 304; then chunked over a length; a zero
    // length as no body; otherwise reading until close.
    if (FHeadOnly || FStatusCode == 204 || FStatusCode == 304)
        FMode = bmNone;
    else if (FChunked)
        FMode = bmChunked;
    else if (FContentLength >= 0)
        FMode = FContentLength == 0 ? bmNone : bmLength;
    else
        FMode = bmUntilClose;
    FRemaining = FMode == bmLength ? FContentLength : 0;
    FHeaderDone = true;
    FState = FMode == bmNone ? sDone : FMode == bmChunked ? sChunkSize : sBody;
    if (OnHeaderEnd)
        OnHeaderEnd();
}

void THttpResponseReader::Body(const char* data, qsizetype length)
{
    if (length <= 0)
        return;
    FBodyBytes += length;
    if (OnBody)
        OnBody(data, length);
}

bool HttpStatusIsSuccess(const QByteArray& statusLine, QByteArray* reason)
{
    // Only the first blank counts. "HTTP/1.1 404 Not Found" gives false and the reason "404 Not
    // Found", and a line without a blank is taken as success.
    const qsizetype blank = statusLine.indexOf(' ');
    if (blank < 0)
        return true;
    const QByteArray tail = statusLine.mid(blank + 1);
    if (tail.startsWith('2'))
        return true;
    if (reason)
        *reason = tail;
    return false;
}

void SplitHeaderAtColon(const QByteArray& line, QByteArray* field, QByteArray* value)
{
    const qsizetype colon = line.indexOf(':');
    // A line without a colon becomes all value; "Host: a" gives "Host" and " a".
    if (colon < 0) {
        field->clear();
        *value = line;
        return;
    }
    *field = line.left(colon);
    *value = line.mid(colon + 1);
}
