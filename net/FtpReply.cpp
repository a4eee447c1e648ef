/*
 * Parses and formats the pieces of the FTP control dialogue: reply classes, the passive-mode
 * address, the PORT argument, the quoted directory of a PWD reply and a size announced in a 150
 * reply. TFtpReplyReader consumes reply lines one at a time. It follows multi-line replies by
 * their three-character tag and reports whether more lines are awaited or the command succeeded or
 * failed.
 */
#include "net/FtpReply.h"

#include <arpa/inet.h>

TFtpReplyKind ClassifyFtpReply(const QByteArray& line)
{
    // An empty line counts as a failure.
    if (line.isEmpty())
        return TFtpReplyKind::Failure;
    switch (line[0]) {
    case '1': return TFtpReplyKind::Preliminary;
    case '2':
    // 3xx intermediate replies count as success here, like 2xx.
    case '3': return TFtpReplyKind::Success;
    default: return TFtpReplyKind::Failure;
    }
}

std::optional<TPasvTarget> ParsePasvReply(const QByteArray& line)
{
    if (!line.startsWith("227"))
        return std::nullopt;
    qsizetype i = line.indexOf('(');
    qsizetype end = line.size();
    if (i >= 0) {
        ++i;
        end = line.indexOf(')', i);
        if (end < 0)
            return std::nullopt;
    } else {
        // Some servers omit the parentheses: the fields follow the code and its text.
        i = 3;
        while (i < line.size() && !(line[i] >= '0' && line[i] <= '9'))
            ++i;
    }
    int fields[6];
    for (int f = 0; f < 6; ++f) {
        while (i < end && line[i] == ' ')
            ++i;
        int value = 0, digits = 0;
        // Up to four digits are read, so a field of four or more digits is rejected as too long.
        while (i < end && line[i] >= '0' && line[i] <= '9' && digits < 4) {
            value = value * 10 + (line[i] - '0');
            ++digits;
            ++i;
        }
        if (digits == 0 || digits > 3 || value > 255)
            return std::nullopt;
        while (i < end && line[i] == ' ')
            ++i;
        fields[f] = value;
        if (f < 5) {
            if (i >= end || line[i] != ',')
                return std::nullopt;
            ++i;
        }
    }
    if (i != end && line.indexOf('(') >= 0)
        return std::nullopt;
    // Without parentheses, a digit after the sixth field, spaces between allowed, also rejects the
    // reply.
    if (line.indexOf('(') < 0 && i < end && line[i] >= '0' && line[i] <= '9')
        return std::nullopt;
    const uint32_t hostOrder = (uint32_t(fields[0]) << 24) | (uint32_t(fields[1]) << 16)
                               | (uint32_t(fields[2]) << 8) | uint32_t(fields[3]);
    // The last two fields are high and low port bytes: 4,1 gives 4 * 256 + 1 = 1025; port 0 is
    // rejected below.
    const quint16 port = quint16(fields[4] * 256 + fields[5]);
    if (port == 0)
        return std::nullopt;
    // The address is answered in network byte order, ready for sockaddr_in.
    return TPasvTarget{htonl(hostOrder), port};
}

QByteArray FormatPortArgument(uint32_t address, quint16 port)
{
    const uint32_t h = ntohl(address);
    // Writes the four address bytes and the port split into high and low byte, so port 1025 ends
    // with "4,1".
    return QByteArray::number((h >> 24) & 0xFF) + ',' + QByteArray::number((h >> 16) & 0xFF) + ','
           + QByteArray::number((h >> 8) & 0xFF) + ',' + QByteArray::number(h & 0xFF) + ','
           + QByteArray::number(port >> 8) + ',' + QByteArray::number(port & 0xFF);
}

QString PathFromPwdReply(const QByteArray& line)
{
    const qsizetype open = line.indexOf('"');
    if (open < 0)
        return {};
    QByteArray path;
    for (qsizetype i = open + 1; i < line.size(); ++i) {
        if (line[i] == '"') {
            // A doubled quote stands for one quote inside the path: "/a""b" gives /a"b.
            if (i + 1 < line.size() && line[i + 1] == '"') {
                path += '"';
                ++i;
                continue;
            }
            return QString::fromUtf8(path);
        }
        path += line[i];
    }
    // An unterminated quote gives an empty path.
    return {};
}

QString TrailLine(const QString& command, const QString& argument)
{
    QString line = command;
    if (!argument.isEmpty())
        line += QLatin1Char(' ')
                + (command.compare(QLatin1String("PASS"), Qt::CaseInsensitive) == 0 ? QStringLiteral("****") : argument);
    return line.left(255);
}

qint64 AnnouncedTransferSize(const QByteArray& line)
{
    if (!line.startsWith("150"))
        return -1;
    const QByteArray lower = line.toLower();
    // Matches case-insensitively on the last " bytes)"; e.g. "150 Opening data connection (1234
    // bytes)" gives 1234.
    qsizetype at = lower.lastIndexOf(" bytes)");
    if (at < 0)
        return -1;
    qsizetype first = at;
    while (first > 0 && lower[first - 1] >= '0' && lower[first - 1] <= '9')
        --first;
    // The digits must directly follow "(", and more than 18 are refused so that the value fits in
    // qint64.
    if (first == at || first == 0 || lower[first - 1] != '(' || at - first > 18)
        return -1;
    return lower.mid(first, at - first).toLongLong();
}

bool HoldsLineBreak(const QString& text)
{
    // NUL counts too, alongside CR and LF.
    return text.contains(u'\r') || text.contains(u'\n') || text.contains(QChar(0));
}

TFtpReplyReader::TStep TFtpReplyReader::Add(const QByteArray& line)
{
    // Every added line counts toward kMaxLines, whatever reply it belongs to.
    if (++FLines > kMaxLines)
        return TStep::TooManyLines;
    bool final = false;
    if (FMulti)
        final = line.size() >= 4 && line.startsWith(FTag) && line[3] == ' ';
    else if (line.size() >= 4 && line[3] == '-') {
        FTag = line.left(3);
        FMulti = true;
    } else
        final = true;
    if (!final)
        return TStep::More;
    FMulti = false;
    // A size is taken only from a final line and is kept across later replies.
    if (const qint64 size = AnnouncedTransferSize(line); size >= 0)
        FAnnounced = size;
    switch (ClassifyFtpReply(line)) {
    case TFtpReplyKind::Success:
        return TStep::Success;
    case TFtpReplyKind::Preliminary:
        // A 1xx reply is complete, but the command awaits a further reply.
        return TStep::More;
    case TFtpReplyKind::Failure:
        // A 426 while FAbor is set is noted in FAbortFailure and treated as More, so the reply
        // that answers the abort is still read.
        if (FAbor && line.startsWith("426")) {
            FAbortFailure = true;
            return TStep::More;
        }
        return TStep::Failure;
    }
    return TStep::Failure;
}
