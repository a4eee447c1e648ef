#pragma once
// The remembered logon values of the publishing pages: "User Name", "Dir Name" and "Host"
// under "Pellucor/Webmoor" in brevin.ini, a key shared with a separate publishing product.
//
// Reading fills the publisher's box only when its value exists, and the General FTP page's
// box always (a missing value reads as empty). Closing writes the publisher's boxes, each
// only into a value that exists already. On first start (no such key yet) the three values
// are created empty, so what the user types is kept from the first close on.
#include <QPointer>
#include <QString>
#include <optional>

class QLineEdit;

struct TLogonValues {
    std::optional<QString> UserName;   // absent: the value does not exist (reading) or is
    std::optional<QString> DirName;    // not to be written (writing)
    std::optional<QString> Host;
};

namespace LogonSettings {
TLogonValues Read();
// Writes each given value whose name exists in the key; never creates one. Throws
// EInOutError when the file cannot be written.
void Write(const TLogonValues& values);
}

// The boxes the values go into, registered by the pages that own them (null until then).
struct TLogonBoxes {
    QPointer<QLineEdit> Edit1;         // publisher: user
    QPointer<QLineEdit> Edit4;         // publisher: remote path
    QPointer<QLineEdit> Edit3;         // publisher: host
    QPointer<QLineEdit> tUser;         // General FTP: user
    QPointer<QLineEdit> eRemotePath;   // General FTP: remote path
    QPointer<QLineEdit> Edit9;         // General FTP: host

    void Fill(const TLogonValues& values) const;
    // The publisher's boxes that exist.
    TLogonValues Values() const;
};
