#pragma once
// THttpResponseReader: reads an HTTP/1.x reply pushed in pieces of any size, without
// sockets. It splits the status line and the header lines (a line ends at LF; a CR before
// it is dropped), then hands out the body: exactly Content-Length bytes, a decoded chunked
// body, or everything until the peer closes. It refuses what is not an HTTP reply: a first
// line that is not "HTTP/x.y" and a three-digit code, more than 64 KiB of header lines, a
// malformed length or chunk. A body that stops short of what was announced is truncated.
//
// Interim replies (1xx other than 101) are skipped. A reply to HEAD, a 204 and a 304 carry
// no body.
#include <QByteArray>
#include <functional>

class THttpResponseReader {
public:
    enum TError {
        reNone = 0,
        reEmpty,           // the peer closed before sending anything
        reNotHttp,         // the first line is not an HTTP status line
        reHeaderTooLarge,  // more than MaxHeaderBytes of status and header lines
        reBadFraming,      // an unreadable Content-Length, chunk size or chunk end
        reTruncated,       // the peer closed before the announced end
    };
    static constexpr qsizetype MaxHeaderBytes = 64 * 1024;

    // The status line (without its line end) of the final reply.
    std::function<void(const QByteArray& line)> OnStatusLine;
    // One header line as received (without its line end); continuation lines included.
    std::function<void(const QByteArray& line)> OnHeaderLine;
    // The blank line that ends the header of the final reply.
    std::function<void()> OnHeaderEnd;
    // A piece of the (decoded) body.
    std::function<void(const char* data, qsizetype length)> OnBody;
    // An interim reply (1xx) was read and skipped.
    std::function<void(const QByteArray& statusLine)> OnInterim;

    // Starts reading a new reply; headOnly: the reply to a HEAD request.
    void Reset(bool headOnly = false);
    // Reads the next bytes. Bytes after the end of the reply are ignored.
    void Feed(const char* data, qsizetype length);
    void Feed(const QByteArray& data) { Feed(data.constData(), data.size()); }
    // The peer closed the connection: decides whether the reply is complete.
    void Finish();

    bool Done() const { return FState == sDone; }
    bool Failed() const { return FError != reNone; }
    TError Error() const { return FError; }
    // True once the header of the final reply has been read.
    bool HeaderComplete() const { return FHeaderDone; }
    bool ReceivedAnything() const { return FAnything; }

    const QByteArray& StatusLine() const { return FStatusLine; }
    // The status code (0 before the status line).
    int StatusCode() const { return FStatusCode; }
    qint64 BodyBytes() const { return FBodyBytes; }
    // -1 when the reply announced none.
    qint64 ContentLength() const { return FContentLength; }
    bool Chunked() const { return FChunked; }

    // True for "HTTP/<digits>.<digits>" followed by a blank and three digits (then a blank
    // or the end); *code receives the digits.
    static bool IsStatusLine(const QByteArray& line, int* code = nullptr);

private:
    enum TState { sStatus, sHeaders, sBody, sChunkSize, sChunkData, sChunkEnd, sTrailers, sDone, sFailed };
    enum TBodyMode { bmNone, bmLength, bmChunked, bmUntilClose };

    void Fail(TError error);
    // Takes a line out of the pending bytes; false when none is complete yet.
    bool TakeLine(const char*& p, const char* end, QByteArray* line, qsizetype limit);
    void StatusLineRead(const QByteArray& line);
    void HeaderLineRead(const QByteArray& line);
    void HeaderEnd();
    void Body(const char* data, qsizetype length);

    TState FState = sStatus;
    TError FError = reNone;
    bool FHeadOnly = false;
    bool FAnything = false;
    bool FHeaderDone = false;
    QByteArray FLine;
    qsizetype FHeaderBytes = 0;
    QByteArray FStatusLine;
    int FStatusCode = 0;
    qint64 FContentLength = -1;
    bool FChunked = false;
    bool FLengthConflict = false;
    TBodyMode FMode = bmNone;
    qint64 FRemaining = 0;
    qint64 FBodyBytes = 0;
};

// The status check of both clients: the text from the character after the first blank of
// the status line. True when that character is "2" (or the line has no blank); otherwise
// *reason receives the text from there ("404 Not Found").
bool HttpStatusIsSuccess(const QByteArray& statusLine, QByteArray* reason = nullptr);

// The internet-library client's split of a header line: Field before the first ":", Value
// after it (its leading blank kept); a line without ":" gives an empty Field and the whole
// line as Value.
void SplitHeaderAtColon(const QByteArray& line, QByteArray* field, QByteArray* value);
