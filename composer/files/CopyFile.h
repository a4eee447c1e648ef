#pragma once
// File copies for backups and restores. A copy never leaves a half-written destination:
// it is written beside the destination and renamed over it once complete.
#include "platform/Exception.h"
#include "platform/FileErrors.h"

#include <QString>

// Copies `source` to `destination` (a folder destination receives the source's file name).
// Refuses to copy a file onto itself. Throws EFOpenError ("Cannot open file <source>"),
// EFCreateError ("Cannot create file <destination>") or EInOutError on a read/write error;
// on any failure the destination is as it was. Returns the destination path written.
QString CopyFileTo(const QString& source, const QString& destination);

// True when every given permission bit is set on the file; false when it cannot be read.
bool HasFileAttr(const QString& path, unsigned permissions);
