/*
 * Decides between a direct request and a forward proxy. Explicit ProxyServer and ProxyBypass
 * settings take precedence. Only when both are blank does ChooseHttpProxy fall back to the
 * http_proxy and no_proxy environment values. Each source has its own matcher for the server name,
 * and ParseProxy turns the chosen proxy text into host and port, leaving Valid false when it
 * cannot.
 */
#include "net/HttpProxy.h"

#include <QRegularExpression>
#include <QUrl>

namespace {
// "host:port", "http://host:port/" or "http=host:port;ftp=..." (the http entry).
bool ParseProxy(QString text, QString* host, int* port)
{
    text = text.trimmed();
    // In the per-protocol form, the last "http=" entry wins; without one, the text becomes empty
    // and parsing fails. "http=p:3128;ftp=f:21" yields "p:3128".
    if (text.contains(QLatin1Char('='))) {
        QString chosen;
        for (const QString& part : text.split(QRegularExpression(QStringLiteral("[;\\s]+")), Qt::SkipEmptyParts)) {
            if (part.startsWith(QLatin1String("http="), Qt::CaseInsensitive))
                chosen = part.mid(5);
        }
        text = chosen;
    }
    if (text.isEmpty())
        return false;
    // A bare "host:port" gets a scheme so that QUrl can read it: "p:3128" gives host p and port
    // 3128, and a missing port falls back to 80.
    if (!text.contains(QLatin1String("://")))
        text.prepend(QLatin1String("http://"));
    const QUrl u(text, QUrl::StrictMode);
    if (!u.isValid() || u.host().isEmpty() || u.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) != 0)
        return false;
    *host = u.host();
    *port = u.port(80);
    return *port > 0;
}

bool WildcardMatch(const QString& pattern, const QString& text)
{
    const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(
                                    pattern, QRegularExpression::UnanchoredWildcardConversion),
                                QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(text);
    // The pattern is converted unanchored, so the match must start at 0 and cover the whole name.
    // "*.example.com" matches "a.example.com" but not "a.example.com.net".
    return m.hasMatch() && m.capturedStart() == 0 && m.capturedLength() == text.size();
}
} // namespace

bool ProxyBypassMatches(const QString& bypassList, const QString& server)
{
    for (const QString& entry : bypassList.split(QRegularExpression(QStringLiteral("[;,\\s]+")), Qt::SkipEmptyParts)) {
        if (entry.compare(QLatin1String("<local>"), Qt::CaseInsensitive) == 0) {
            // Names with no dot and no colon count as local; the colon check keeps IPv6 literals
            // out.
            if (!server.contains(QLatin1Char('.')) && !server.contains(QLatin1Char(':')))
                return true;
            continue;
        }
        if (WildcardMatch(entry, server))
            return true;
    }
    return false;
}

bool NoProxyMatches(const QString& noProxy, const QString& server)
{
    const QString host = server.toLower();
    for (QString entry : noProxy.split(QRegularExpression(QStringLiteral("[,\\s]+")), Qt::SkipEmptyParts)) {
        entry = entry.toLower();
        if (entry == QLatin1String("*"))
            return true;
        const qsizetype colon = entry.lastIndexOf(QLatin1Char(':'));
        // A single colon, with no "]" in the entry, marks a port and is cut off, so
        // "example.com:8080" compares as "example.com". An entry with several colons is kept
        // whole.
        if (colon > 0 && !entry.contains(QLatin1Char(']')) && entry.count(QLatin1Char(':')) == 1)
            entry.truncate(colon);
        while (entry.startsWith(QLatin1Char('.')))
            entry.remove(0, 1);
        if (entry.isEmpty())
            continue;
        if (host == entry || host.endsWith(QLatin1Char('.') + entry))
            return true;
    }
    return false;
}

THttpProxyChoice ChooseHttpProxy(const QString& proxyServer, const QString& proxyBypass, const QString& server,
                                 const QByteArray& envHttpProxy, const QByteArray& envNoProxy)
{
    THttpProxyChoice c;
    // A bypass of "*" wins over everything, including the environment.
    if (proxyBypass.trimmed() == QLatin1String("*"))
        return c;
    if (!proxyServer.trimmed().isEmpty() || !proxyBypass.trimmed().isEmpty()) {
        // A bypass list with no proxy server means direct for every name.
        if (proxyServer.trimmed().isEmpty() || ProxyBypassMatches(proxyBypass, server))
            return c;
        c.ViaProxy = true;
        c.Valid = ParseProxy(proxyServer, &c.Host, &c.Port);
        return c;
    }
    const QString env = QString::fromLocal8Bit(envHttpProxy).trimmed();
    // An empty http_proxy, or a server that matches no_proxy, means direct.
    if (env.isEmpty() || NoProxyMatches(QString::fromLocal8Bit(envNoProxy), server))
        return c;
    c.ViaProxy = true;
    c.Valid = ParseProxy(env, &c.Host, &c.Port);
    return c;
}
