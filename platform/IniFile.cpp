/*
 * Converts between the settings file's bytes and a map from slash-separated keys to string values.
 * Parse walks the text with NextLine, tracks the current section from header lines and joins it
 * with each unescaped name. Format groups the keys by their first path part and writes one header
 * per group. Keys and values pass through the Escaped and Unescaped pairs, which share the hex and
 * octal digit helpers. Values are decoded from UTF-8 in pieces between escapes.
 */
#include "platform/IniFile.h"

#include <QStringDecoder>
#include <QStringList>

namespace IniFile {
namespace {

// Gives the digit's value from 0 to 15, or -1 when c is not a hex digit; callers use -1 to stop
// reading digits.
int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

int OctValue(char c) { return c >= '0' && c <= '7' ? c - '0' : -1; }

// Characters that a key keeps as they are. EscapedKey percent-escapes every other character except
// '/'.
bool IsPlainKeyChar(char16_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'
        || c == '.';
}

constexpr char kHex[] = "0123456789ABCDEF";

// A key path without empty parts: "/a//b/" is "a/b".
QString NormalKey(const QString& key)
{
    return key.split(u'/', Qt::SkipEmptyParts).join(u'/');
}

// The next logical line of `data` from `pos`: a line ends at CR or LF outside quotes and not
// escaped by a backslash, or at a ';' outside quotes (the rest is a comment). Answers false
// at the end. `equals` is the line's first '=' outside quotes (-1 when none).
bool NextLine(const QByteArray& data, qsizetype& pos, qsizetype& start, qsizetype& length, qsizetype& equals)
{
    const qsizetype n = data.size();
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
    for (;;) {
        // Leading whitespace, blank lines included, is skipped first. A line starting with ';' is
        // consumed whole, and the loop looks again.
        start = pos;
        while (start < n && isSpace(data[start])) ++start;
        if (start < n && data[start] == ';') {
            // A comment line.
            while (start < n && data[start] != '\n' && data[start] != '\r') ++start;
            pos = start;
            continue;
        }
        break;
    }
    equals = -1;
    bool quoted = false;
    qsizetype i = start;
    while (i < n) {
        const char c = data[i];
        // Only the first '=' counts, so "a=b=c" splits into the name "a" and the value "b=c".
        if (c == '=' && !quoted && equals < 0) {
            equals = i - start;
        } else if ((c == '\n' || c == '\r') && !quoted) {
            break;
        } else if (c == '\\') {
            // A backslash takes the next byte with it, so an escaped quote, ';' or line break
            // neither ends the line nor toggles quoting. An escaped CR LF or LF CR pair counts as
            // one break.
            ++i;
            if (i < n) {
                const char escaped = data[i];
                if (i + 1 < n && ((escaped == '\n' && data[i + 1] == '\r') || (escaped == '\r' && data[i + 1] == '\n'))) ++i;
            }
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ';' && !quoted) {
            break;
        }
        ++i;
    }
    // A backslash as the last byte leaves i one past the end.
    if (i > n) i = n;
    length = i - start;
    pos = i;
    // Skip a trailing comment to the end of its line.
    if (pos < n && data[pos] == ';')
        while (pos < n && data[pos] != '\n' && data[pos] != '\r') ++pos;
    // An empty line in the middle still answers true so that the caller goes on; false comes only
    // when nothing is left.
    return length > 0 || pos < n;
}

void AppendUtf8(QByteArray& out, QStringView text) { out += text.toUtf8(); }

// UTF-8 bytes as text, a byte-order mark at the start kept as a character: a value is read
// in pieces between escapes, and a piece may begin with U+FEFF.
QString Utf8Piece(const char* bytes, qsizetype length)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(QByteArrayView(bytes, length));
}

} // namespace

// '/' is written as '\', plain characters pass through, and others become hex codes: U+00E9 gives
// "%E9" and U+0416 gives "%U0416".
QByteArray EscapedKey(const QString& key)
{
    QByteArray out;
    for (qsizetype i = 0; i < key.size(); ++i) {
        const char16_t c = key[i].unicode();
        if (c == '/') {
            out += '\\';
        } else if (IsPlainKeyChar(c)) {
            out += char(c);
        } else if (c <= 0xFF) {
            out += '%';
            out += kHex[c / 16];
            out += kHex[c % 16];
        } else {
            out += "%U";
            for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(c >> shift) & 0xF];
        }
    }
    return out;
}

