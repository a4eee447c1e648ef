/*
 * Lays out a paged report as a QTextDocument. The Add methods collect bands. Finish measures each
 * band in an unpaged document, splits the bands into pages while keeping KeepWithNext chains
 * together where they fit, and then writes the final document. In it, each page after the first
 * begins with a page break, and each page ends with a centred page number pushed down by a top
 * margin. TWriter turns a band into one or two formatted blocks. BlockCount must agree with what
 * Blocks produces, because measuring walks the blocks by that count.
 */
#include "composer/reports/ReportDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QLocale>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {
// Layout units are pixels at 96 per inch; fonts are set in pixels, so the layout does not
// depend on the screen.
constexpr int LayoutDpi = 96;
constexpr qreal PageMargin = 48;      // half an inch
constexpr qreal NumberColumn = 56;    // the detail number's column
constexpr qreal LabelColumn = 190;    // the labelled values' label column
constexpr qreal FooterGap = 8;        // between the last band and the page number
constexpr qreal Slack = 4;            // rounding of the layout

QFont ReportFont(int pixels, bool bold = false)
{
    QFont f;
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// Text of one block: line breaks inside a value stay inside its band.
// Tab positions count from the left edge of the text area, not from a block's indented
// start.
QString OneBlock(QString text)
{
    // CRLF is replaced first, so that it becomes one separator rather than two.
    text.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    // A line separator breaks the line but keeps the text in one block, so each band keeps the
    // block count BlockCount gives.
    for (QChar c : {QChar(u'\r'), QChar(u'\n'), QChar(QChar::ParagraphSeparator)})
        text.replace(c, QChar::LineSeparator);
    return text;
}

struct TBlock {
    QTextBlockFormat Format;
    QTextCharFormat Chars;
    QString Text;
};

class TWriter {
public:
    TWriter(QTextDocument& doc, qreal width) : FCursor(&doc), FWidth(width) {}

    // Writes the band's blocks; the first one breaks the page when `pageBreak`.
    void Band(const TReportDocument::TBand& band, bool pageBreak)
    {
        std::vector<TBlock> blocks = Blocks(band);
        if (pageBreak)
            blocks.front().Format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        for (const TBlock& b : blocks)
            Write(b);
    }
    void Footer(const QString& text, qreal topMargin)
    {
        TBlock b;
        b.Format.setAlignment(Qt::AlignHCenter);
        // When a page is overfull the computed margin is negative, and it is clamped to zero.
        b.Format.setTopMargin(std::max<qreal>(0, topMargin));
        b.Chars.setFont(ReportFont(10));
        b.Text = text;
        Write(b);
    }
    // The number of blocks each band kind writes.
    static int BlockCount(const TReportDocument::TBand& band)
    {
        switch (band.Kind) {
        case TReportDocument::TBand::Title:
            return 2;
        case TReportDocument::TBand::GroupHeader:
            // This must mirror Blocks: the captions block exists only when there are more than two
            // texts.
            return band.Texts.size() > 2 ? 2 : 1;
        default:
            return 1;
        }
    }

private:
    std::vector<TBlock> Blocks(const TReportDocument::TBand& band) const
    {
        std::vector<TBlock> out;
        const auto& t = band.Texts;
        switch (band.Kind) {
        case TReportDocument::TBand::Title: {
            TBlock title;
            title.Chars.setFont(ReportFont(18, true));
            title.Format.setBottomMargin(4);
            title.Text = OneBlock(t.value(0));
            TBlock line;
            line.Chars.setFont(ReportFont(11));
            line.Format.setBottomMargin(14);
            // A right tab at the full text width pushes the third text to the right edge, across
            // from the second.
            line.Format.setTabPositions({QTextOption::Tab(FWidth, QTextOption::RightTab)});
            line.Text = OneBlock(t.value(1)) + u'\t' + OneBlock(t.value(2));
            out = {title, line};
            break;
        }
        case TReportDocument::TBand::GroupHeader: {
            TBlock head;
            head.Chars.setFont(ReportFont(13, true));
            head.Format.setTopMargin(10);
            head.Format.setBottomMargin(3);
            // A left margin combined with a negative indent gives a hanging indent. The first part
            // sits in the 56-pixel number column, and wrapped lines line up after it.
            head.Format.setLeftMargin(NumberColumn);
            head.Format.setTextIndent(-NumberColumn);
            head.Format.setTabPositions({QTextOption::Tab(NumberColumn, QTextOption::LeftTab)});
            head.Text = OneBlock(t.value(0)) + u'\t' + OneBlock(t.value(1));
            out.push_back(head);
            if (t.size() > 2) {
                TBlock captions;
                captions.Chars.setFont(ReportFont(11, true));
                captions.Format.setBottomMargin(3);
                captions.Format.setLeftMargin(NumberColumn);
                captions.Format.setTextIndent(-NumberColumn);
                captions.Format.setTabPositions({QTextOption::Tab(NumberColumn, QTextOption::LeftTab),
                                                 QTextOption::Tab(FWidth, QTextOption::RightTab)});
                // Caption texts are joined as they are, without the line-break conversion of
                // OneBlock.
                captions.Text = t.mid(2).join(u'\t');
                out.push_back(captions);
            }
            break;
        }
        case TReportDocument::TBand::Detail: {
            TBlock d;
            d.Chars.setFont(ReportFont(12));
            d.Format.setBottomMargin(2);
            d.Format.setLeftMargin(NumberColumn);
            d.Format.setTextIndent(-NumberColumn);
            d.Format.setTabPositions({QTextOption::Tab(NumberColumn, QTextOption::LeftTab),
                                      QTextOption::Tab(FWidth, QTextOption::RightTab)});
            d.Text = OneBlock(t.value(0)) + u'\t' + OneBlock(t.value(1)) + u'\t' + OneBlock(t.value(2));
            out.push_back(d);
            break;
        }
        case TReportDocument::TBand::Labelled: {
            TBlock l;
            l.Chars.setFont(ReportFont(12));
            // A labelled value that keeps with the next one gets a tighter gap: 2 pixels instead
            // of 12.
            l.Format.setBottomMargin(band.KeepWithNext ? 2 : 12);
            l.Format.setLeftMargin(LabelColumn);
            l.Format.setTextIndent(-LabelColumn);
            l.Format.setTabPositions({QTextOption::Tab(LabelColumn, QTextOption::LeftTab)});
            l.Text = OneBlock(t.value(0)) + u'\t' + OneBlock(t.value(1));
            out.push_back(l);
            break;
        }
        }
        return out;
    }

    void Write(const TBlock& b)
    {
        // A new document already has one empty block, and the first band writes into it. Inserting
        // a new block instead would leave an extra leading block and throw off the block walk in
        // MeasureBands.
        if (FFirst) {
            FCursor.setBlockFormat(b.Format);
            FCursor.setBlockCharFormat(b.Chars);
            FFirst = false;
        } else {
            FCursor.insertBlock(b.Format, b.Chars);
        }
        // The character format is passed again so the inserted text takes the band's font.
        FCursor.insertText(b.Text, b.Chars);
    }

    QTextCursor FCursor;
    qreal FWidth;
    bool FFirst = true;
};

// The heights of the bands (their distance to the next band, bottom spacing included) and of
// the page number line, measured at the text width without pages.
void MeasureBands(const std::vector<TReportDocument::TBand>& bands, qreal width, std::vector<qreal>& heights,
                  qreal& footer)
{
    QTextDocument doc;
    // No margin and the page's text width, so line wrapping and heights match the final layout,
    // apart from page breaks.
    doc.setDocumentMargin(0);
    doc.setUndoRedoEnabled(false);
    doc.setTextWidth(width);
    {
        TWriter w(doc, width);
        for (const auto& b : bands)
            w.Band(b, false);
        // The footer is measured with "Page 9999 of 9999", which stands in for the widest likely
        // page number.
        w.Footer(TReportDocument::PageNumberText(9999, 9999), 0);
    }
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    std::vector<qreal> tops;
    tops.reserve(bands.size() + 1);
    QTextBlock block = doc.begin();
    for (const auto& b : bands) {
        // A band's height is the top of the next band minus its own top, which includes margins.
        // Tops of 0, 30 and 52 give heights of 30 and 22.
        tops.push_back(layout->blockBoundingRect(block).top());
        for (int i = 0; i < TWriter::BlockCount(b); ++i)
            block = block.next();
    }
    // After all the bands' blocks have been stepped past, the block reached is the footer.
    const QRectF footerRect = layout->blockBoundingRect(block);
    tops.push_back(footerRect.top());
    heights.resize(bands.size());
    for (size_t i = 0; i < bands.size(); ++i)
        heights[i] = tops[i + 1] - tops[i];
    footer = footerRect.height();
}
}

