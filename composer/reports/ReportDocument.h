#pragma once
// A printed report as a paginated text document: a title band on the first page, groups
// with their header bands, detail bands and labelled values, and a page number at the foot
// of every page ("Page 2 of 7"). The bands are written as text through a text cursor, never
// as markup, so a value such as "<b>&amp;" shows as it stands.
//
// Layout: the page size given (in points), half-inch margins, one font. Finish() measures
// every band at the page's text width, decides the pages (a group header is never the last
// band of a page; bands chained with KeepWithNext stay on one page when they fit one) and
// writes the document with a page break before each page's first band and the page number
// at the bottom of each page.
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QTextDocument;

// The paper of the system's locale: A4 where the metric system is used, else Letter.
QPageSize DefaultReportPageSize();

class TReportDocument {
public:
    explicit TReportDocument(const QPageSize& pageSize = DefaultReportPageSize());
    ~TReportDocument();

    // The title band: the report's title, the date and time it was made, the form number.
    void AddTitle(const QString& title, const QString& printed, const QString& formNumber);
    // A group's header band: its label and value, then optional column captions.
    void AddGroupHeader(const QString& label, const QString& value, const QStringList& columns = {});
    // A detail band: the running number, the text (wrapping under itself), a value at the
    // right.
    void AddDetail(const QString& number, const QString& text, const QString& right);
    // A labelled value: the label in its column, the value beside it (wrapping beside it).
    // `keepWithNext`: this band stays on the page of the band that follows.
    void AddLabelledValue(const QString& label, const QString& value, bool keepWithNext = false);

    // Lays the bands out on pages and answers the document (the caller's).
    std::unique_ptr<QTextDocument> Finish();

    // The page count Finish() decided.
    int PageCount() const { return FPageCount; }
    // "Page <n> of <count>".
    static QString PageNumberText(int page, int count);

    struct TBand {
        enum TKind { Title, GroupHeader, Detail, Labelled } Kind;
        QStringList Texts;
        bool KeepWithNext = false;
    };

private:
    QPageSize FPageSize;
    std::vector<TBand> FBands;
    int FPageCount = 0;
};
