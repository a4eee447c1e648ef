#pragma once
// Pointer files: files of a domain's pointer types (documents search engines do not index)
// are represented by a small HTML page in the domain's pointer folder, one folder per type.
#include "platform/StringList.h"

#include <QString>
#include <QStringList>

// The extension without its dot; empty when there is none.
QString GetExt(const QString& path);
// True when the path's extension names a pointer type of `pointerPaths` (lines
// "type=http path"), compared without regard to case.
bool IsPointerFileType(const QString& path, const TStringList& pointerPaths);
// The pointer type the configured list spells for the path's extension (the list's own
// spelling, which names the type's folder); empty when it is not a pointer file.
QString PointerTypeOf(const QString& path, const TStringList& pointerPaths);
// The name of the folder that directly holds the file; empty when there is no folder part.
QString GetPointerFileType(const QString& path);
// The domain's pointer folder: program home + "P." + site + "/".
QString PointerFolderFor(const QString& programDir, const QString& site);
// Where the pointer page of `path` (of pointer type `type`) lives.
QString PointerPagePath(const QString& pointerFolder, const QString& type, const QString& path);
// The ten lines a new pointer page starts with.
QStringList PointerSkeleton();
// The skeleton as the bytes of a new page (CR LF line breaks).
QByteArray PointerSkeletonBytes();

// One configured pointer type, as read from the domain's rows.
struct TPointerType {
    QString FileType;
    QString BodyTextTag;
    QString HTTPPath;
};
// The open dialog's filter for a domain's pointer types (in row order).
QString FileDialogFilter(const QList<TPointerType>& types);
// Fills the name=value lists type=body tag and type=http path from the rows (values trimmed).
void FillPointerLists(const QList<TPointerType>& types, TStringList& pointerPaths, TStringList& pointerBodyTags);