QString UnescapedKey(const QByteArray& key)
{
    const QString text = QString::fromUtf8(key);
    QString out;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c == u'\\') {
            out += u'/';
            ++i;
            continue;
        }
        // A '%' as the last character, or one without enough valid hex digits after it, is kept as
        // a literal and scanning resumes right after it.
        if (c != u'%' || i == text.size() - 1) {
            out += c;
            ++i;
            continue;
        }
        qsizetype first = i + 1;
        int digits = 2;
        // "%U" takes four digits and '%' alone takes two: "%41" gives "A". A "%U" with too few
        // characters after it is kept literally.
        if (text[first] == u'U') {
            ++first;
            digits = 4;
        }
        bool ok = first + digits <= text.size();
        const ushort value = ok ? QStringView(text).sliced(first, digits).toUShort(&ok, 16) : 0;
        if (!ok) {
            out += u'%';
            ++i;
            continue;
        }
        out += QChar(value);
        i = first + digits;
    }
    return out;
}

QByteArray EscapedValue(const QString& value)
{
    QString text = value;
    // A value containing NUL is wrapped as "@String(...)". A leading '@' is doubled, so the reader
    // does not take the value for a type marker.
    if (text.contains(QChar::Null))
        text = QStringLiteral("@String(") + text + u')';
    else if (text.startsWith(u'@'))
        text.prepend(u'@');
    QByteArray out;
    bool needsQuotes = false;
    // After a \0 or \x escape, a hex digit that follows would be read as part of that escape's
    // number, so it is escaped too: NUL followed by "1" gives "\0\x31". The flag stays set across
    // a run of such digits.
    bool escapeNextIfHex = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // Outside quotes the reader treats these characters specially (';' starts a comment, ','
        // separates list parts), so any of them forces quoting.
        if (c == ';' || c == ',' || c == '=') needsQuotes = true;
        if (escapeNextIfHex && c < 0x80 && HexValue(char(c)) >= 0) {
            out += "\\x" + QByteArray::number(uint(c), 16);
            continue;
        }
        escapeNextIfHex = false;
        switch (c) {
        case 0: out += "\\0"; escapeNextIfHex = true; break;
        case '\a': out += "\\a"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\v': out += "\\v"; break;
        case '"':
        case '\\':
            out += '\\';
            out += char(c);
            break;
        default:
            if (c <= 0x1F) {
                out += "\\x" + QByteArray::number(uint(c), 16);
                escapeNextIfHex = true;
            } else if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                AppendUtf8(out, QStringView(text).sliced(i, 2));
                ++i;
            } else if (QChar::isSurrogate(c)) {
                // Half a pair has no UTF-8 form: written as its code, it reads back as itself.
                out += "\\x" + QByteArray::number(uint(c), 16);
                escapeNextIfHex = true;
            } else {
                AppendUtf8(out, QStringView(text).sliced(i, 1));
            }
        }
    }
    // Without quotes the reader would trim leading and trailing blanks.
    if (needsQuotes || (!out.isEmpty() && (out.front() == ' ' || out.back() == ' '))) {
        out.prepend('"');
        out += '"';
    }
    return out;
}

