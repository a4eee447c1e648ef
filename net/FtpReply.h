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
