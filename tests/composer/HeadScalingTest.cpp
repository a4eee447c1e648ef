// Shaping time grows linearly with the head: a head of thousands of comments and scripts
// sharing one line with tags (generated pages) once took time growing with its square.
#include "tests/composer/HeadTestSupport.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {

qint64 ShapeNanoseconds(int elements)
{
    QByteArray head;
    for (int i = 0; i < elements; ++i)
        head += "<meta name=\"y-" + QByteArray::number(i) + "\" content=\"v\"><!-- c --><script>var a;</script>";
    const QByteArray page = "<html><head><title>t</title>" + head + "</head><body>b</body></html>";
    qint64 best = -1;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer timer;
        timer.start();
        HeadTest::ShapePage(page);
        const qint64 ns = timer.nsecsElapsed();
        if (best < 0 || ns < best) best = ns;
    }
    return best;
}

TEST(HeadShaping, ManyCommentsAndScriptsOnOneLineScaleLinearly)
{
    const qint64 small = ShapeNanoseconds(1000);
    const qint64 large = ShapeNanoseconds(4000);
    // Four times the head: about four times the time when linear, sixteen when quadratic.
    RecordProperty("ratio", QByteArray::number(double(large) / double(small), 'f', 2).constData());
    EXPECT_LT(double(large) / double(small), 9.0) << small << " ns, " << large << " ns";
}

}
