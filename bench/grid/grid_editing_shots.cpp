// Renders the data grid at work to PNG files: the in-place editor open on a masked cell, a
// column being dragged by its title (its image over the grid), and several selected rows;
// then the main window's Custom page with a tag being typed: grid_editing_shots <folder>.
#include "composer/MainData.h"
#include "composer/MainForm.h"
#include "controls/grid/DaInplaceEdit.h"
#include "controls/grid/DBGrid.h"
#include "data/DaDataSource.h"
#include "data/DaQuery.h"
#include "data/DaTable.h"
#include "platform/ProgramHome.h"
#include "platform/db/Database.h"
#include "platform/db/Session.h"
#include "platform/db/Sqlite.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <cstdio>

namespace {
// Events are processed three times so that paints and layout work posted while handling earlier
// events also run before the grab. The path is printed, so the run lists each PNG it wrote.
void Save(QWidget& w, const QString& file)
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    w.grab().save(file);
    std::printf("%s\n", qPrintable(file));
}

// Showing the window is not enough: it is also made the application's active window.
// QApplication::focusWidget only reports focus inside the active window, and TypeText depends on
// that.
void Activate(QWidget& w)
{
    w.show();
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    QApplication::processEvents();
}

void Mouse(QWidget* w, QEvent::Type type, QPoint p, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    // The buttons value is the state after the event. On a press or a move the left button is
    // held, which is what makes the moves in shot 2 a drag. On a release no button is held.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, p, w->mapToGlobal(p), Qt::LeftButton, buttons, mods);
    QApplication::sendEvent(w, &e);
}

