// keyword_rank FILE: ranks the words of a page's body as the keyword generator does and
// prints the top 25 (count, word, percentage). A whole process, timed against the shell
// pipeline by bench/compare.sh.
#include "bench/keyword/RankFile.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: keyword_rank FILE\n");
        return 2;
    }
    const TStringList noise(QStringList{"the", "a", "and", "of", "to"});
    for (const auto& row : RankFile(QString::fromLocal8Bit(argv[1]), noise).Rows)
        std::printf("%7d %s %s\n", row.Count, row.Word.toUtf8().constData(), row.Percent.toUtf8().constData());
    return 0;
}
