// Renders the grid's cell controls to PNG files: a check-box column in both looks, a lookup
// combo open over its cell, memo cells with and without mGridShow, and the memo dialog
// editable and view-only: grid_cell_shots <folder>.
#include "controls/grid/DBGrid.h"
#include "controls/lookup/DBLookupCombo.h"
#include "controls/memo/MemoDialog.h"
#include "controls/memo/MemoDlg.h"
#include "data/DaDataSource.h"
#include "data/DaQuery.h"
#include "data/Intl.h"
#include "platform/db/Database.h"
#include "platform/db/Session.h"
#include "platform/Services.h"
#include "platform/db/Sqlite.h"
#include "platform/widgets/DropDownWindow.h"

#include <QApplication>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>

namespace {
void Settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

void SaveImage(const QImage& image, const QString& file)
{
    image.save(file);
    std::printf("%s\n", qPrintable(file));
}

void Save(QWidget& w, const QString& file)
{
    Settle();
    SaveImage(w.grab().toImage(), file);
}

TdaQuery* NewQuery(const QString& sql, bool live, QObject* owner)
{
    auto* q = new TdaQuery(owner);
    q->SetDatabaseName(QStringLiteral("shots"));
    q->SetSessionName(QStringLiteral("S"));
    q->SetSQLText(sql);
    q->SetRequestLive(live);
    return q;
}

// Runs the memo dialog over the field and saves its window once shown.
void ShootMemoDialog(TDataSource* source, const QString& field, bool viewOnly, const QString& file)
{
    TdaMemoDialog dialog;
    dialog.SetDataSource(source);
    dialog.SetDataField(field);
    dialog.SetCaption(QStringLiteral("Page notes"));
    if (viewOnly)
        dialog.SetMemoAttributes(dialog.MemoAttributes() | mViewOnly);
    else
        dialog.UserButton1Caption = QStringLiteral("&Spell");
    dialog.DlgLeft = -1;
    dialog.OnInitDialog = [file, viewOnly](TdaMemoDlg* form) {
        QTimer::singleShot(0, form, [form, file, viewOnly] {
            if (!viewOnly)
                form->Memo->appendPlainText(QStringLiteral("A line typed in the window."));
            Save(*form, file);
            form->Memo->document()->setModified(false);
            form->done(mrCancel);
        });
    };
    dialog.Execute();
}
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QTemporaryDir dir;
    {
        TSqliteConnection c;
        c.Open(dir.filePath(QStringLiteral("shots.db")));
        c.Exec(QStringLiteral("CREATE TABLE Kinds (Code VARCHAR(5) PRIMARY KEY, Title VARCHAR(20))"));
        c.Exec(QStringLiteral("INSERT INTO Kinds VALUES ('ART', 'Article'), ('BLOG', 'Blog post'), "
                              "('CAT', 'Catalogue'), ('FAQ', 'Questions'), ('NEWS', 'News item')"));
        c.Exec(QStringLiteral("CREATE TABLE Pages (Id INTEGER PRIMARY KEY, Page VARCHAR(30), Kind VARCHAR(5), "
                              "Published VARCHAR(5), Notes MEMO)"));
        c.Exec(QStringLiteral(
            "INSERT INTO Pages VALUES "
            "(1, 'index.html', 'NEWS', 'True', 'Home page: check the news box every Monday.'),"
            "(2, 'about/team.html', 'ART', 'false', 'Photos still missing for two people.'),"
            "(3, 'products.html', 'CAT', 'True', 'Prices change in April.' || char(13, 10) || 'Keep the old list.'),"
            "(4, 'contact.htm', 'FAQ', 'False', NULL),"
            "(5, 'blog/first.html', 'BLOG', 'True', 'Draft')"));
    }
    TDatabase::SetAliasPath(QStringLiteral("shots"), dir.filePath(QStringLiteral("shots.db")));
    TSession session;
    session.SetSessionName(QStringLiteral("S"));
    TDatabase db;
    db.SetAliasName(QStringLiteral("shots"));
    db.SetDatabaseName(QStringLiteral("shots"));
    db.SetSessionName(QStringLiteral("S"));
    db.SetLoginPrompt(false);
    db.Open();

