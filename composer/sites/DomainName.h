#pragma once
// Checks a domain name before anything is created for it. The name becomes a folder name in
// the program home and a key in every table, so it must be a plain, short, printable name.
#include <QString>
#include <functional>

constexpr int MaxDomainNameLength = 50;

// The trimmed name's problem as the message shown to the user, or an empty text when the
// name is fine.
QString DomainNameError(const QString& name);

// A stored domain name (read back from the database, which other programs may have written)
// about to become a folder name: the problem as the message shown, or an empty text when the
// name stays inside its folder (no separators, no "." or "..", no control characters).
QString DomainFolderError(const QString& name);

// Each domain has two folders in the program home: its backups under its name and its
// pointer pages under "P." + its name. A domain called "P.x" would back up into the pointer
// folder of a domain "x". The message that refuses `name` when it would share a folder with
// a domain for which `isDomain` answers true, or an empty text. A new domain (`adding`) may
// not begin with "P." at all.
QString DomainFolderClash(const QString& name, bool adding, const std::function<bool(const QString&)>& isDomain);
