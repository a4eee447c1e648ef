#pragma once
// The six colours of a month calendar, each with its slot index: 0 BackColor (around the
// months), 1 TextColor (days), 2 TitleBackColor, 3 TitleTextColor, 4 MonthBackColor (behind
// the days), 5 TrailingTextColor (days of the neighbouring months). Writing a colour repaints
// the calendar that owns the object; the date-time picker's calendar options own one as well.
#include <QColor>
#include <QPointer>
#include <QWidget>
#include <array>

class TdaDateTimeColors {
public:
    enum { BackColorIndex, TextColorIndex, TitleBackColorIndex, TitleTextColorIndex, MonthBackColorIndex,
           TrailingTextColorIndex, ColorCount };

    // Defaults from the application's palette: clWindow, clWindowText, clActiveCaption,
    // clWhite, clWhite, clInactiveCaptionText.
    explicit TdaDateTimeColors(QWidget* owner = nullptr);

    QWidget* Owner() const { return FOwner; }
    QColor ColorAtIndex(int index) const;
    // Stores the colour and repaints the owning calendar.
    void SetColorAtIndex(int index, const QColor& color);
    // Gives the owning calendar every colour again.
    void ApplyColors();
    // Copies the five published colours (not BackColor); a missing source raises
    // EConvertError "Cannot assign a nil to a TdaDateTimeColors".
    void Assign(const TdaDateTimeColors* source);

    QColor BackColor() const { return FColors[BackColorIndex]; }
    QColor TextColor() const { return FColors[TextColorIndex]; }
    QColor TitleBackColor() const { return FColors[TitleBackColorIndex]; }
    QColor TitleTextColor() const { return FColors[TitleTextColorIndex]; }
    QColor MonthBackColor() const { return FColors[MonthBackColorIndex]; }
    QColor TrailingTextColor() const { return FColors[TrailingTextColorIndex]; }
    void SetBackColor(const QColor& c) { SetColorAtIndex(BackColorIndex, c); }
    void SetTextColor(const QColor& c) { SetColorAtIndex(TextColorIndex, c); }
    void SetTitleBackColor(const QColor& c) { SetColorAtIndex(TitleBackColorIndex, c); }
    void SetTitleTextColor(const QColor& c) { SetColorAtIndex(TitleTextColorIndex, c); }
    void SetMonthBackColor(const QColor& c) { SetColorAtIndex(MonthBackColorIndex, c); }
    void SetTrailingTextColor(const QColor& c) { SetColorAtIndex(TrailingTextColorIndex, c); }

private:
    QPointer<QWidget> FOwner;
    std::array<QColor, ColorCount> FColors;
};
