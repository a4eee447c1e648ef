// Renders date-time pickers to PNG files for a look at how they appear: pickers bound to a
// date, a time and a date-time field of a small table (the date-time one focused with its
// day selected), and a picker with its calendar dropped down: datetime_shots <folder>.
#include "controls/datetime/DBDateTimePicker.h"
#include "controls/datetime/PopupCalendar.h"
#include "data/DaDataSource.h"
#include "data/DaQuery.h"
#include "platform/db/Database.h"
#include "platform/db/Session.h"
#include "platform/widgets/DropDownWindow.h"

#include <QApplication>
#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>

namespace {
// The output folder is set once in main, from the first argument or "." by default, and Save puts
// every file in it.
QString gOut;

// Several passes of event processing let show, layout, focus and paint events settle before a
// grab. One pass can leave events that were posted while handling earlier ones.
void Pump()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// QImage::save picks the format from the file name's extension, so the names given below produce
// PNG files. The path is printed whether or not the save succeeds, because the result of save() is
// not checked.
void Save(const QImage& image, const QString& name)
{
    const QString file = gOut + QLatin1Char('/') + name;
    image.save(file);
    std::printf("%s\n", qPrintable(file));
}
}

int main(int argc, char** argv)
{
    // The offscreen platform is used unless the caller has chosen one, so the tool runs without a
    // display. The variable must be set before QApplication is constructed to take effect.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    gOut = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");

    // The database file lives in a temporary folder that is removed when main returns. The alias
    // below points at that file, and db.Open() finds it through the alias name.
    QTemporaryDir dir;
    TDatabase::SetAliasPath(QStringLiteral("shots"), dir.filePath(QStringLiteral("shots.db")));
    TSession session;
    session.SetSessionName(QStringLiteral("ShotSession"));
    TDatabase db;
    db.SetAliasName(QStringLiteral("shots"));
    db.SetDatabaseName(QStringLiteral("shots"));
    db.SetSessionName(QStringLiteral("ShotSession"));
    db.SetLoginPrompt(false);
    db.Open();
    // One table with one row holding a date, a time and a timestamp gives each of the three bound
    // pickers a field of a different type.
    db.Connection().Exec(QStringLiteral("CREATE TABLE Events (Id INTEGER PRIMARY KEY, Day DATE, At TIME, Stamp TIMESTAMP)"));
    db.Connection().Exec(
        QStringLiteral("INSERT INTO Events VALUES (1, '2026-03-18', '14:30:00', '2026-03-18 09:05:30')"));
    TdaQuery query;
    query.SetDatabaseName(QStringLiteral("shots"));
    query.SetSessionName(QStringLiteral("ShotSession"));
    query.SetSQLText(QStringLiteral("Select * from Events"));
    query.SetRequestLive(true);
    query.Open();
    TdaDataSource source;
    source.SetDataSet(&query);

    QWidget form;
    form.setWindowTitle(QStringLiteral("Pickers"));
    auto* layout = new QFormLayout(&form);
    // The pickers are created without a parent. addRow hands them to the form, which then owns
    // them and deletes them. Each one gets its field name as its object name.
    auto bound = [&](const char* field) {
        auto* p = new TdaDBDateTimePicker;
        p->setObjectName(QString::fromLatin1(field));
        p->SetDataSource(&source);
        p->SetDataField(QString::fromLatin1(field));
        return p;
    };
    TdaDBDateTimePicker* day = bound("Day");
    TdaDBDateTimePicker* at = bound("At");
    TdaDBDateTimePicker* stamp = bound("Stamp");
    layout->addRow(QStringLiteral("Date:"), day);
    layout->addRow(QStringLiteral("Time:"), at);
    layout->addRow(QStringLiteral("Date and time:"), stamp);
    form.resize(320, 110);
    form.show();
    // The form is made the active window before focus is set. This way the focused picker and its
    // selected element are drawn as they look in an active window.
    form.activateWindow();
    QApplication::setActiveWindow(&form);
    Pump();
    stamp->setFocus(Qt::TabFocusReason);
    Pump();
    stamp->Model().SetElementIndex(2);
    stamp->Model().SelectElement();
    Pump();
    Save(form.grab().toImage(), QStringLiteral("datetime_pickers.png"));

    // The date picker with its calendar down: the form and the drop-down in one picture.
    day->setFocus(Qt::TabFocusReason);
    Pump();
    day->DropDown();
    Pump();
    // If the picker reports no drop-down window, the second picture is skipped. Example of the
    // composition: a form at global (100,100) with a popup of 200x180 at global (100,140) gives
    // ddRect (0,40,200,180). The union with the 320x110 form is then 320x220. Areas covered by
    // neither window keep the grey fill.
    if (TDropDownWindow* dd = day->DropDownWindow()) {
        const QPoint formAt = form.mapToGlobal(QPoint(0, 0));
        const QRect ddRect(dd->mapToGlobal(QPoint(0, 0)) - formAt, dd->size());
        const QRect all = QRect(QPoint(0, 0), form.size()).united(ddRect);
        QImage image(all.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(0xd0, 0xd0, 0xd0));
        QPainter p(&image);
        // Offsetting by -all.topLeft() keeps both images inside the canvas even when the popup
        // reaches above or left of the form, where all.topLeft() goes negative.
        p.drawImage(-all.topLeft(), form.grab().toImage());
        p.drawImage(ddRect.topLeft() - all.topLeft(), dd->grab().toImage());
        // The painter is ended before saving, so all drawing has been applied to the image.
        p.end();
        Save(image, QStringLiteral("datetime_dropped_down.png"));
    }
    day->CloseUp(false);
    query.Close();
    // Clearing the alias path undoes the global mapping set at the start, before the temporary
    // folder is removed.
    TDatabase::SetAliasPath(QStringLiteral("shots"), QString());
    return 0;
}
