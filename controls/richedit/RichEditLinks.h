#pragma once
// Addresses in the rich-text control's text: which text counts as an address, which addresses
// may be opened, and the highlighter that shows them as links while AutoURLDetect is on.
#include <QList>
#include <QString>
#include <QSyntaxHighlighter>

class QUrl;

struct TdaLinkSpan {
    int Start = 0;
    int Length = 0;
    bool operator==(const TdaLinkSpan&) const = default;
};

// The addresses in one paragraph's text: scheme addresses (http:, https:, ftp:, file:, mailto:,
// news:, ...) and "www." names, without trailing punctuation.
QList<TdaLinkSpan> FindLinks(const QString& Text);
// The address to open for a detected link, or an empty URL when it may not be opened: only
// http, https, ftp and mailto addresses open ("www." names as http).
QUrl OpenableURL(const QString& Link);

class TdaLinkHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
public:
    explicit TdaLinkHighlighter(QTextDocument* Document);

protected:
    void highlightBlock(const QString& Text) override;
};
