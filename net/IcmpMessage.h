#pragma once
// ICMP messages as the ICMP port sends and receives them: byte 0 type, byte 1 code, bytes
// 2-3 checksum, then the data. The checksum is the Internet checksum (RFC 1071).
#include <QByteArray>
#include <QString>
#include <cstdint>

// The Internet checksum of `length` bytes: the ones' complement of the ones'-complement sum
// of the 16-bit words, a last odd byte padded with a zero byte. The value reads as the two
// bytes stored in network order (byte 2 = high, byte 3 = low).
quint16 InternetChecksum(const void* bytes, int length);

// A message of `type` and `code` carrying `data`, with its checksum filled in.
QByteArray BuildIcmpMessage(quint8 type, quint8 code, const QByteArray& data);

struct TIcmpReceived {
    int Error = 0;          // 0, or 119 when fewer than 4 bytes are left
    quint8 Type = 0;
    quint8 Code = 0;
    QByteArray Data;        // everything from byte 4 on
    bool Checksum = false;  // the stored checksum matches the message
};

// Reads one received datagram. With `withIpHeader` (raw sockets) an IPv4 header in front
// of the message is removed first: its length comes from the header itself, so a header
// with options is removed as well as the plain 20-byte one.
TIcmpReceived ParseIcmpDatagram(const QByteArray& datagram, bool withIpHeader);
