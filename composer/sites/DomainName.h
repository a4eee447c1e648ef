#pragma once
// Checks a domain name before anything is created for it. The name becomes a folder name in
// the program home and a key in every table, so it must be a plain, short, printable name.
#include <QString>

constexpr int MaxDomainNameLength = 50;

// The trimmed name's problem as the message shown to the user, or an empty text when the
// name is fine.
QString DomainNameError(const QString& name);

// A stored domain name (read back from the database, which other programs may have written)
// about to become a folder name: the problem as the message shown, or an empty text when the
// name stays inside its folder (no separators, no "." or "..", no control characters).
QString DomainFolderError(const QString& name);
