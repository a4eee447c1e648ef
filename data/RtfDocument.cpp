/*
 * Converts between RTF text and TRtfDocument. For reading, ParseRtf drives a TDocumentSink: text
 * arriving in the same character format as the last run joins that run, and each EndParagraph
 * closes the paragraph being built and gives it the paragraph format passed in. For writing,
 * WriteRtf first collects font and colour tables from every run, then writes the header and the
 * tables, and then each paragraph with its \pard properties and each run with its \plain
 * properties, escaping text through AppendText and AppendFontName.
 */
#include "data/RtfDocument.h"

#include "data/RtfParser.h"
#include "platform/TextCodec.h"

#include <QHash>

namespace {

class TDocumentSink : public IRtfSink {
public:
    TRtfDocument Document;

    void Text(QStringView Text, const TRtfCharFormat& Format) override
    {
        QList<TRtfRun>& runs = FCurrent.Runs;
        // With the same format, "ab" followed by "cd" becomes a single run "abcd"; a change of
        // format starts a new run.
        if (!runs.isEmpty() && runs.last().Format == Format)
            runs.last().Text.append(Text);
        else
            runs.append(TRtfRun{Text.toString(), Format});
    }
    void EndParagraph(const TRtfParaFormat& Format) override
    {
        FCurrent.Format = Format;
        Document.Paragraphs.append(std::move(FCurrent));
        // Reset after the move, so the next paragraph starts empty.
        FCurrent = TRtfParagraph();
    }
    void DefaultFont(const QString& Name) override { Document.DefaultFont = Name; }

private:
    TRtfParagraph FCurrent;
};

void AppendNumber(QByteArray& out, const char* word, qint64 value)
{
    out += word;
    out += QByteArray::number(value);
}

void AppendText(QByteArray& out, QStringView text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u == QChar::LineSeparator) {
            out += "\\line ";
        } else if (u >= 0x20 && u < 0x7F) {
            out += char(u);
        } else if (u < 0x20) {
            continue;   // control characters are no text
        } else {
            AppendNumber(out, "\\u", u > 32767 ? qint64(u) - 65536 : qint64(u));
            out += '?';
        }
    }
}

void AppendFontName(QByteArray& out, const QString& name)
{
    // A font name holds no ';' (it ends the entry); anything but printable ASCII goes as \uN.
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (u == ';')
            continue;
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u > 0x20 && u < 0x7F) {
            out += char(u);
        } else if (u == 0x20) {
            out += ' ';
        } else {
            AppendNumber(out, "\\u", u > 32767 ? qint64(u) - 65536 : qint64(u));
            out += '?';
        }
    }
}

}  // namespace

QString TRtfParagraph::Text() const
{
    QString text;
    for (const TRtfRun& r : Runs)
        text += r.Text;
    return text;
}

QString TRtfDocument::PlainText() const
{
    QString text;
    for (qsizetype i = 0; i < Paragraphs.size(); ++i) {
        if (i > 0)
            text += QLatin1Char('\n');
        text += Paragraphs[i].Text();
    }
    // U+2028 line breaks inside paragraphs become '\n' too, so the plain text does not tell them
    // apart from paragraph ends.
    text.replace(QChar(QChar::LineSeparator), QLatin1Char('\n'));
    return text;
}

TRtfDocument ReadRtf(QStringView Rtf, bool Strict)
{
    TDocumentSink sink;
    ParseRtf(Rtf, Strict, sink);
    return std::move(sink.Document);
}

TRtfDocument ReadRtf(const QByteArray& Rtf, bool Strict)
{
    // DecodeText turns the bytes into text before parsing, so both overloads share one parser.
    const QString text = DecodeText(Rtf);
    return ReadRtf(QStringView(text), Strict);
}

