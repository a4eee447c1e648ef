// Addresses in rich text: what is detected, what may be opened, and a click on a detected
// address (press and release both on it) opening it through the services.
#include "controls/richedit/CustomRichEdit.h"
#include "controls/richedit/RichEditLinks.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/WidgetEvents.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextLayout>
#include <QUrl>
#include <gtest/gtest.h>

TEST(RichEditLinks, Detection)
{
    // Each expected link is a {start, length} span in the text. Surrounding brackets and trailing
    // periods or commas are left out. A bare scheme and colon-separated numbers ("3:4", "note:")
    // are not links.
    struct Case { const char* Text; QList<TdaLinkSpan> Links; };
    const Case cases[] = {
        {"see http://example.com/a?b=1 now", {{4, 24}}},
        {"(https://example.com).", {{1, 19}}},
        {"www.example.org, ftp://host/file.txt", {{0, 15}, {17, 19}}},
        {"mail mailto:joe@example.com.", {{5, 22}}},
        {"file:///bin/sh", {{0, 14}}},
        {"ratio 3:4 and note: this", {}},
        {"http:", {}},
        {"no address here", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindLinks(QString::fromUtf8(c.Text)), c.Links) << c.Text;
}

TEST(RichEditLinks, OnlyWebAndMailAddressesOpen)
{
    struct Case { const char* Link; const char* Url; };
    const Case cases[] = {
        {"http://example.com/x", "http://example.com/x"},
        {"HTTPS://example.com", "https://example.com"},
        {"ftp://files.example.com/a", "ftp://files.example.com/a"},
        {"mailto:joe@example.com", "mailto:joe@example.com"},
        {"www.example.com", "http://www.example.com"},
        {"file:///bin/sh", ""},
        {"news:comp.lang", ""},
        {"telnet://host", ""},
        {"javascript:alert(1)", ""},
        {"http://", ""},
        {"mailto:", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OpenableURL(QString::fromUtf8(c.Link)).toString(), QString::fromUtf8(c.Url)) << c.Link;
}

namespace {
class RichLinkTest : public ::testing::Test {
protected:
    TScriptedScope Scripted;
    widgettest::TForm Form;
    TdaCustomRichEdit* Edit = Form.Add(new TdaCustomRichEdit);
    void SetUp() override
    {
        Form.form.resize(600, 200);
        Form.Show();
        // Detection is switched on after the form is shown, and every test in this fixture starts
        // with it on.
        Edit->SetAutoURLDetect(true);
    }
    // The viewport point in the middle of character `pos` of the first paragraph.
    QPoint At(int pos)
    {
        // Points are in viewport coordinates, and the edit is not scrolled, so block positions
        // serve as they are. The x value is the midpoint between the cursor positions of pos and
        // pos + 1, so the point falls on that character and not on a boundary.
        const QTextBlock b = Edit->document()->firstBlock();
        const QTextLine line = b.layout()->lineForTextPosition(pos);
        const qreal x = (line.cursorToX(pos) + line.cursorToX(pos + 1)) / 2;
        const QPointF blockPos = Edit->document()->documentLayout()->blockBoundingRect(b).topLeft();
        return QPoint(int(blockPos.x() + x), int(blockPos.y() + line.y() + line.height() / 2));
    }
    void Press(QPoint p, Qt::MouseButton b = Qt::LeftButton)
    {
        QMouseEvent e(QEvent::MouseButtonPress, p, Edit->viewport()->mapToGlobal(p), b, b, Qt::NoModifier);
        QApplication::sendEvent(Edit->viewport(), &e);
    }
    void Release(QPoint p, Qt::MouseButton b = Qt::LeftButton)
    {
        // On release no buttons are still held, so the buttons argument is NoButton.
        QMouseEvent e(QEvent::MouseButtonRelease, p, Edit->viewport()->mapToGlobal(p), b, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(Edit->viewport(), &e);
    }
};
}  // namespace

TEST_F(RichLinkTest, PressAndReleaseOnTheLinkOpenIt)
{
    Edit->setPlainText(QStringLiteral("go to http://example.com/page today"));
    EXPECT_EQ(Edit->LinkAt(At(10)), "http://example.com/page");
    EXPECT_EQ(Edit->LinkAt(At(2)), "");
    struct Case { int PressAt, ReleaseAt; Qt::MouseButton Button; bool Opens; };
    const Case cases[] = {
        {8, 20, Qt::LeftButton, true},    // both on the link
        {2, 10, Qt::LeftButton, false},   // pressed beside it
        {10, 2, Qt::LeftButton, false},   // released beside it
        {10, 10, Qt::RightButton, false}, // not the left button
    };
    for (const Case& c : cases) {
        Scripted.S.OpenedURLs.clear();
        Press(At(c.PressAt), c.Button);
        Release(At(c.ReleaseAt), c.Button);
        EXPECT_EQ(Scripted.S.OpenedURLs.size(), c.Opens ? 1 : 0) << c.PressAt << " " << c.ReleaseAt;
        if (c.Opens && !Scripted.S.OpenedURLs.isEmpty()) {
            EXPECT_EQ(Scripted.S.OpenedURLs[0], QUrl(QStringLiteral("http://example.com/page")));
        }
    }
    // A wait cursor shown while a URL opens must be removed again, leaving the depth balanced.
    EXPECT_EQ(Scripted.S.WaitCursorDepth, 0);
}

TEST_F(RichLinkTest, OnURLOpenDecidesFirst)
{
    Edit->setPlainText(QStringLiteral("file:///bin/sh and https://example.com"));
    QStringList seen;
    bool allow = true;
    // The handler hears about every detected link before anything opens, and useDefault decides
    // whether the default opener runs.
    Edit->OnURLOpen = [&](TdaCustomRichEdit*, const QString& url, bool& useDefault) {
        seen << url;
        useDefault = allow;
    };
    // A file address is offered to the handler but never opened.
    Press(At(3));
    Release(At(5));
    EXPECT_EQ(seen, QStringList({"file:///bin/sh"}));
    EXPECT_TRUE(Scripted.S.OpenedURLs.isEmpty());
    // The handler may keep a web address from opening.
    allow = false;
    // Position 25 is inside the https address, which starts at 19.
    Press(At(25));
    Release(At(25));
    EXPECT_EQ(seen.size(), 2);
    EXPECT_TRUE(Scripted.S.OpenedURLs.isEmpty());
    allow = true;
    Press(At(25));
    Release(At(25));
    EXPECT_EQ(Scripted.S.OpenedURLs, QList<QUrl>({QUrl(QStringLiteral("https://example.com"))}));
}

TEST_F(RichLinkTest, DetectionOffMeansPlainText)
{
    Edit->setPlainText(QStringLiteral("http://example.com"));
    Edit->SetAutoURLDetect(false);
    EXPECT_EQ(Edit->LinkAt(At(3)), "");
    Press(At(3));
    Release(At(3));
    EXPECT_TRUE(Scripted.S.OpenedURLs.isEmpty());
    // The detection only shows: the text's own formats are untouched.
    Edit->SetAutoURLDetect(true);
    QTextCursor c(Edit->document());
    c.setPosition(3);
    EXPECT_FALSE(c.charFormat().fontUnderline());
    EXPECT_TRUE(Edit->document()->firstBlock().layout()->formats().size() > 0) << "shown underlined";
}
