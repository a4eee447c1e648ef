/*
 * Detects addresses in paragraph text, underlines them through a syntax highlighter, and opens the
 * one clicked. The highlighter, LinkAt and the mouse handlers all rescan a block with FindLinks,
 * so what is underlined is what can be clicked. A click counts only when the left button goes down
 * and up on the same link text, and the handler or OpenableURL can still refuse it.
 */
#include "controls/richedit/RichEditLinks.h"

#include "controls/richedit/CustomRichEdit.h"
#include "platform/Services.h"

#include <QAbstractTextDocumentLayout>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QUrl>

namespace {
const QRegularExpression& LinkPattern()
{
    static const QRegularExpression re(
        QStringLiteral("(?:\\b[A-Za-z][A-Za-z0-9+.-]{1,15}:(?://)?|\\bwww\\.)[^\\s<>\"{}|\\\\^`]+"),
        QRegularExpression::UseUnicodePropertiesOption);
    return re;
}

// Schemes the detection knows; other "word:" texts are no addresses.
bool KnownScheme(const QString& Match)
{
    static const QStringList schemes{"http:", "https:", "ftp:", "file:", "mailto:", "news:", "nntp:", "telnet:",
                                     "gopher:", "wais:", "prospero:", "notes:", "www."};
    for (const QString& s : schemes)
        if (Match.startsWith(s, Qt::CaseInsensitive))
            return true;
    return false;
}
}  // namespace

QList<TdaLinkSpan> FindLinks(const QString& Text)
{
    QList<TdaLinkSpan> links;
    auto it = LinkPattern().globalMatch(Text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        QString s = m.captured(0);
        if (!KnownScheme(s))
            continue;
        // Trailing punctuation is cut, so a sentence's final period or closing bracket stays
        // outside the link; the span keeps the match's start.
        while (!s.isEmpty() && QStringLiteral(".,;:!?)]'").contains(s.back()))
            s.chop(1);
        const int minimum = s.startsWith(QLatin1String("www."), Qt::CaseInsensitive) ? 5 : int(s.indexOf(':')) + 2;
        if (s.size() < minimum)
            continue;
        links.append({int(m.capturedStart(0)), int(s.size())});
    }
    return links;
}

QUrl OpenableURL(const QString& Link)
{
    QString text = Link.trimmed();
    if (text.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        text.prepend(QStringLiteral("http://"));
    // Strict parsing rejects malformed text. Only http, https and ftp with a host, or mailto with
    // a path, come back.
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid())
        return {};
    const QString scheme = url.scheme().toLower();
    const bool web = scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
                     scheme == QLatin1String("ftp");
    if (web && !url.host().isEmpty())
        return url;
    if (scheme == QLatin1String("mailto") && !url.path().isEmpty())
        return url;
    return {};
}

TdaLinkHighlighter::TdaLinkHighlighter(QTextDocument* Document) : QSyntaxHighlighter(Document) {}

void TdaLinkHighlighter::highlightBlock(const QString& Text)
{
    for (const TdaLinkSpan& l : FindLinks(Text)) {
        // Starts from the format already at the link's start and adds underline and blue, applying
        // the result over the whole span.
        QTextCharFormat f = format(l.Start);
        f.setFontUnderline(true);
        f.setForeground(QColor(0, 0, 255));
        setFormat(l.Start, l.Length, f);
    }
}

// ---- the control's links ------------------------------------------------------------------------

void TdaCustomRichEdit::SetAutoURLDetect(bool v)
{
    if (v == FAutoURLDetect)
        return;
    FAutoURLDetect = v;
    // Deleting a null highlighter does nothing. Turning detection off restores the I-beam, because
    // mouseMoveEvent stops updating the cursor then.
    delete FLinkHighlighter;
    FLinkHighlighter = v ? new TdaLinkHighlighter(document()) : nullptr;
    if (FLinkHighlighter)
        FLinkHighlighter->rehighlight();
    if (!v)
        viewport()->setCursor(Qt::IBeamCursor);
}

QString TdaCustomRichEdit::LinkAt(const QPoint& ViewportPos) const
{
    if (!FAutoURLDetect)
        return {};
    // hitTest works in document coordinates, so the scroll offsets are added. ExactHit gives -1
    // off the text, so blank space beside a line is never a link.
    const QPointF docPos(ViewportPos.x() + horizontalScrollBar()->value(), ViewportPos.y() + verticalScrollBar()->value());
    const int hit = document()->documentLayout()->hitTest(docPos, Qt::ExactHit);
    if (hit < 0)
        return {};
    // The character under the point: the one before the nearest boundary when the point lies
    // left of it.
    const QTextCursor c = cursorForPosition(ViewportPos);
    int pos = c.position();
    // cursorForPosition gives the nearest boundary; when the point lies left of it, the character
    // hit is the one before.
    if (ViewportPos.x() < cursorRect(c).x() && pos > 0)
        --pos;
    const QTextBlock block = document()->findBlock(pos);
    const int inBlock = pos - block.position();
    for (const TdaLinkSpan& l : FindLinks(block.text()))
        if (inBlock >= l.Start && inBlock < l.Start + l.Length)
            return block.text().mid(l.Start, l.Length);
    return {};
}

void TdaCustomRichEdit::DoURLOpen(const QString& URL, bool& UseDefault)
{
    if (OnURLOpen)
        OnURLOpen(this, URL, UseDefault);
}

void TdaCustomRichEdit::mousePressEvent(QMouseEvent* event)
{
    FLinkPressed = false;
    if (event->button() == Qt::LeftButton) {
        // Only a left press records a link. The base handling still runs, so the caret moves as
        // usual.
        FPressedLink = LinkAt(event->position().toPoint());
        FLinkPressed = !FPressedLink.isEmpty();
    }
    TKeyDispatch<QTextEdit>::mousePressEvent(event);
}

void TdaCustomRichEdit::mouseReleaseEvent(QMouseEvent* event)
{
    const bool pressed = FLinkPressed;
    FLinkPressed = false;
    TKeyDispatch<QTextEdit>::mouseReleaseEvent(event);
    if (!pressed || event->button() != Qt::LeftButton)
        return;
    const QString link = LinkAt(event->position().toPoint());
    if (link.isEmpty() || link != FPressedLink)
        return;
    bool useDefault = true;
    DoURLOpen(link, useDefault);
    if (!useDefault)
        return;
    const QUrl url = OpenableURL(link);
    if (url.isEmpty())
        return;   // not a web or mail address: never handed to the desktop
    TWaitCursor wait;
    Services().OpenURL(url);   // a failure to open is not reported
}

void TdaCustomRichEdit::mouseMoveEvent(QMouseEvent* event)
{
    TKeyDispatch<QTextEdit>::mouseMoveEvent(event);
    // The cursor changes only while the left button is up, so a drag selection keeps its cursor.
    if (FAutoURLDetect && !(event->buttons() & Qt::LeftButton))
        viewport()->setCursor(LinkAt(event->position().toPoint()).isEmpty() ? Qt::IBeamCursor : Qt::PointingHandCursor);
}
