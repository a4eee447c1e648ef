/*
 * Refreshes the home copies of a dictionary and its names file from the program's resources,
 * acting only when the dictionary lives in the program home. RenewOne writes the resource whole
 * through TAtomicFile when the home copy is missing, or when both headers carry the signature and
 * the shipped first byte is greater. Errors thrown while writing are caught and only warned about.
 */
#include "spell/ShippedDictionary.h"

#include "platform/AtomicFile.h"
#include "platform/ProgramHome.h"
#include "spell/DCTFormat.h"
#include "spell/NamesDictionary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>

namespace {
QByteArray Header(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    // A file shorter than the header gives fewer bytes, which OurSignature then rejects.
    return f.read(Dct::HeaderSize);
}

bool OurSignature(const QByteArray& header) {
    return header.size() == Dct::HeaderSize &&
           std::memcmp(header.constData() + Dct::SignatureOffset, Dct::Signature, Dct::SignatureSize) == 0;
}

// Copies the shipped `name` over the home's copy when that is missing or an older build.
bool RenewOne(const QString& name) {
    const QString shipped = QStringLiteral(":/seed/") + name;
    const QString target = ProgramHome::Path() + name;
    if (!QFile::exists(shipped)) return false;
    if (QFileInfo::exists(target)) {
        const QByteArray mine = Header(target), ours = Header(shipped);
        // A home copy is kept if either header lacks the signature or the home's first header byte
        // is not below the shipped one's.
        if (!OurSignature(mine) || !OurSignature(ours) || mine[0] >= ours[0]) return false;
    }
    QFile in(shipped);
    if (!in.open(QIODevice::ReadOnly)) return false;
    TAtomicFile::WriteWhole(target, in.readAll());
    return true;
}
}

namespace ShippedDictionary {
int Renew(const QString& path) {
    const QFileInfo info(path);
    // cleanPath makes differences such as a trailing slash irrelevant when comparing folders.
    if (QDir::cleanPath(info.absolutePath()) != QDir::cleanPath(ProgramHome::Path())) return 0;
    int written = 0;
    try {
        // Each true result adds 1, so the return value counts the files written.
        written += RenewOne(info.fileName());
        written += RenewOne(NamesDictionaryPath(info.fileName()));
    } catch (const std::exception& e) {
        qWarning("The shipped dictionary could not be copied into the program folder: %s", e.what());
    }
    return written;
}
}
