#pragma once
// The toolkit's own settings in brevin.ini (key "Wexa/BrevinToolkit"): the host looked up
// when the window opens and the whois servers offered. Missing values are written with
// their defaults when read, so users find them in the file and can change them.
// Every server text may carry a port ("host:port").
#include <QString>
#include <QStringList>

namespace ToolkitSettings {
// "LookupHost", default "localhost" (never an outside name).
QString LookupHost();
// "WhoisServer1" .. "WhoisServer4".
QStringList WhoisServers();
}

// "host" or "host:port" split into its parts; the default port when none is given. A text
// whose part after the last ':' is not a port number 1-65535 stays whole as the host.
struct THostPort {
    QString Host;
    quint16 Port = 0;
};
THostPort SplitHostPort(const QString& text, quint16 defaultPort);
