/*
 * Reads the toolkit's settings through TRegistry under one key, writing each missing value with
 * its default the first time it is read. It also splits a "host:port" server text into its host
 * and port.
 */
#include "toolkit/ToolkitSettings.h"
#include "platform/Settings.h"

namespace {
const QString kKey = QStringLiteral("Wexa/BrevinToolkit");

// An existing value is returned as stored, even when it is empty. Only a missing value is seeded
// with the fallback.
QString ReadOrSeed(TRegistry& reg, const QString& name, const QString& fallback)
{
    if (reg.ValueExists(name))
        return reg.ReadString(name);
    reg.WriteString(name, fallback);
    return fallback;
}
}

namespace ToolkitSettings {

QString LookupHost()
{
    TRegistry reg;
    reg.OpenKey(kKey, true);
    // Trimming applies only to the answer; the stored text keeps its spaces.
    return ReadOrSeed(reg, QStringLiteral("LookupHost"), QStringLiteral("localhost")).trimmed();
}

QStringList WhoisServers()
{
    static const char* const defaults[] = {"whois.iana.org", "whois.verisign-grs.com", "whois.arin.net",
                                           "whois.ripe.net"};
    TRegistry reg;
    reg.OpenKey(kKey, true);
    QStringList servers;
    // Exactly four entries are read, named WhoisServer1 to WhoisServer4, so the list always has
    // four items.
    for (int i = 0; i < 4; ++i)
        servers << ReadOrSeed(reg, QStringLiteral("WhoisServer%1").arg(i + 1), QString::fromLatin1(defaults[i])).trimmed();
    return servers;
}

}

THostPort SplitHostPort(const QString& text, quint16 defaultPort)
{
    const QString t = text.trimmed();
    const int colon = t.lastIndexOf(QLatin1Char(':'));
    // A port is split off only when the text has exactly one colon and something before it. So
    // "::1" and ":43" stay whole as the host.
    if (colon > 0 && t.indexOf(QLatin1Char(':')) == colon) {
        bool ok = false;
        const uint port = t.mid(colon + 1).toUInt(&ok);
        // For example, "whois.arin.net:4321" gives host "whois.arin.net" and port 4321. "host:0",
        // "host:70000" and "host:+43" all fall through, so the whole text becomes the host with
        // the default port.
        if (ok && port >= 1 && port <= 65535 && !t.mid(colon + 1).startsWith(QLatin1Char('+')))
            return {t.left(colon), quint16(port)};
    }
    return {t, defaultPort};
}
