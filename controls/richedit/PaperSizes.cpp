/*
 * Keeps one table pairing paper codes with Qt page size ids and display names. Lookups in either
 * direction search it linearly, and the page setup's list is built from it.
 */
#include "controls/richedit/PaperSizes.h"

const QList<TdaPaperSize>& PaperSizes()
{
    // Built on first use and shared by every later call. Codes are listed in ascending order, and
    // a lookup returns the first entry that matches.
    static const QList<TdaPaperSize> table{
        {1, QPageSize::Letter, "Letter"},
        {3, QPageSize::Tabloid, "Tabloid"},
        {4, QPageSize::Ledger, "Ledger"},
        {5, QPageSize::Legal, "Legal"},
        {7, QPageSize::Executive, "Executive"},
        {8, QPageSize::A3, "A3"},
        {9, QPageSize::A4, "A4"},
        {11, QPageSize::A5, "A5"},
        {12, QPageSize::B4, "B4"},
        {13, QPageSize::JisB5, "B5 (JIS)"},
        {14, QPageSize::FanFoldGermanLegal, "Folio"},
        {15, QPageSize::Quarto, "Quarto"},
        {19, QPageSize::Envelope9, "Envelope #9"},
        {20, QPageSize::Comm10E, "Envelope #10"},
        {21, QPageSize::Envelope11, "Envelope #11"},
        {22, QPageSize::Envelope12, "Envelope #12"},
        {23, QPageSize::Envelope14, "Envelope #14"},
        {24, QPageSize::AnsiC, "C size sheet"},
        {25, QPageSize::AnsiD, "D size sheet"},
        {26, QPageSize::AnsiE, "E size sheet"},
        {27, QPageSize::DLE, "Envelope DL"},
        {28, QPageSize::C5E, "Envelope C5"},
        {29, QPageSize::EnvelopeC3, "Envelope C3"},
        {30, QPageSize::EnvelopeC4, "Envelope C4"},
        {31, QPageSize::EnvelopeC6, "Envelope C6"},
        {32, QPageSize::EnvelopeC65, "Envelope C65"},
        {33, QPageSize::EnvelopeB4, "Envelope B4"},
        {34, QPageSize::EnvelopeB5, "Envelope B5"},
        {35, QPageSize::EnvelopeB6, "Envelope B6"},
        {36, QPageSize::EnvelopeItalian, "Envelope Italy"},
        {37, QPageSize::EnvelopeMonarch, "Envelope Monarch"},
        {38, QPageSize::EnvelopePersonal, "6 3/4 Envelope"},
        {66, QPageSize::A2, "A2"},
        {70, QPageSize::A6, "A6"},
    };
    return table;
}

QPageSize PageSizeOfPaper(int Code)
{
    for (const TdaPaperSize& p : PaperSizes())
        if (p.Code == Code)
            return QPageSize(p.Id);
    // A default-constructed QPageSize is invalid, which callers can test with isValid().
    return {};
}

int PaperOfPageSize(const QPageSize& Size)
{
    // An invalid size has no code. A valid one matches only by its Qt id, so an id missing from
    // the table also gives 0.
    if (!Size.isValid())
        return 0;
    const QPageSize::PageSizeId id = Size.id();
    for (const TdaPaperSize& p : PaperSizes())
        if (p.Id == id)
            return p.Code;
    return 0;
}

QList<QPair<int, QString>> PaperChoices()
{
    QList<QPair<int, QString>> list;
    for (const TdaPaperSize& p : PaperSizes())
        list.append({p.Code, QString::fromLatin1(p.Name)});
    return list;
}
