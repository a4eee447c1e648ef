#include "data/RtfText.h"
#include "platform/TextCodec.h"

#include <vector>

namespace {

// Destinations whose text is not part of the document's text.
bool IsSkippedDestination(QStringView word)
{
    static const char* const names[] = {
        "fonttbl", "colortbl", "stylesheet", "info", "pict", "header", "headerl", "headerr", "headerf",
        "footer", "footerl", "footerr", "footerf", "object", "fldinst", "themedata", "colorschememapping",
        "datastore", "latentstyles", "listtable", "listoverridetable", "rsidtbl", "generator", "xmlnstbl",
        "mmathPr", "pgdsctbl", "filetbl", "revtbl", "bkmkstart", "bkmkend", "footnote", "annotation",
    };
    for (const char* n : names)
        if (word == QLatin1String(n))
            return true;
    return false;
}

QChar Cp1252(int byte) { return DecodeWindows1252(QByteArray(1, char(byte))).at(0); }

int HexValue(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

struct TGroupState {
    bool Skip = false;
    int UcSkip = 1;   // fallback characters after \uN
};

}  // namespace

bool IsRichText(QStringView Text) { return Text.startsWith(QLatin1String("{\\rtf")); }

QString RtfToPlainText(QStringView Rtf)
{
    QString out;
    out.reserve(Rtf.size() / 2);
    std::vector<TGroupState> stack;
    TGroupState state;
    int pendingSkip = 0;   // fallback characters still to drop after \uN
    const qsizetype n = Rtf.size();
    auto put = [&](QChar c) {
        if (pendingSkip > 0) {
            --pendingSkip;
            return;
        }
        if (!state.Skip)
            out.append(c);
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = Rtf[i];
        if (c == QLatin1Char('{')) {
            stack.push_back(state);
            pendingSkip = 0;
            continue;
        }
        if (c == QLatin1Char('}')) {
            if (!stack.empty()) {
                state = stack.back();
                stack.pop_back();
            }
            pendingSkip = 0;
            continue;
        }
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            continue;
        if (c != QLatin1Char('\\')) {
            put(c);
            continue;
        }
        if (++i >= n)
            break;
        const QChar e = Rtf[i];
        if (e.isLetter() && e.unicode() < 128) {
            const qsizetype start = i;
            while (i < n && Rtf[i].unicode() < 128 && Rtf[i].isLetter())
                ++i;
            const QStringView word = Rtf.mid(start, i - start);
            bool hasParam = false;
            qint64 param = 0;
            bool negative = false;
            if (i < n && Rtf[i] == QLatin1Char('-')) {
                negative = true;
                ++i;
            }
            while (i < n && Rtf[i].isDigit() && Rtf[i].unicode() < 128) {
                hasParam = true;
                if (param < 100000000)
                    param = param * 10 + (Rtf[i].unicode() - '0');
                ++i;
            }
            if (negative)
                param = -param;
            // A delimiting blank belongs to the control word; anything else is read next.
            if (!(i < n && Rtf[i] == QLatin1Char(' ')))
                --i;
            if (word == QLatin1String("par") || word == QLatin1String("line") || word == QLatin1String("sect")
                || word == QLatin1String("page")) {
                pendingSkip = 0;
                put(QLatin1Char('\n'));
            } else if (word == QLatin1String("tab") || word == QLatin1String("cell")) {
                pendingSkip = 0;
                put(QLatin1Char('\t'));
            } else if (word == QLatin1String("row")) {
                pendingSkip = 0;
                put(QLatin1Char('\n'));
            } else if (word == QLatin1String("u") && hasParam) {
                const int code = int(param < 0 ? param + 65536 : param);
                pendingSkip = 0;
                if (code > 0 && code <= 0xFFFF)
                    put(QChar(char16_t(code)));
                pendingSkip = state.UcSkip;
            } else if (word == QLatin1String("uc") && hasParam) {
                state.UcSkip = int(std::max<qint64>(0, std::min<qint64>(param, 16)));
            } else if (word == QLatin1String("emdash")) {
                put(QChar(0x2014));
            } else if (word == QLatin1String("endash")) {
                put(QChar(0x2013));
            } else if (word == QLatin1String("bullet")) {
                put(QChar(0x2022));
            } else if (word == QLatin1String("lquote")) {
                put(QChar(0x2018));
            } else if (word == QLatin1String("rquote")) {
                put(QChar(0x2019));
            } else if (word == QLatin1String("ldblquote")) {
                put(QChar(0x201C));
            } else if (word == QLatin1String("rdblquote")) {
                put(QChar(0x201D));
            } else if (IsSkippedDestination(word)) {
                state.Skip = true;
            }
            continue;
        }
        switch (e.unicode()) {
        case '*':
            state.Skip = true;
            break;
        case '\'': {
            const int hi = i + 1 < n ? HexValue(Rtf[i + 1]) : -1;
            const int lo = i + 2 < n ? HexValue(Rtf[i + 2]) : -1;
            if (hi < 0 || lo < 0)
                break;
            i += 2;
            put(Cp1252(hi * 16 + lo));
            break;
        }
        case '~':
            put(QChar(0x00A0));
            break;
        case '_':
            put(QLatin1Char('-'));
            break;
        case '-':
            break;   // optional hyphen
        case '\r':
        case '\n':
            put(QLatin1Char('\n'));
            break;
        default:
            put(e);   // \\, \{, \} and anything else stand for themselves
            break;
        }
    }
    // A document ends with its last paragraph mark; the plain text carries no final break.
    while (out.endsWith(QLatin1Char('\n')))
        out.chop(1);
    return out;
}

QString RtfToPlainText(const QByteArray& Rtf) { return RtfToPlainText(QStringView(DecodeText(Rtf))); }

QString RichTextToPlainText(const QByteArray& Buffer)
{
    const QString text = DecodeText(Buffer);
    return IsRichText(text) ? RtfToPlainText(QStringView(text)) : text;
}
