// dictbuilder <output.dct> <word list> [<fallback word list>]
// Builds a spelling dictionary and its names dictionary (beside it, "-names" added to its
// name) from a UTF-8 word list (one word a line), and prints how many entries went where.
// When the first list does not exist, the fallback list is used instead.
#include "platform/Exception.h"
#include "spell/DCTBuilder.h"
#include "spell/DCTWordRules.h"
#include "spell/NamesDictionary.h"

#include <QFileInfo>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: dictbuilder <output.dct> <word list> [<fallback word list>]\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QString list = QString::fromLocal8Bit(argv[2]);
    QByteArray tag = "system word list";
    if (!QFileInfo::exists(list) && argc > 3) {
        list = QString::fromLocal8Bit(argv[3]);
        tag = "project word list";
    }
    try {
        const DctBuilder::TWordLists lists = DctBuilder::BuildFiles(list, out, tag);
        std::printf("dictbuilder: %s: %d words in %s, %d names in %s\n", qPrintable(list), int(lists.Words.size()),
                    qPrintable(QFileInfo(out).fileName()), int(lists.Names.size()),
                    qPrintable(QFileInfo(NamesDictionaryPath(out)).fileName()));
        for (const QString& line : lists.Report()) std::printf("dictbuilder: %s\n", qPrintable(line));
        return 0;
    } catch (const Exception& e) {
        std::fprintf(stderr, "dictbuilder: %s\n", qPrintable(e.Message()));
        return 1;
    }
}