    QWidget form;
    form.setWindowTitle(QStringLiteral("Pages"));
    auto* layout = new QVBoxLayout(&form);
    TdaQuery* kinds = NewQuery(QStringLiteral("SELECT * FROM Kinds ORDER BY Code"), false, &form);
    kinds->Open();
    TdaQuery* pages = NewQuery(QStringLiteral("SELECT * FROM Pages ORDER BY Id"), true, &form);
    pages->ControlType().Add(QStringLiteral("Published;CheckBox;True;False"));
    pages->ControlType().Add(QStringLiteral("Kind;LookupCombo;KindCombo"));
    TdaDataSource source;
    source.SetDataSet(pages);
    auto* combo = new TdaDBLookupCombo(&form);
    combo->setObjectName(QStringLiteral("KindCombo"));
    combo->SetLookupTable(kinds);
    combo->SetLookupField(QStringLiteral("Code"));
    combo->hide();
    auto* grid = new TdaDBGrid;
    layout->addWidget(grid);
    grid->SetDataSource(&source);
    form.resize(620, 200);
    form.show();
    form.activateWindow();
    QApplication::setActiveWindow(&form);
    pages->Open();
    pages->FieldByName(QStringLiteral("Id"))->SetDisplayWidth(3);
    pages->FieldByName(QStringLiteral("Page"))->SetDisplayWidth(16);
    pages->FieldByName(QStringLiteral("Kind"))->SetDisplayWidth(8);
    pages->FieldByName(QStringLiteral("Published"))->SetDisplayWidth(9);
    pages->FieldByName(QStringLiteral("Notes"))->SetDisplayWidth(36);
    grid->LayoutChanged();
    grid->setFocus();
    Settle();

    // Check boxes in the check-mark look, memo cells as "(Memo)".
    GlobalIntl()->SetCheckBoxInGridStyle(cbStyleCheckmark);
    Save(form, out + QStringLiteral("/grid_cells_checkmark_memo.png"));
    // The X look, memo cells showing their text.
    GlobalIntl()->SetCheckBoxInGridStyle(cbStyleXmark);
    grid->SetMemoAttributes(grid->MemoAttributes() | mGridShow);
    Save(form, out + QStringLiteral("/grid_cells_xmark_memo_text.png"));
    GlobalIntl()->SetCheckBoxInGridStyle(cbStyleCheckmark);

    // The lookup combo over the Kind cell of the second row, dropped down.
    pages->Next();
    grid->SelectColumn(2);
    grid->viewport()->repaint();
    Settle();
    combo->DropDown();
    Settle();
    {
        QImage shot = form.grab().toImage();
        if (combo->GridShown()) {
            const QPoint at = form.mapFromGlobal(combo->DropDownWindow()->geometry().topLeft());
            const QImage drop = combo->DropDownWindow()->grab().toImage();
            QImage joined(std::max(shot.width(), at.x() + drop.width()),
                          std::max(shot.height(), at.y() + drop.height()), QImage::Format_ARGB32);
            joined.fill(Qt::white);
            QPainter p(&joined);
            p.drawImage(0, 0, shot);
            p.drawImage(at, drop);
            p.end();
            shot = joined;
        }
        SaveImage(shot, out + QStringLiteral("/grid_cells_lookup_open.png"));
    }
    combo->CloseUp(false);

    // The memo dialog over the third row's notes, editable and view-only.
    pages->Next();
    ShootMemoDialog(&source, QStringLiteral("Notes"), false, out + QStringLiteral("/memo_dialog_editable.png"));
    ShootMemoDialog(&source, QStringLiteral("Notes"), true, out + QStringLiteral("/memo_dialog_view_only.png"));
    pages->Cancel();
    pages->Close();
    return 0;
}
