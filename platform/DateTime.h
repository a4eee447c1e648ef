#pragma once
// Dates and times as a day serial: the whole part counts days since 1899-12-30, the
// fraction is the time of day. FormatSettings holds the one set of display conventions
// (short date m/d/yyyy, '/' and ':', '.', English names, AM/PM) that every part shares.
#include <QString>
#include <QStringList>
#include <array>

using TDateTime = double;

struct TFormatSettings {
    QChar DateSeparator = QLatin1Char('/');
    QChar TimeSeparator = QLatin1Char(':');
    QChar DecimalSeparator = QLatin1Char('.');
    QChar ThousandSeparator = QLatin1Char(',');
    QString ShortDateFormat = QStringLiteral("m/d/yyyy");
    QString LongDateFormat = QStringLiteral("dddd, mmmm d, yyyy");
    QString ShortTimeFormat = QStringLiteral("h:mm AMPM");
    QString LongTimeFormat = QStringLiteral("h:mm:ss AMPM");
    QString TimeAMString = QStringLiteral("AM");
    QString TimePMString = QStringLiteral("PM");
    QString CurrencyString = QStringLiteral("$");
    int CurrencyFormat = 0;      // 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $"
    int NegCurrFormat = 0;       // 0 "($1)"
    int CurrencyDecimals = 2;
    // Two-digit years fall in the century window starting this many years before now;
    // 0 means "the current century".
    int TwoDigitYearCenturyWindow = 0;
    // The first day of the week: 0 = Monday ... 6 = Sunday.
    int FirstDayOfWeek = 6;
    std::array<QString, 12> ShortMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::array<QString, 12> LongMonthNames{"January", "February", "March",     "April",   "May",      "June",
                                           "July",    "August",   "September", "October", "November", "December"};
    std::array<QString, 7> ShortDayNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    std::array<QString, 7> LongDayNames{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
};

// The shared settings (mutable, for tests and options); Default() gives the pinned values.
TFormatSettings& FormatSettings();
TFormatSettings DefaultFormatSettings();
// Restores the shared settings to the pinned values when it leaves scope (tests).
class TFormatSettingsGuard {
public:
    TFormatSettingsGuard() : FSaved(FormatSettings()) {}
    ~TFormatSettingsGuard() { FormatSettings() = FSaved; }
private:
    TFormatSettings FSaved;
};

constexpr double MSecsPerDay = 86400000.0;

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
bool TryEncodeDate(int year, int month, int day, TDateTime& result);
TDateTime EncodeDate(int year, int month, int day);   // EConvertError when invalid
bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& result);
TDateTime EncodeTime(int hour, int min, int sec, int msec);
// A serial no date can have (before 0001-01-01, after 9999, not a number) decodes as zeros.
void DecodeDate(TDateTime dt, int& year, int& month, int& day);
void DecodeTime(TDateTime dt, int& hour, int& min, int& sec, int& msec);
int DayOfWeek(TDateTime dt); // 1 = Sunday .. 7 = Saturday; 0 for a serial that is no date

// Now, Date and Time come from the clock service, so tests can fix them.
TDateTime Now();
TDateTime Date();
TDateTime Time();

// Format letters: c d dd ddd dddd ddddd dddddd m mm mmm mmmm yy yyyy h hh n nn s ss
// z zzz t tt am/pm a/p ampm / : and quoted literals ('x' or "x").
QString FormatDateTime(const QString& format, TDateTime dt, const TFormatSettings& fs = FormatSettings());
QString DateToStr(TDateTime dt);
QString TimeToStr(TDateTime dt);
QString DateTimeToStr(TDateTime dt);

// Storage forms: ISO "YYYY-MM-DD", "HH:MM:SS", "YYYY-MM-DD HH:MM:SS".
QString DateToIso(TDateTime dt);
QString TimeToIso(TDateTime dt);
QString DateTimeToIso(TDateTime dt);
bool TryIsoToDateTime(const QString& text, TDateTime& result);