QString UnescapedValue(const QByteArray& value)
{
    // Escapes, quotes and unquoted commas as Qt reads them; a list reads as its parts joined
    // by commas.
    QStringList parts;
    QString current;
    bool quoted = false;
    bool currentQuoted = false;
    // Trailing-blank trimming never cuts below chopLimit, so text from escapes and quoted text
    // survives trimming; only bytes appended afterwards can be trimmed.
    qsizetype chopLimit = 0;
    qsizetype i = 0;
    const qsizetype n = value.size();
    auto skipSpaces = [&] {
        while (i < n && (value[i] == ' ' || value[i] == '\t')) ++i;
        chopLimit = current.size();
    };
    auto chopTrailing = [&] {
        qsizetype end = current.size();
        while (end > chopLimit && (current[end - 1] == u' ' || current[end - 1] == u'\t')) --end;
        current.truncate(end);
    };
    skipSpaces();
    while (i < n) {
        const char c = value[i];
        if (c == '\\') {
            ++i;
            if (i >= n) break;
            const char e = value[i++];
            // Whatever an escape gives is kept, trailing blanks and tabs included.
            const char* const kCodes = "a\ab\bf\fn\nr\rt\tv\v\"\"?" "?''\\\\";
            bool coded = false;
            for (const char* k = kCodes; *k; k += 2)
                if (e == k[0]) {
                    current += QLatin1Char(k[1]);
                    coded = true;
                    break;
                }
            if (coded) {
                chopLimit = current.size();
                continue;
            }
            if (e == 'x') {
                if (i >= n || HexValue(value[i]) < 0) {
                    chopLimit = current.size();
                    continue;
                }
                char16_t v = 0;
                while (i < n && HexValue(value[i]) >= 0) v = char16_t((v << 4) + HexValue(value[i++]));
                current += QChar(v);
            } else if (OctValue(e) >= 0) {
                char16_t v = char16_t(OctValue(e));
                while (i < n && OctValue(value[i]) >= 0) v = char16_t((v << 3) + OctValue(value[i++]));
                current += QChar(v);
            } else if (e == '\n' || e == '\r') {
                if (i < n && (value[i] == '\n' || value[i] == '\r') && value[i] != e) ++i;
            }
            chopLimit = current.size();
            continue;
        }
        // A quote toggles quoting, and once a part has had quotes its trailing blanks are kept.
        // Spaces after a closing quote are skipped.
        if (c == '"') {
            ++i;
            currentQuoted = true;
            quoted = !quoted;
            if (!quoted) skipSpaces();
            continue;
        }
        if (c == ',' && !quoted) {
            if (!currentQuoted) chopTrailing();
            parts << current;
            current.clear();
            currentQuoted = false;
            ++i;
            skipSpaces();
            continue;
        }
        // Plain bytes up to the next backslash, quote or comma are decoded as one UTF-8 piece.
        qsizetype j = i + 1;
        while (j < n && value[j] != '\\' && value[j] != '"' && value[j] != ',') ++j;
        current += Utf8Piece(value.constData() + i, j - i);
        i = j;
    }
    if (!currentQuoted) chopTrailing();
    // For a list the parts are joined with ',', and the '@' markers are not applied.
    if (!parts.isEmpty()) {
        parts << current;
        return parts.join(u',');
    }
    // "@ByteArray(x)" yields x through Latin-1, "@String(x)" yields x and "@Invalid()" yields an
    // empty string; otherwise "@@x" gives "@x".
    if (current.startsWith(u'@') && current.endsWith(u')')) {
        if (current.startsWith(QLatin1String("@ByteArray(")))
            return QString::fromLatin1(QStringView(current).sliced(11).chopped(1).toLatin1());
        if (current.startsWith(QLatin1String("@String(")))
            return current.sliced(8).chopped(1);
        if (current == QLatin1String("@Invalid()"))
            return {};
    }
    if (current.startsWith(QLatin1String("@@")))
        return current.sliced(1);
    return current;
}

TValues Parse(const QByteArray& text)
{
    TValues values;
    QString section;
    qsizetype pos = 0, start = 0, length = 0, equals = -1;
    while (pos < text.size() && NextLine(text, pos, start, length, equals)) {
        if (length == 0) continue;
        const QByteArray line = text.mid(start, length);
        if (line.startsWith('[')) {
            qsizetype close = line.indexOf(']');
            if (close < 0) close = line.size();
            const QByteArray name = line.mid(1, close - 1).trimmed();
            // "[General]" in any case means no section. "[%General]" is a real section named
            // "General", written that way by Format.
            if (name.compare("general", Qt::CaseInsensitive) == 0)
                section.clear();
            else if (name.compare("%general", Qt::CaseInsensitive) == 0)
                section = QString::fromLatin1(name.mid(1));
            else
                section = UnescapedKey(name);
            continue;
        }
        if (equals < 0) continue;
        const QString name = NormalKey(UnescapedKey(line.left(equals).trimmed()));
        if (name.isEmpty()) continue;
        // NormalKey drops empty parts, so a name outside any section becomes just "name". A later
        // duplicate overwrites the earlier value.
        const QString key = NormalKey(section + u'/' + name);
        values.insert(key, UnescapedValue(line.mid(equals + 1)));
    }
    return values;
}

QByteArray Format(const TValues& values)
{
    // Group by section: keys without one first, under [General].
    QMap<QString, QList<std::pair<QString, QString>>> sections;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const QString key = NormalKey(it.key());
        if (key.isEmpty()) continue;
        // The first part is the section and the rest is the name: "a/b/c" gives section "a" and
        // name "b/c", which EscapedKey writes as "b\c". QMap order puts the empty section first.
        const qsizetype slash = key.indexOf(u'/');
        const QString section = slash < 0 ? QString() : key.left(slash);
        sections[section].append({slash < 0 ? key : key.mid(slash + 1), it.value()});
    }
    QByteArray out;
    for (auto it = sections.cbegin(); it != sections.cend(); ++it) {
        // A blank line separates sections.
        if (!out.isEmpty()) out += '\n';
        QByteArray header = EscapedKey(it.key());
        if (header.isEmpty())
            header = "General";
        else if (header.compare("general", Qt::CaseInsensitive) == 0)
            header.prepend('%');
        out += '[' + header + "]\n";
        for (const auto& [name, value] : it.value()) out += EscapedKey(name) + '=' + EscapedValue(value) + '\n';
    }
    return out;
}

} // namespace IniFile
