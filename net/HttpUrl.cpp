/*
 * Splits URL text into scheme, server, port and path for the two HTTP clients, and formats the
 * pieces of a request line. SkParseURL scans the characters by hand. IckCrackURL relies on QUrl in
 * strict mode and keeps a decoded path and an encoded path side by side. EncodeRequestPath and
 * HostAndPort produce the bytes that go on the wire.
 */
#include "net/HttpUrl.h"

#include <QUrl>

TSkURLParts SkParseURL(const QString& url)
{
    TSkURLParts p;
    qsizetype at = -1;
    // The first ':' or '/' decides the layout. Text with neither is taken whole as the server and
    // keeps the default scheme, port 80 and path "/".
    for (qsizetype i = 0; i < url.size(); ++i) {
        if (url[i] == QLatin1Char(':') || url[i] == QLatin1Char('/')) {
            at = i;
            break;
        }
    }
    if (at < 0) {
        p.Server = url.left(255);
        return p;
    }
    // A ':' before any '/' ends the scheme. When '/' comes first, as in "//host/x", the scheme
    // stays "http".
    if (url[at] == QLatin1Char(':')) {
        p.Scheme = url.left(at).left(255);
        ++at;
    }
    if (url.mid(at, 2) != QLatin1String("//"))
        return p;   // no "//": no server
    at += 2;
    qsizetype end = at;
    // The server runs up to the next ':' or '/', or to the end of the text.
    while (end < url.size() && url[end] != QLatin1Char(':') && url[end] != QLatin1Char('/'))
        ++end;
    p.Server = url.mid(at, end - at).left(255);
    if (end < url.size()) {
        qsizetype i = end;
        if (url[i] == QLatin1Char(':')) {
            ++i;
            const qsizetype digits = i;
            quint32 port = 0;
            // Only ASCII digits count, because isDigit alone also accepts digits from other
            // scripts.
            while (i < url.size() && url[i].isDigit() && url[i].unicode() < 128) {
                // Accumulation stops once the value passes 65535. For example, "99999" reaches
                // 99999 after its last digit and so yields port 0.
                if (port <= 65535)
                    port = port * 10 + quint32(url[i].unicode() - '0');
                ++i;
            }
            // A ':' with no digits after it leaves Port at 80.
            if (i > digits)
                p.Port = port <= 65535 ? quint16(port) : 0;   // out of range: no usable port
        }
        p.Path = url.mid(i);
    }
    // A URL that ends right after the server or port gets the path "/".
    if (p.Path.isEmpty())
        p.Path = QStringLiteral("/");
    return p;
}

TickURLParts IckCrackURL(const QString& url)
{
    TickURLParts p;
    // Surrounding whitespace is removed first. Strict mode makes malformed text invalid instead of
    // repairing it.
    const QUrl u(url.trimmed(), QUrl::StrictMode);
    if (!u.isValid()) {
        p.Error = 12005;
        return p;
    }
    // A relative reference, which has no scheme, is rejected with 12006.
    if (u.scheme().isEmpty()) {
        p.Error = 12006;
        return p;
    }
    p.Scheme = u.scheme();
    const QString lower = p.Scheme.toLower();
    // Only http, https and ftp have a default port; any other scheme gets 0 when the URL names no
    // port.
    int defaultPort = 0;
    if (lower == QLatin1String("http")) {
        p.SchemeKind = ickSchemeHttp;
        defaultPort = 80;
    } else if (lower == QLatin1String("https")) {
        p.SchemeKind = ickSchemeHttps;
        defaultPort = 443;
    } else {
        p.SchemeKind = ickSchemeOther;
        if (lower == QLatin1String("ftp"))
            defaultPort = 21;
    }
    // Host and Path are fully decoded, while WirePath keeps the encoded path as QUrl produces it.
    p.Server = u.host(QUrl::FullyDecoded);
    p.Port = u.port(defaultPort);
    p.Path = u.path(QUrl::FullyDecoded);
    p.WirePath = u.path(QUrl::FullyEncoded).toLatin1();
    if (p.Path.isEmpty())
        p.Path = QStringLiteral("/");
    if (p.WirePath.isEmpty())
        p.WirePath = "/";
    if (u.hasQuery()) {
        p.Path += QLatin1Char('?') + u.query(QUrl::FullyDecoded);
        p.WirePath += '?' + u.query(QUrl::FullyEncoded).toLatin1();
    }
    // The fragment joins only the decoded Path; WirePath never carries it.
    if (u.hasFragment())
        p.Path += QLatin1Char('#') + u.fragment(QUrl::FullyDecoded);
    return p;
}

namespace {
bool IsHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Characters a request target may carry as they are (RFC 3986 unreserved, sub-delims,
// ":", "@", "/" and "?").
bool PlainInPath(unsigned char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    switch (c) {
    case '-': case '.': case '_': case '~': case '!': case '$': case '&': case '\'': case '(':
    case ')': case '*': case '+': case ',': case ';': case '=': case ':': case '@': case '/':
    case '?':
        return true;
    default:
        return false;
    }
}
} // namespace

QByteArray EncodeRequestPath(const QString& path)
{
    QByteArray bytes = path.toUtf8();
    // The fragment is cut from the UTF-8 bytes before encoding, so a '#' and everything after it
    // never reach the request line.
    const qsizetype hash = bytes.indexOf('#');
    if (hash >= 0)
        bytes.truncate(hash);
    static const char kHex[] = "0123456789ABCDEF";
    QByteArray out;
    out.reserve(bytes.size() + 16);
    // Each UTF-8 byte is handled on its own, so "é" (bytes C3 A9) becomes "%C3%A9" and a space
    // becomes "%20".
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (PlainInPath(c)) {
            out += char(c);
        } else if (c == '%' && i + 2 < bytes.size() && IsHex(bytes[i + 1]) && IsHex(bytes[i + 2])) {
            out += '%';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    // An empty or relative path gets a leading '/'.
    if (!out.startsWith('/'))
        out.prepend('/');
    return out;
}

QByteArray HostAndPort(const QString& server, int port)
{
    QByteArray host = server.toUtf8();
    // A server containing ':' is treated as an IPv6 literal and bracketed, so its colons are not
    // read as the port separator. A server that already starts with '[' is left as it is.
    if (host.contains(':') && !host.startsWith('['))
        host = '[' + host + ']';
    // Port 80 is left out whatever the scheme; for example, ("::1", 8080) gives "[::1]:8080".
    if (port != 80)
        host += ':' + QByteArray::number(port);
    return host;
}
