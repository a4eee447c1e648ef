/*
 * Builds and reads ICMP messages; both directions compute the checksum over the whole message with
 * its checksum bytes set to zero.
 */
#include "net/IcmpMessage.h"

quint16 InternetChecksum(const void* bytes, int length)
{
    const auto* p = static_cast<const unsigned char*>(bytes);
    quint32 sum = 0;
    int i = 0;
    // Bytes pair big-endian into 16-bit words; 08 00 00 00 sums to 0x0800 and gives the checksum
    // 0xF7FF.
    for (; i + 1 < length; i += 2)
        sum += quint32(p[i]) << 8 | p[i + 1];
    if (i < length)
        sum += quint32(p[i]) << 8;
    // Folding twice adds the carries back in, since the first fold can itself carry past 16 bits.
    sum = (sum >> 16) + (sum & 0xFFFF);
    sum = (sum >> 16) + (sum & 0xFFFF);
    return quint16(~sum & 0xFFFF);
}

QByteArray BuildIcmpMessage(quint8 type, quint8 code, const QByteArray& data)
{
    // The checksum bytes start at zero so the sum covers the message exactly as a receiver will
    // check it.
    QByteArray m(4, '\0');
    m[0] = char(type);
    m[1] = char(code);
    m += data;
    const quint16 sum = InternetChecksum(m.constData(), int(m.size()));
    m[2] = char(sum >> 8);
    m[3] = char(sum & 0xFF);
    return m;
}

TIcmpReceived ParseIcmpDatagram(const QByteArray& datagram, bool withIpHeader)
{
    TIcmpReceived r;
    QByteArray m = datagram;
    if (withIpHeader && m.size() >= 20) {
        const auto first = quint8(m[0]);
        // The low nibble counts 32-bit words, so a first byte of 0x45 means version 4 with a
        // 20-byte header. A header that is not IPv4, or whose length does not fit, is left in
        // place.
        const int headerLength = (first & 0x0F) * 4;
        if ((first >> 4) == 4 && headerLength >= 20 && headerLength <= m.size())
            m.remove(0, headerLength);
    }
    if (m.size() < 4) {
        r.Error = 119;
        return r;
    }
    r.Type = quint8(m[0]);
    r.Code = quint8(m[1]);
    const quint16 stored = quint16(quint8(m[2])) << 8 | quint8(m[3]);
    // The stored checksum is zeroed before recomputing, matching how BuildIcmpMessage computed it.
    m[2] = 0;
    m[3] = 0;
    r.Checksum = stored == InternetChecksum(m.constData(), int(m.size()));
    r.Data = m.mid(4);
    return r;
}