// Focus is looked up again for each character. If a key moves focus, for example to an editor it
// opened, the following characters go to the new focus widget. Typing stops as soon as nothing has
// focus.
void TypeText(const QString& text)
{
    for (QChar c : text) {
        QWidget* target = QApplication::focusWidget();
        if (!target)
            return;
        // Upper-casing gives the Qt key code for letters and digits: 'x' becomes 'X', which is
        // Qt::Key_X. A space has to map to Qt::Key_Space. Shift is sent only for upper-case
        // letters, and the event text is always the character itself.
        const int key = c == QLatin1Char(' ') ? int(Qt::Key_Space) : int(c.toUpper().unicode());
        QKeyEvent press(QEvent::KeyPress, key, c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &release);
    }
}
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The output folder defaults to the current one. For example, "grid_editing_shots shots"
    // writes shots/grid_editor_masked.png and the other PNGs.
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QTemporaryDir dir;
    {
        // The connection only builds and fills the file, and it is destroyed at the end of this
        // block, before the alias is opened. The file lives in dir, so it is gone when main
        // returns.
        TSqliteConnection c;
        c.Open(dir.filePath(QStringLiteral("shots.db")));
        c.Exec(QStringLiteral("CREATE TABLE Tags (Tag VARCHAR(25) PRIMARY KEY, Value VARCHAR(55), "
                              "Review VARCHAR(10), Owner VARCHAR(20), Pages INTEGER, Notes VARCHAR(40))"));
        c.Exec(QStringLiteral(
            "INSERT INTO Tags VALUES "
            "('x-owner', 'Ann Lee', '6/30/2026', 'web team', 12, 'checked each quarter'),"
            "('x-department', 'Sales and marketing', '7/1/2026', 'sales', 40, ''),"
            "('x-review-date', '2026-06-30', '1/15/2027', 'web team', 3, 'set by the audit'),"
            "('x-audience', 'customers', '', 'support', 8, ''),"
            "('x-language', 'en-GB', '2/2/2026', 'web team', 65, 'British spelling'),"
            "('x-region', 'Europe', '', 'sales', 21, ''),"
            "('x-status', 'draft', '3/3/2026', 'legal', 5, 'waiting for legal')"));
    }
    // The alias names the file. The database, and below the query, refer to it by that alias and
    // by session name "S", so all of these names must match.
    TDatabase::SetAliasPath(QStringLiteral("shots"), dir.filePath(QStringLiteral("shots.db")));
    TSession session;
    session.SetSessionName(QStringLiteral("S"));
    TDatabase db;
    db.SetAliasName(QStringLiteral("shots"));
    db.SetDatabaseName(QStringLiteral("shots"));
    db.SetSessionName(QStringLiteral("S"));
    db.SetLoginPrompt(false);
    db.Open();

    TdaQuery q;
    q.SetDatabaseName(QStringLiteral("shots"));
    q.SetSessionName(QStringLiteral("S"));
    q.SetSQLText(QStringLiteral("SELECT * FROM Tags"));
    q.SetRequestLive(true);
    // This attaches a picture mask to the Review field, so the in-place editor opened on that cell
    // in shot 1 is a masked one.
    q.PictureMasks().Add(QStringLiteral("Review\t#[#]/#[#]/##[##]\tT\tT"));
    TdaDataSource src;
    src.SetDataSet(&q);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Tags"));
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* grid = new TdaDBGrid(&window);
    layout->addWidget(grid);
    window.resize(560, 230);
    grid->SetDataSource(&src);
    // The window is made active before anything is typed, so that the key events in shot 1 find a
    // focus widget.
    Activate(window);
    q.Open();
    q.FieldByName(QStringLiteral("Tag"))->SetDisplayWidth(14);
    q.FieldByName(QStringLiteral("Value"))->SetDisplayWidth(20);
    q.FieldByName(QStringLiteral("Review"))->SetDisplayWidth(10);
    q.FieldByName(QStringLiteral("Owner"))->SetDisplayWidth(10);
    q.FieldByName(QStringLiteral("Pages"))->SetDisplayWidth(5);
    // The display widths are set on the fields after Open. LayoutChanged is then called on the
    // grid so the shots use them.
    grid->LayoutChanged();
    grid->setFocus();
    QApplication::processEvents();

    // 1. The editor open on the masked "Review" cell, half-way through a date.
    q.MoveBy(3);
    // The current record is three records on from the first, and the third data column (Review) is
    // selected. The two TypeText calls send the same keys as one call with "122".
    grid->SelectColumn(2);
    TypeText(QStringLiteral("12"));
    TypeText(QStringLiteral("2"));
    Save(window, out + QStringLiteral("/grid_editor_masked.png"));
    // Cancel drops the half-typed date, so the record is unchanged for the following shots.
    q.Cancel();
    grid->SelectColumn(0);

    // 2. "Value" dragged by its title towards "Owner": its image over the grid.
    QWidget* vp = grid->viewport();
    // Row 0 of CellRect is the title row, so the press lands in the middle of a title.
    const QPoint from = grid->CellRect(2, 0).center();
    // The press, a short move and a long move all keep the left button held. The release comes
    // only after Save, so the grab catches the drag while it is still under way.
    Mouse(vp, QEvent::MouseButtonPress, from);
    Mouse(vp, QEvent::MouseMove, from + QPoint(4, 0));
    Mouse(vp, QEvent::MouseMove, from + QPoint(150, 0));
    Save(window, out + QStringLiteral("/grid_column_drag.png"));
    Mouse(vp, QEvent::MouseButtonRelease, from + QPoint(150, 0));

    // 3. Several records selected: Ctrl-clicks and a Shift range.
    grid->SetOptions(grid->Options() | dgMultiSelect);
    // Without this option the Shift-click below would not select a range.
    grid->SetMultiSelectOptions(msoShiftSelect);
    q.First();
    // Each click is a press and a release at the same point, carrying the same modifier.
    auto click = [&](int row, Qt::KeyboardModifiers mods) {
        // Rows are counted from the first data row: TitleOffset skips the title row(s).
        const QPoint p = grid->CellRect(1, grid->TitleOffset() + row).center();
        Mouse(vp, QEvent::MouseButtonPress, p, mods);
        Mouse(vp, QEvent::MouseButtonRelease, p, mods);
    };
    // Rows 0 and 2 are Ctrl-clicked, then row 4 is Shift-clicked. The count printed is whatever
    // the grid reports for that sequence.
    click(0, Qt::ControlModifier);
    click(2, Qt::ControlModifier);
    click(4, Qt::ShiftModifier);
    std::printf("selected %d records\n", grid->SelectedCount());
    Save(window, out + QStringLiteral("/grid_selected_rows.png"));
    q.Close();

    // The main window's Custom page, a tag being typed into the working copy.
    QTemporaryDir home;
    // The program home is set to a temporary folder. It is set back to empty before that folder is
    // removed at the end of main.
    ProgramHome::SetPath(home.path());
    {
        // The form lives in its own block, so it is destroyed before the program home is cleared.
        TForm1 form;
        form.resize(760, 520);
        // The form's SQUE table gets three string fields and two posted records before the form is
        // shown.
        TdaTable* work = form.Data()->SQUE;
        work->CreateTable({{"Tag", ftString, 255, false, {}}, {"Value", ftString, 255, false, {}},
                           {"SchemaName", ftString, 100, false, {}}});
        work->Open();
        for (auto [tag, value] : {std::pair{"x-owner", "Ann Lee"}, std::pair{"x-department", "Web team"}}) {
            work->Append();
            work->FieldByName(QStringLiteral("Tag"))->SetAsString(QString::fromLatin1(tag));
            work->FieldByName(QStringLiteral("Value"))->SetAsString(QString::fromLatin1(value));
            work->Post();
        }
        Activate(form);
        form.PageControl1->setTabVisible(form.PageControl1->indexOf(form.CustomTab), true);
        form.PageControl1->setCurrentWidget(form.CustomTab);
        work->Close();
        work->Open();
        QApplication::processEvents();
        auto* custom = form.findChild<TdaDBGrid*>(QStringLiteral("daDBGrid1"));
        custom->setFocus();
        // The current record is moved to the last one, so the Down key below goes past the end of
        // the data.
        work->Last();
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(custom, &down);   // a new row at the end
        TypeText(QStringLiteral("x-review"));
        // Tab goes to whatever has focus after the tag was typed, which moves typing on to the
        // next cell.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget(), &tab);
        TypeText(QStringLiteral("every June"));
        Save(form, out + QStringLiteral("/custom_page_editing.png"));
        // The row being inserted is cancelled, never posted, so the table is left with its two
        // records.
        work->Cancel();
        work->Close();
    }
    ProgramHome::SetPath(QString());
    return 0;
}
