// Renders the month calendar to PNG files for a look at how it appears: one month; three
// months with bold days (Sundays and the 15th) and week numbers; a range picked in
// multi-select mode; the year menu open under the title (with the edit item): calendar_shots <folder>.
#include "controls/calendar/MonthCalendar.h"

#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <cstdio>

namespace {
// The output folder, set once in main from the first argument or the current folder, before any
// Save.
QString gOut;

// Writes the image under the output folder and prints its path, so each file made shows on
// standard output.
void Save(const QImage& image, const QString& name)
{
    const QString file = gOut + QLatin1Char('/') + name;
    image.save(file);
    std::printf("%s\n", qPrintable(file));
}

void Save(QWidget& w, const QString& name)
{
    // Three rounds of event processing let pending layout and paint events run before the widget
    // is grabbed.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    Save(w.grab().toImage(), name);
}

void BoldSundaysAndFifteenths(QObject*, TDateTime date, int, int day, int, bool& accept)
{
    // Bold when DayOfWeek gives 1 or the day of the month is 15; the other arguments are unused.
    accept = DayOfWeek(date) == 1 || day == 15;
}
}

int main(int argc, char** argv)
{
    // The offscreen platform is used unless the caller chose one, so the shots render without a
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    gOut = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");

    {
        TdaMonthCalendar cal;
        cal.SetBorderStyle(bsSingle);
        cal.SetDate(EncodeDate(2026, 3, 18) + EncodeTime(9, 30, 0, 0));
        cal.show();
        Save(cal, QStringLiteral("calendar_one_month.png"));
    }
    {
        TdaMonthCalendar cal;
        cal.SetBorderStyle(bsSingle);
        // Day states let the handler set the bold days; week numbers are shown as well.
        cal.SetOptions(MonthOption(mdoDayState) | MonthOption(mdoWeekNumbers));
        cal.SetOnCalcBoldDay(BoldSundaysAndFifteenths);
        const TCalendarMetrics& m = cal.Model().Layout().Metrics();
        // Three minimum widths plus two gaps give room for three months side by side.
        cal.SetWidth(3 * cal.MinimumSize().width() + 2 * m.Gap);
        cal.SetDate(EncodeDate(2026, 4, 9));
        cal.show();
        Save(cal, QStringLiteral("calendar_three_months_bold_weeks.png"));
    }
    {
        TdaMonthCalendar cal;
        cal.SetBorderStyle(bsSingle);
        cal.SetOptions(MonthOption(mdoDayState) | MonthOption(mdoMultiSelect));
        // The max date lies after the picked range, so the whole week from the 10th to the 16th
        // stays within the allowed days.
        cal.SetMaxDate(EncodeDate(2026, 3, 27));
        cal.SetDate(EncodeDate(2026, 3, 10));
        cal.SetSelectionRange(EncodeDate(2026, 3, 10), EncodeDate(2026, 3, 16));
        cal.show();
        Save(cal, QStringLiteral("calendar_range.png"));
    }
    {
        TdaMonthCalendar cal;
        cal.SetBorderStyle(bsSingle);
        cal.SetPopupYearOptions({6, 2, 2017, true});
        cal.SetMaxDate(EncodeDate(2027, 2, 28));
        cal.SetDate(EncodeDate(2026, 3, 18));
        // The window is moved so its global position is known; the title rectangles below are
        // local and are mapped to global for the press.
        cal.move(200, 40);
        cal.show();
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        const TMonthCalendarModel& m = cal.Model();
        QRect monthRect, yearRect;
        // TitleParts fills the rectangles of the first month's month and year texts; only the year
        // one is used, as the click point.
        m.Layout().TitleParts(0, m.TitleMonthText(0), m.TitleYearText(0), monthRect, yearRect);
        // The zero-delay timer fires at the next event processing, which main itself never does
        // after this point, so the lambda runs while the press sent below has the year menu open.
        QTimer::singleShot(0, &cal, [&cal] {
            TCalendarPopupMenu* menu = cal.YearMenu();
            menu->Highlight(menu->HighlightedIndex());
            QApplication::processEvents();
            // The calendar and the menu as the screen shows them.
            const QRect calRect(cal.mapToGlobal(QPoint(0, 0)), cal.size());
            // The union of the calendar and the menu in global coordinates; each grab is drawn
            // offset by the union's top-left, and grey fills the rest.
            const QRect all = calRect.united(menu->geometry());
            QImage image(all.size(), QImage::Format_ARGB32);
            image.fill(QColor(0xD8, 0xD8, 0xD8));
            QPainter p(&image);
            p.drawPixmap(calRect.topLeft() - all.topLeft(), cal.grab());
            p.drawPixmap(menu->pos() - all.topLeft(), menu->grab());
            p.end();
            Save(image, QStringLiteral("calendar_year_menu.png"));
            menu->close();
        });
        // A left press at the year text's centre, given in local and global coordinates, is sent
        // straight to the calendar without the event queue.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(yearRect.center()), QPointF(cal.mapToGlobal(yearRect.center())),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&cal, &press);
    }
    return 0;
}
