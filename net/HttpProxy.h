#pragma once
// Which way a request of the internet-library HTTP client goes: directly or through a
// forward proxy. ProxyBypass "*" always means direct. Otherwise a ProxyServer "host:port"
// is used unless the server matches an entry of ProxyBypass (";"-separated host patterns
// with "*" wildcards; "<local>" matches names without a dot). With both empty, the system's
// preconfigured access applies: the environment's http_proxy and no_proxy.
#include <QByteArray>
#include <QString>

struct THttpProxyChoice {
    bool ViaProxy = false;
    QString Host;
    int Port = 80;
    // False when the proxy text names no usable host and port.
    bool Valid = true;
};

THttpProxyChoice ChooseHttpProxy(const QString& proxyServer, const QString& proxyBypass, const QString& server,
                                 const QByteArray& envHttpProxy, const QByteArray& envNoProxy);

// True when server matches one of the patterns of a ProxyBypass list.
bool ProxyBypassMatches(const QString& bypassList, const QString& server);
// True when server matches the environment's no_proxy list.
bool NoProxyMatches(const QString& noProxy, const QString& server);
