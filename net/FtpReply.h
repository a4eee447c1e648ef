#pragma once
// Pure helpers of the FTP client: reply classification, the passive-mode reply, the PORT
// argument, the directory of a PWD reply and the protocol-trail text of a command.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

enum class TFtpReplyKind { Preliminary, Success, Failure };

// By the first character: "1" preliminary, "2"/"3" success, anything else failure.
TFtpReplyKind ClassifyFtpReply(const QByteArray& line);

// The port of a "227" reply: six decimal fields 0-255 in parentheses (or, without them,
// after the code), separated by commas. Address fields are checked but not used: the data
// connection goes to the control connection's peer. Empty for anything else.
struct TPasvTarget { uint32_t address; quint16 port; };
std::optional<TPasvTarget> ParsePasvReply(const QByteArray& line);

// "h1,h2,h3,h4,p1,p2" for a network-order address and a port.
QByteArray FormatPortArgument(uint32_t address, quint16 port);

// The directory named by a "257" reply: the text between the first double quote and its
// closing quote, a doubled quote standing for one. Empty when there is none.
QString PathFromPwdReply(const QByteArray& line);

// The trail text of a command: Command, or Command + " " + Argument, cut to 255 characters;
// a password is never shown.
QString TrailLine(const QString& command, const QString& argument);

// The size a "150" reply announces as "(N bytes)" (any case); -1 when it names none.
qint64 AnnouncedTransferSize(const QByteArray& line);

// True when text sent on the control connection would hold a line end or NUL, so it would
// reach the server as more than the one command meant.
bool HoldsLineBreak(const QString& text);

// The lines that answer one command, taken one at a time: a multi-line reply ("123-" ...
// "123 "), any number of preliminary replies (1xx) before the final one, and for ABOR a
// "426" that counts as preliminary. Counts the lines and keeps the size a 150 announces.
class TFtpReplyReader {
public:
    enum class TStep { More, Success, Failure, TooManyLines };
    // The most lines one command's answer may have.
    static constexpr int kMaxLines = 1000;

    explicit TFtpReplyReader(bool abor = false) : FAbor(abor) {}
    TStep Add(const QByteArray& line);
    int Lines() const { return FLines; }
    // The size the last "150" announced, or -1.
    qint64 AnnouncedSize() const { return FAnnounced; }
    // An ABOR's "426" was met.
    bool SawAbortFailure() const { return FAbortFailure; }

private:
    bool FAbor;
    bool FMulti = false;
    bool FAbortFailure = false;
    QByteArray FTag;
    int FLines = 0;
    qint64 FAnnounced = -1;
};
