#pragma once
// Where the General FTP page puts a downloaded entry. The names come from the server's
// listing, so they are not trusted: only the entry's last path component is used, names that
// cannot be a plain file name are refused, and the result must lie inside the folder (a
// link already in the folder may not lead out of it).
#include <QString>

// The default folder: "download" in the program home (created by EnsureDownloadFolder).
QString DefaultDownloadFolder(const QString& programHome);
// Creates the folder when missing. Throws EInOutError when that fails.
void EnsureDownloadFolder(const QString& folder);

// The local name of a listed entry: the part after the last "/". Empty when the entry gives
// no acceptable name, with `refusal` saying why ("the name is empty", ...).
QString LocalNameOfEntry(const QString& entry, QString* refusal = nullptr);

// folder + "/" + the entry's local name, checked to lie inside the folder. Empty when the
// entry is refused, with `refusal` saying why.
QString DownloadTarget(const QString& folder, const QString& entry, QString* refusal = nullptr);
