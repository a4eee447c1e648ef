// Text typed into date, time and number fields, and serials and format strings of any kind:
// every reader answers or refuses, and what it accepts is a date the formatter can show.
#include "data/DateHelpers.h"
#include "fuzz/HeadlessServices.h"
#include "platform/DateTime.h"
#include "platform/db/FieldText.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {
void Check(bool ok)
{
    if (!ok)
        abort();
}

void Shown(TDateTime dt, const QString& format)
{
    (void)FormatDateTime(format, dt);
    (void)DateTimeToStr(dt);
    (void)DateTimeToIso(dt);
    const int day = DayOfWeek(dt);
    Check(day >= 0 && day <= 7);
}

void Accepted(TDateTime dt, const QString& format)
{
    Check(std::isfinite(dt));
    Shown(dt, format);
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 9)
        return 0;
    // Bytes 0-7: a serial (any double, NaN and infinities included); byte 8 picks the text's
    // encoding; the rest is the text, a NUL splitting off a format string.
    double serial;
    std::memcpy(&serial, data, sizeof serial);
    const char* begin = reinterpret_cast<const char*>(data + 9);
    const char* end = reinterpret_cast<const char*>(data + size);
    const char* split = std::find(begin, end, '\0');
    const QByteArray raw(begin, split - begin);
    const QString text = data[8] & 1 ? QString::fromUtf8(raw) : QString::fromLatin1(raw);
    const QString format = split < end ? QString::fromLatin1(split + 1, end - split - 1).left(64) : QStringLiteral("c");

    Shown(serial, format);
    int y, m, d, h, n, s, ms;
    DecodeDate(serial, y, m, d);
    DecodeTime(serial, h, n, s, ms);
    Check((y == 0 && m == 0 && d == 0) || (y >= 1 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= 31));
    Check(h >= 0 && h <= 23 && n >= 0 && n <= 59 && s >= 0 && s <= 59 && ms >= 0 && ms <= 999);

    TDateTime dt = 0;
    if (TryIsoToDateTime(text, dt))
        Accepted(dt, format);
    for (TFieldType type : {ftDate, ftTime, ftDateTime})
        if (TextToDateTime(text, type, dt))
            Accepted(dt, format);
    if (IsDateText(text) || IsTimeText(text) || IsDateTimeText(text)) {
        Accepted(TextToDateTimeOrZero(text), format);
        Accepted(TextToDateOrZero(text), format);
        Accepted(TextToTimeOrZero(text), format);
    }
    int pos = 1;
    if (ScanDate(text, pos, dt, 1950))
        Accepted(dt, format);
    pos = 1;
    if (ScanTime(text, pos, dt))
        Accepted(dt, format);
    if (ScanLeadingDate(text, dt))
        Accepted(dt, format);
    (void)DateTimePartAtCaret(int(data[8] >> 1), text, data[8] & 2);
    (void)TimePartAtCaret(int(data[8] >> 1), text);

    bool ok = false;
    const double number = TextToFloat(text, ok);
    if (ok) {
        (void)FloatToText(number);
        (void)CurrencyToText(number);
    }
    (void)IsFloatText(text);
    (void)IsIntegerText(text);
    (void)IsIntegerTextInRange(text, -1000, 1000);
    bool flag = false;
    (void)TextToBoolean(text, flag);
    (void)FloatToText(serial);
    (void)CurrencyToText(serial);
    return 0;
}
