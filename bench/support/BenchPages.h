#pragma once
// The input pages of a benchmark: the HTML files under a folder given as `--pages=DIR`
// (default /usr/share/doc), sorted by path so every run sees them in the same order.
// Call TakePagesArgument before benchmark::Initialize so the flag is not taken for one of
// Google Benchmark's.
#include <QByteArray>
#include <QDirIterator>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstring>

namespace BenchPages {

inline QString& Folder()
{
    static QString folder = QStringLiteral("/usr/share/doc");
    return folder;
}

// Removes `--pages=DIR` from the arguments and keeps DIR.
inline void TakePagesArgument(int& argc, char** argv)
{
    int out = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--pages=", 8) == 0)
            Folder() = QString::fromLocal8Bit(argv[i] + 8);
        else
            argv[out++] = argv[i];
    }
    argc = out;
    argv[argc] = nullptr;
}

struct TPage {
    QString Path;
    QByteArray Bytes;
};

// Every *.html and *.htm file below the folder (at most `maxSize` bytes each, 0: any size).
inline QList<TPage> Load(qint64 maxSize = 0)
{
    QStringList paths;
    QDirIterator it(Folder(), {QStringLiteral("*.html"), QStringLiteral("*.htm")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        paths << it.next();
    paths.sort();
    QList<TPage> pages;
    for (const QString& path : paths) {
        QFile f(path);
        if ((maxSize == 0 || f.size() <= maxSize) && f.open(QIODevice::ReadOnly))
            pages.append({path, f.readAll()});
    }
    return pages;
}

}
