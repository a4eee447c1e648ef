/*
 * Builds the request text of both HTTP clients in a THttpRequestHead. The head appends whatever it
 * is given. It only records, in its flag, whether a value held a CR, LF or NUL or would split the
 * request line; callers read Safe() before sending. SkRequestHead and IckRequestHead fix each
 * client's header order and add their own checks on the server name and the further lines.
 */
#include "net/HttpRequest.h"
#include "net/DynStr.h"
#include "net/HttpUrl.h"

QString BasicAuthorization(const QString& user, const QString& password)
{
    // If either part is empty, the result is empty, and Add then skips the header.
    if (user.isEmpty() || password.isEmpty())
        return {};
    // The cut applies to the characters of User ":" Password before UTF-8 encoding; "u" and "p"
    // give "Basic dTpw".
    const QString pair = (user + QLatin1Char(':') + password).left(184);
    return QStringLiteral("Basic ") + QString::fromLatin1(pair.toUtf8().toBase64());
}

bool IsSafeHeaderText(const QByteArray& text)
{
    for (const char c : text)
        if (c == '\r' || c == '\n' || c == '\0')
            return false;
    return true;
}

bool IsSafeHeaderText(const QString& text)
{
    for (const QChar c : text)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c.unicode() == 0)
            return false;
    return true;
}

QByteArray RequestTarget(bool viaProxy, const QString& scheme, const QString& server, int port,
                         const QByteArray& encodedPath)
{
    // A direct request names only the path; a request through a proxy needs the absolute form with
    // scheme and host.
    if (!viaProxy)
        return encodedPath;
    return scheme.toUtf8() + "://" + HostAndPort(server, port) + encodedPath;
}

THttpRequestHead::THttpRequestHead(const QByteArray& method, const QByteArray& target, const QByteArray& version)
{
    // A blank inside the target would give the request line an extra field.
    FSafe = IsSafeHeaderText(method) && IsSafeHeaderText(target) && IsSafeHeaderText(version)
            && !target.contains(' ');
    FText = method + ' ' + target + ' ' + version + "\r\n";
}

void THttpRequestHead::Add(const char* name, const QString& value)
{
    // Empty values are dropped, so unset optional fields produce no line.
    if (value.isEmpty())
        return;
    if (!IsSafeHeaderText(value))
        FSafe = false;
    FText += name;
    FText += ": ";
    FText += value.toUtf8();
    FText += "\r\n";
}

void THttpRequestHead::AddLine(const QString& line)
{
    if (!IsSafeHeaderText(line))
        FSafe = false;
    FText += line.toUtf8();
    FText += "\r\n";
}

void THttpRequestHead::AddBlock(const QByteArray& lines)
{
    // Every CR must begin a CR LF and every LF must end one.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const char c = lines[i];
        // For example, "A: 1" LF "B: 2" CR LF fails because its first LF has no CR before it.
        if (c == '\0' || (c == '\r' && (i + 1 >= lines.size() || lines[i + 1] != '\n'))
            || (c == '\n' && (i == 0 || lines[i - 1] != '\r')))
            FSafe = false;
    }
    // An empty line would end the header early.
    if (!lines.isEmpty() && (!lines.endsWith("\r\n") || lines.startsWith("\r\n") || lines.contains("\r\n\r\n")))
        FSafe = false;
    // The block is appended as given; only the flag records a problem.
    FText += lines;
}

THttpRequestHead SkRequestHead(const TSkRequest& r)
{
    // The server goes into the target and the Host line, so a blank in it is refused along with
    // CR, LF and NUL.
    bool safe = IsSafeHeaderText(r.Scheme) && IsSafeHeaderText(r.Server) && !r.Server.contains(QLatin1Char(' '));
    const QByteArray target = RequestTarget(r.ViaProxy, r.Scheme, r.Server, r.Port, EncodeRequestPath(r.Path));
    // The socket client always sends HTTP/1.0.
    THttpRequestHead head(r.Method, target, "HTTP/1.0");
    head.Add("Host", QString::fromUtf8(HostAndPort(r.Server, r.Port)));
    head.Add("Authorization", r.Authorization);
    head.Add("Accept", r.Accept);
    head.Add("From", r.From);
    head.Add("User-Agent", r.UserAgent);
    head.Add("If-Modified-Since", r.IfModifiedSince);
    head.Add("Referer", r.Referer);
    head.Add("Pragma", r.Pragma);
    // Each further line is checked on its own. Once the lines are joined with CR LF, the block
    // check can no longer tell a line's own CR LF from the separators.
    for (const QString& line : r.OtherHeaders)
        safe = safe && IsSafeHeaderText(line);
    if (!r.OtherHeaders.isEmpty()) {
        DynStr joined;
        JoinLines(joined, r.OtherHeaders, "\r\n", true);
        head.AddBlock(joined.Bytes());
    }
    if (!safe)
        head.MarkUnsafe();
    return head;
}

THttpRequestHead IckRequestHead(const TIckRequest& r)
{
    THttpRequestHead head(r.Verb, RequestTarget(r.ViaProxy, QStringLiteral("http"), r.Server, r.Port, r.WirePath),
                          r.HTTPVersion.toUtf8());
    head.Add("Host", QString::fromUtf8(HostAndPort(r.Server, r.Port)));
    head.Add("User-Agent", r.UserAgent);
    head.Add("Authorization", BasicAuthorization(r.User, r.Password));
    head.Add("Referer", r.Referer);
    head.Add("Accept", r.Accept);
    if (!r.UseCache && r.Pragma.isEmpty())
        head.Add("Pragma", QStringLiteral("no-cache"));
    head.Add("Content-Type", r.ContentType);
    head.Add("From", r.From);
    head.Add("If-Modified-Since", r.IfModifiedSince);
    head.Add("Pragma", r.Pragma);
    if (!r.OtherHeaders.isEmpty()) {
        QByteArray block = r.OtherHeaders.toUtf8();
        // A missing final CR LF is supplied so that the block check accepts a last line without
        // one; CR or LF inside the text is still checked.
        if (!block.endsWith("\r\n"))
            block += "\r\n";
        head.AddBlock(block);
    }
    if (r.WithData)
        head.Add("Content-Length", QString::number(r.ContentLength));
    // Any version other than HTTP/1.0, compared without regard to case, asks the server to close
    // after the reply.
    if (r.HTTPVersion.compare(QLatin1String("HTTP/1.0"), Qt::CaseInsensitive) != 0)
        head.Add("Connection", QStringLiteral("close"));
    // Add checks the Host value for CR, LF and NUL, but a blank in the server is refused here too,
    // since the server can stand in a proxy request line.
    if (!IsSafeHeaderText(r.Server) || r.Server.contains(QLatin1Char(' ')))
        head.MarkUnsafe();
    return head;
}