QByteArray WriteRtf(const TRtfDocument& Document)
{
    // Font 0 is the default font when there is one; the others follow in order of use.
    QHash<QString, int> fonts;
    QList<QString> fontNames;
    QHash<uint32_t, int> colors;
    QList<uint32_t> colorValues;
    // The default font is entered first so that \deff0 refers to it.
    if (!Document.DefaultFont.isEmpty()) {
        fonts.insert(Document.DefaultFont, 0);
        fontNames.append(Document.DefaultFont);
    }
    qsizetype textSize = 0;
    for (const TRtfParagraph& p : Document.Paragraphs)
        for (const TRtfRun& r : p.Runs) {
            textSize += r.Text.size();
            // A run without a font name keeps none, also where the document has a default
            // font: it names a font entry without a name.
            if ((!r.Format.FontName.isEmpty() || !Document.DefaultFont.isEmpty()) && !fonts.contains(r.Format.FontName)) {
                fonts.insert(r.Format.FontName, int(fontNames.size()));
                fontNames.append(r.Format.FontName);
            }
            if (r.Format.HasColor && !colors.contains(r.Format.Color)) {
                // Colour numbers start at 1 because entry 0 of \colortbl is the automatic colour,
                // the lone ';' written below.
                colors.insert(r.Format.Color, int(colorValues.size()) + 1);
                colorValues.append(r.Format.Color);
            }
        }

    QByteArray out;
    // The reserve is a guess of text plus a quarter for escapes plus room for the tables; growing
    // past it is harmless.
    out.reserve(textSize + textSize / 4 + 256);
    out += "{\\rtf1\\ansi\\ansicpg1252";
    if (!Document.DefaultFont.isEmpty())
        out += "\\deff0";
    out += "{\\fonttbl";
    for (qsizetype i = 0; i < fontNames.size(); ++i) {
        AppendNumber(out, "{\\f", i);
        out += "\\fnil ";
        AppendFontName(out, fontNames[i]);
        out += ";}";
    }
    out += "}\r\n{\\colortbl ;";
    for (uint32_t c : colorValues) {
        // 0xRRGGBB is split by shifts: 0x336699 gives \red51\green102\blue153.
        AppendNumber(out, "\\red", (c >> 16) & 0xFF);
        AppendNumber(out, "\\green", (c >> 8) & 0xFF);
        AppendNumber(out, "\\blue", c & 0xFF);
        out += ';';
    }
    out += "}\r\n\\uc1";

    for (const TRtfParagraph& p : Document.Paragraphs) {
        const TRtfParaFormat& f = p.Format;
        // \pard resets paragraph formatting, so each paragraph states only what differs from the
        // defaults.
        out += "\\pard";
        switch (f.Alignment) {
        case TRtfAlignment::Left: break;
        case TRtfAlignment::Right: out += "\\qr"; break;
        case TRtfAlignment::Center: out += "\\qc"; break;
        case TRtfAlignment::Justify: out += "\\qj"; break;
        }
        if (f.LeftIndent)
            AppendNumber(out, "\\li", f.LeftIndent);
        if (f.RightIndent)
            AppendNumber(out, "\\ri", f.RightIndent);
        if (f.FirstIndent)
            AppendNumber(out, "\\fi", f.FirstIndent);
        if (f.SpaceBefore)
            AppendNumber(out, "\\sb", f.SpaceBefore);
        if (f.SpaceAfter)
            AppendNumber(out, "\\sa", f.SpaceAfter);
        // Both words go out when either is set: LineSpacing -300 without LineMultiple gives
        // "\sl-300\slmult0", exact spacing.
        if (f.LineSpacing || f.LineMultiple) {
            AppendNumber(out, "\\sl", f.LineSpacing);
            AppendNumber(out, "\\slmult", f.LineMultiple ? 1 : 0);
        }
        for (int t : f.Tabs)
            AppendNumber(out, "\\tx", t);
        // \pntext carries the bullet and a tab as plain text for readers that ignore the \*
        // destination.
        if (f.Bullet)
            out += "{\\*\\pn\\pnlvlblt\\pnindent0{\\pntxtb\\'B7}}{\\pntext\\'B7\\tab}";
        for (const TRtfRun& r : p.Runs) {
            const TRtfCharFormat& c = r.Format;
            // \plain resets character formatting, so every run writes its whole format. A run
            // whose font has no table entry gets no \f.
            out += "\\plain";
            if (fonts.contains(c.FontName))
                AppendNumber(out, "\\f", fonts.value(c.FontName));
            AppendNumber(out, "\\fs", c.HalfPoints);
            if (c.Bold)
                out += "\\b";
            if (c.Italic)
                out += "\\i";
            if (c.Underline)
                out += "\\ul";
            if (c.StrikeOut)
                out += "\\strike";
            if (c.HasColor)
                AppendNumber(out, "\\cf", colors.value(c.Color));
            // The space ends the last control word, so text that begins with a letter or a digit
            // is not read as part of it.
            out += ' ';
            AppendText(out, r.Text);
        }
        out += "\\par\r\n";
    }
    out += "}";
    return out;
}
