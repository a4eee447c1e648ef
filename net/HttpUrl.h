#pragma once
// Addresses of the two HTTP clients, without sockets.
//
// SkParseURL is the socket client's own splitter: a plain left-to-right reading of the text
// (scheme before the first ":", server after "//", port digits, the rest as path).
// IckCrackURL splits an address the way the internet-library client needs it: parts decoded
// (escaped characters become plain), the query and fragment appended to the path.
// EncodeRequestPath writes a path into a request line: everything a request line cannot
// carry is percent-encoded and a fragment is never sent.
#include <QByteArray>
#include <QString>

struct TSkURLParts {
    QString Scheme = QStringLiteral("http");
    QString Server;
    quint16 Port = 80;
    QString Path = QStringLiteral("/");
};

// The socket client's reading of URL (scheme and server cut to 255 characters each).
TSkURLParts SkParseURL(const QString& url);

enum TickSchemeKind { ickSchemeUnknown = 0, ickSchemeHttp = 1, ickSchemeHttps = 2, ickSchemeOther = 3 };

struct TickURLParts {
    // 0, or the library code of the failure: 12006 no (or an unknown form of) scheme,
    // 12005 an address that cannot be read.
    int Error = 0;
    TickSchemeKind SchemeKind = ickSchemeHttp;
    QString Scheme;
    QString Server;
    // The decoded path followed by "?" query and "#" fragment when present.
    QString Path;
    int Port = 80;
    // The same path as it goes on the wire: encoded as given, query kept, no fragment.
    QByteArray WirePath;
};

TickURLParts IckCrackURL(const QString& url);

// The path for a request line: characters that are not allowed there are percent-encoded
// (an existing "%XX" escape stays), a fragment is dropped and an empty path becomes "/".
QByteArray EncodeRequestPath(const QString& path);

// The text "host" or "host:port" (port given when it is not 80), as the Host line and a
// proxy's request line name a server.
QByteArray HostAndPort(const QString& server, int port);