QPageSize DefaultReportPageSize()
{
    // A metric locale gets A4, and any other locale gets Letter.
    return QPageSize(QLocale::system().measurementSystem() == QLocale::MetricSystem ? QPageSize::A4 : QPageSize::Letter);
}

TReportDocument::TReportDocument(const QPageSize& pageSize) : FPageSize(pageSize) {}

TReportDocument::~TReportDocument() = default;

QString TReportDocument::PageNumberText(int page, int count) { return QStringLiteral("Page %1 of %2").arg(page).arg(count); }

void TReportDocument::AddTitle(const QString& title, const QString& printed, const QString& formNumber)
{
    // Titles and group headers are added with KeepWithNext set, so they stay with the band after
    // them. Details are added without it.
    FBands.push_back({TBand::Title, {title, printed, formNumber}, true});
}

void TReportDocument::AddGroupHeader(const QString& label, const QString& value, const QStringList& columns)
{
    FBands.push_back({TBand::GroupHeader, QStringList{label, value} + columns, true});
}

void TReportDocument::AddDetail(const QString& number, const QString& text, const QString& right)
{
    FBands.push_back({TBand::Detail, {number, text, right}, false});
}

void TReportDocument::AddLabelledValue(const QString& label, const QString& value, bool keepWithNext)
{
    FBands.push_back({TBand::Labelled, {label, value}, keepWithNext});
}

