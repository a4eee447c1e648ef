#pragma once
// The wording of the internet-library status notifications: a notification code (and, for
// code 200, the state value it carries) gives the description the status event shows.
// Where the notification carries a text (a host name, an address, a new location) it
// follows after a blank.
#include <QString>
#include <optional>

// The description, or nothing for the codes that fire no event (60 and 70).
std::optional<QString> TickStatusText(int code, const QString& info = {}, int state = 0);

// The status codes our HTTP layer reports.
enum : int {
    ickStatusResolving = 10,
    ickStatusResolved = 11,
    ickStatusConnecting = 20,
    ickStatusConnected = 21,
    ickStatusSending = 30,
    ickStatusSent = 31,
    ickStatusReceiving = 40,
    ickStatusReceived = 41,
    ickStatusClosing = 50,
    ickStatusClosed = 51,
    ickStatusRedirect = 110,
    ickStatusIntermediate = 120,
};
