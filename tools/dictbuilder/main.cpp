// dictbuilder <output.dct> <word list> [<fallback word list>]
// Builds a spelling dictionary from a UTF-8 word list (one word a line). When the first
// list does not exist, the fallback list is used instead.
#include "platform/Exception.h"
#include "spell/DCTBuilder.h"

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
        const int words = DctBuilder::BuildFile(list, out, tag);
        std::printf("dictbuilder: %d words from %s\n", words, qPrintable(list));
        return 0;
    } catch (const Exception& e) {
        std::fprintf(stderr, "dictbuilder: %s\n", qPrintable(e.Message()));
        return 1;
    }
}
