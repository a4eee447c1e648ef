/*
 * SetUp builds the pieces in the order each needs the one before: the alias path, the session, the
 * database, the Opts table and its row, the query over that database and session, and the data
 * source over the query. It then fixes the scripted clock. TearDown releases them in reverse and
 * clears the alias. The form is made lazily by ShownForm, and Bound adds controls tied to Source.
 * Row and Stored read SQLite straight through the connection handle rather than through Query.
 */
#pragma once
// A table of options with one row, an extended query over it (live, with the bulletin
// date's picture line) and a data source, for the data-aware edit tests. Windows go on a
// shown form so that focus changes take effect; messages and beeps go to scripted services.
#include "data/DaDataSource.h"
#include "data/DaQuery.h"
#include "data/DateHelpers.h"
#include "platform/db/Database.h"
#include "platform/db/Session.h"
#include "platform/db/Sqlite.h"
#include "tests/data/QtPrint.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/TempHome.h"
#include "tests/support/WidgetEvents.h"

#include <gtest/gtest.h>
#include <memory>

class EditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Db and Query both name the alias "editdb", which maps to edit.db inside the fixture's
        // temporary home.
        TDatabase::SetAliasPath(QStringLiteral("editdb"), Home.File(QStringLiteral("edit.db")));
        Session = std::make_unique<TSession>();
        Session->SetSessionName(QStringLiteral("EditSession"));
        Db = std::make_unique<TDatabase>();
        Db->SetAliasName(QStringLiteral("editdb"));
        Db->SetDatabaseName(QStringLiteral("editdb"));
        Db->SetSessionName(QStringLiteral("EditSession"));
        Db->SetLoginPrompt(false);
        // The database must be open before Exec, which runs through its connection.
        Db->Open();
        Exec("CREATE TABLE Opts (Id INTEGER PRIMARY KEY, Gen VARCHAR(50), Lang VARCHAR(10), BullDate DATE, "
             "Stamp TIMESTAMP, Qty INTEGER, Price FLOAT, Notes MEMO, Flag BOOLEAN, Other BOOLEAN)");
        Exec("INSERT INTO Opts VALUES (1, 'Brevin', 'en', '2025-12-24', '2025-12-24 10:30:00', 7, 1.5, "
             "'first line', 1, NULL)");
        Query = std::make_unique<TdaQuery>();
        Query->SetDatabaseName(QStringLiteral("editdb"));
        Query->SetSessionName(QStringLiteral("EditSession"));
        Query->SetSQLText(QStringLiteral("Select * from Opts"));
        // A live query lets the controls' edits be posted back to Opts.
        Query->SetRequestLive(true);
        // The picture line is tab-separated and starts with the field name. It is added before
        // Open, so BullDate's edits get the mask.
        Query->PictureMasks().Add(QStringLiteral("BullDate\t#[#]/#[#]/##[##]\tT\tF"));
        Query->Open();
        Source = std::make_unique<TdaDataSource>();
        Source->SetDataSet(Query.get());
        // A fixed clock keeps space completion in the edit tests giving the same text on every
        // run.
        Scripted.S.Clock = EncodeDate(2026, 1, 2) + EncodeTime(3, 4, 5, 0);
    }
    void TearDown() override
    {
        // The form goes first, so the bound controls are gone before the source and query they
        // point to.
        Form.reset();
        Source.reset();
        Query.reset();
        Db.reset();
        Session.reset();
        // Clearing the alias leaves no mapping to this test's file for later tests.
        TDatabase::SetAliasPath(QStringLiteral("editdb"), QString());
    }
    void Exec(const char* sql) { Db->Connection().Exec(QString::fromUtf8(sql)); }

    // The row as SQLite holds it, one text.
    QString Row()
    {
        TSqlStatement st(Db->Connection().Handle(), QStringLiteral("SELECT * FROM Opts"));
        QStringList cols;
        // Only the first row is read; an empty table gives an empty text.
        if (st.Step())
            for (int i = 0; i < st.ColumnCount(); ++i) {
                const QVariant v = st.Column(i);
                // A null is written as <null>, so it stays distinct from an empty text.
                cols << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            }
        // For the fixture's row this starts "1|Brevin|en|".
        return cols.join(QLatin1Char('|'));
    }
    QString Stored(const char* column)
    {
        // The column name is pasted into the SQL as given.
        TSqlStatement st(Db->Connection().Handle(), QStringLiteral("SELECT %1 FROM Opts").arg(QLatin1String(column)));
        if (!st.Step())
            return QStringLiteral("<none>");
        const QVariant v = st.Column(0);
        return v.isNull() ? QStringLiteral("<null>") : v.toString();
    }

    // A shown form; `Other` is a plain edit to move the focus to.
    widgettest::TForm& ShownForm()
    {
        // The form is made once, and Other is added before any bound control, so there is always
        // somewhere to move the focus.
        if (!Form) {
            Form = std::make_unique<widgettest::TForm>();
            Other = Form->Add(new QLineEdit);
            Other->setObjectName(QStringLiteral("Other"));
        }
        return *Form;
    }
    template <class T>
    T* Bound(const QString& field)
    {
        // The control joins the form first; the data source is set before the field name is
        // resolved against it.
        auto* edit = ShownForm().Add(new T);
        edit->SetDataSource(Source.get());
        edit->SetDataField(field);
        return edit;
    }
    void Show() { ShownForm().Show(); }

    // Scripted and Home are declared first, so they outlive the members below, which TearDown has
    // already reset in its own order.
    TScriptedScope Scripted;
    TTempHome Home;
    std::unique_ptr<TSession> Session;
    std::unique_ptr<TDatabase> Db;
    std::unique_ptr<TdaQuery> Query;
    std::unique_ptr<TdaDataSource> Source;
    std::unique_ptr<widgettest::TForm> Form;
    // Other belongs to the form and stays null until ShownForm first runs.
    QLineEdit* Other = nullptr;
};
