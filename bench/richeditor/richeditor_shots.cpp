// Renders the rich-text editor window to PNG over a formatted document: toolbar, format bar,
// ruler with its markers, editing area and status bar; then the same with the colour menu
// open under its button; richeditor_shots <folder>.
#include "controls/PanelStatusBar.h"
#include "controls/richedit/CustomRichEdit.h"
#include "controls/richeditor/EditorButton.h"
#include "controls/richeditor/RichEditForm.h"
#include "platform/ProgramHome.h"

#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <cstdio>

namespace {

const char* const kFormatted =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}{\\f2\\fmodern Courier New;}}"
    "{\\colortbl;\\red192\\green0\\blue0;\\red0\\green0\\blue128;\\red0\\green128\\blue0;}"
    "\\pard\\qc\\sa120\\f1\\fs32\\b Site notes for example.org\\b0\\par "
    "\\pard\\sa60\\f0\\fs20 Plain, \\b bold\\b0 , \\i italic\\i0 , \\ul underlined\\ulnone , "
    "\\cf1 red\\cf0 , \\cf2 navy\\cf0  and \\cf3\\fs28 large green\\cf0\\fs20  text.\\par "
    "\\pard\\li720\\ri1440\\fi360\\sa60 An indented paragraph: its first line starts at three quarters of an "
    "inch, the following lines at half an inch, and an inch stays free on the right, as the ruler's markers "
    "show.\\par "
    "\\pard\\f0{\\*\\pn\\pnlvlblt}\\fi-720\\li720 First bullet: check the META description\\par "
    "Second bullet: refresh the keywords\\par "
    "\\pard\\qr\\i Right-aligned closing line\\i0\\par}";

// Lets the event loop handle what the previous step queued. It is called after every change that
// must be painted before a grab.
void Settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv)
{
    // The offscreen platform is used unless the caller chose one. It must be set before
    // QApplication is built, because the platform is picked then.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QTemporaryDir home;
    ProgramHome::SetPath(home.path());

    TdaCustomRichEdit control;
    control.SetRichText(QByteArray(kFormatted));
    // The form is built over control. Both are on the stack and declared in this order, so form is
    // destroyed first.
    TdaRichEditForm form(&control);
    form.resize(602, 428);
    form.show();
    Settle();
    // The cursor in the indented paragraph, so the ruler shows its indents.
    QTextCursor c(form.RichEdit1()->document()->findBlockByNumber(2));
    c.movePosition(QTextCursor::NextWord);
    form.RichEdit1()->setTextCursor(c);
    // Called after the cursor is moved by hand, so the bars and ruler show the new position in the
    // picture.
    form.UpdateControls();
    form.StatusBar()->SetPanel(0, QStringLiteral("Makes the selection bold (toggle)"));
    Settle();
    QImage window = form.grab().toImage();
    window.save(out + QStringLiteral("/richeditor_window.png"));
    std::printf("%s\n", qPrintable(out + QStringLiteral("/richeditor_window.png")));

    // The colour menu under its button, drawn into the window's picture.
    TdaEditorButton* colour = form.Button(QStringLiteral("SpeedButton1"));
    // The menu opens one pixel left of the button's bottom-left corner. It is a separate top-level
    // window, so form.grab() does not include it.
    form.PopupMenu1()->popup(colour->mapToGlobal(QPoint(-1, colour->height())));
    Settle();
    const QPixmap menu = form.PopupMenu1()->grab();
    // The same point in the form's coordinates tells where to draw the menu's picture over the
    // window's.
    const QPoint at = colour->mapTo(&form, QPoint(-1, colour->height()));
    // The canvas grows when the menu runs past the window. For a 602-high window and a menu 150
    // high at y 500, the canvas is 650 high. The white fill covers any part neither picture
    // reaches.
    QImage withMenu(std::max(window.width(), at.x() + menu.width()), std::max(window.height(), at.y() + menu.height()),
                    QImage::Format_ARGB32);
    withMenu.fill(Qt::white);
    {
        QPainter p(&withMenu);
        p.drawImage(0, 0, window);
        p.drawPixmap(at, menu);
    }
    // The menu is hidden before the form is closed.
    form.PopupMenu1()->hide();
    withMenu.save(out + QStringLiteral("/richeditor_colour_menu.png"));
    std::printf("%s\n", qPrintable(out + QStringLiteral("/richeditor_colour_menu.png")));
    form.Exit1Click();
    return 0;
}