std::unique_ptr<QTextDocument> TReportDocument::Finish()
{
    // Letter at 96 pixels per inch is 816 by 1056, which gives a width of 720 and a usable height
    // of 960.
    const QSizeF page = FPageSize.sizePixels(LayoutDpi);
    const qreal width = page.width() - 2 * PageMargin;
    const qreal usable = page.height() - 2 * PageMargin;
    std::vector<qreal> heights;
    qreal footer = 0;
    MeasureBands(FBands, width, heights, footer);
    // The space left for bands leaves room for the footer, its gap and the rounding slack.
    const qreal limit = usable - footer - FooterGap - Slack;

    // Pages: the bands of each, and the height they fill. A chain of bands joined by
    // KeepWithNext moves to a new page whole when it fits one page.
    std::vector<size_t> firstOfPage{0};
    std::vector<qreal> filled{0};
    size_t i = 0;
    while (i < FBands.size()) {
        size_t end = i;
        qreal chain = heights[i];
        // Title, group header and detail form one chain: the first two keep with the next band,
        // and the detail ends the chain.
        while (end + 1 < FBands.size() && FBands[end].KeepWithNext) {
            ++end;
            chain += heights[end];
        }
        // A chain moves to a new page only when the current page already has content, the chain
        // does not fit in what is left, and it would fit on an empty page. A taller chain starts
        // where it is and is split.
        if (filled.back() > 0 && filled.back() + chain > limit && chain <= limit) {
            firstOfPage.push_back(i);
            filled.push_back(0);
        }
        for (size_t k = i; k <= end; ++k) {
            // Bands inside a chain may still break onto a new page. Testing filled > 0 means no
            // page is left empty, so a band taller than a page gets a page to itself.
            if (filled.back() > 0 && filled.back() + heights[k] > limit) {
                firstOfPage.push_back(k);
                filled.push_back(0);
            }
            filled.back() += heights[k];
        }
        i = end + 1;
    }
    // With no bands, the report still has one page, which shows only "Page 1 of 1".
    if (FBands.empty())
        firstOfPage.assign(1, 0);
    FPageCount = int(firstOfPage.size());

    auto doc = std::make_unique<QTextDocument>();
    doc->setUndoRedoEnabled(false);
    doc->setDocumentMargin(PageMargin);
    doc->setDefaultFont(ReportFont(12));
    // Setting a page size makes the document paginate, so the page-break policies take effect.
    doc->setPageSize(page);
    TWriter w(*doc, width);
    for (int p = 0; p < FPageCount; ++p) {
        const size_t from = firstOfPage[size_t(p)];
        const size_t to = p + 1 < FPageCount ? firstOfPage[size_t(p) + 1] : FBands.size();
        for (size_t k = from; k < to; ++k)
            w.Band(FBands[k], p > 0 && k == from);
        const qreal used = p < int(filled.size()) ? filled[size_t(p)] : 0;
        // The top margin pushes the page number to the bottom of the page. With 960 usable, 700
        // filled and a 16-pixel footer, the margin is 960 − 700 − 16 − 4 = 240.
        w.Footer(PageNumberText(p + 1, FPageCount), usable - used - footer - Slack);
    }
    return doc;
}
