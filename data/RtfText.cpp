/*
 * Turns rich text into plain text by running the shared parser leniently with a sink that ignores
 * formats, appends each run and writes a newline per paragraph end; line separators from \line
 * then become newlines and trailing newlines are removed. Byte input is decoded first.
 */
#include "data/RtfText.h"

#include "data/RtfParser.h"
#include "platform/TextCodec.h"

namespace {

class TPlainTextSink : public IRtfSink {
public:
    QString Out;
    bool WantsFormat() const override { return false; }
    void Text(QStringView Text, const TRtfCharFormat&) override { Out.append(Text); }
    void EndParagraph(const TRtfParaFormat&) override { Out.append(QLatin1Char('\n')); }
};

}  // namespace

QString RtfToPlainText(QStringView Rtf)
{
    TPlainTextSink sink;
    sink.Out.reserve(Rtf.size() / 2);
    ParseRtf(Rtf, false, sink);
    QString& out = sink.Out;
    out.replace(QChar(QChar::LineSeparator), QLatin1Char('\n'));
    // A document ends with its last paragraph mark; the plain text carries no final break.
    while (out.endsWith(QLatin1Char('\n')))
        out.chop(1);
    return out;
}

QString RtfToPlainText(const QByteArray& Rtf)
{
    const QString text = DecodeText(Rtf);
    return RtfToPlainText(QStringView(text));
}

QString RichTextToPlainText(const QByteArray& Buffer)
{
    const QString text = DecodeText(Buffer);
    // Text not starting with the RTF header is returned decoded but unchanged.
    return IsRichText(QStringView(text)) ? RtfToPlainText(QStringView(text)) : text;
}
