// Pictures of the lookup dialog: lookupdialog_shots <folder>.
//  - keyword_lookup.png: the keyword lookup as page 3 opens it ("Key Words Lookup" over the
//    keyword list, one column KeyWords, at most 300 wide), "met" typed;
//  - search_dialog.png: a search dialog over a people table with the "Search By" chooser
//    under the grid and the status line (table name and record position);
//  - search_dialog_grouped.png: the same with the chooser beside the search edit and a
//    user button.
#include "controls/lookupdialog/IncrementalSearch.h"
#include "controls/lookupdialog/LookupDialog.h"
#include "controls/lookupdialog/LookupDlg.h"
#include "data/DaQuery.h"
#include "data/DaTable.h"
#include "platform/db/Database.h"
#include "platform/db/Session.h"
#include "platform/db/Sqlite.h"
#include "platform/Services.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace {

// Five passes let events that were posted during one pass be handled in the next, before a grab.
void Settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// Runs the dialog; once it shows, `act` types into it, then the window is saved and closed.
void Shoot(TdaCustomLookupDialog& dialog, const QString& file, std::function<void(TdaLookupDlg*)> act)
{
    // file and act are copied into both lambdas, because the handler stays stored in the dialog
    // and runs later from inside Execute.
    dialog.OnInitDialog = [file, act](TdaLookupDlg* form) {
        // The zero-delay timer waits until the modal loop runs and the form is shown.
        QTimer::singleShot(0, form, [form, file, act] {
            // The offscreen form is made the active window, so its focus and selection are drawn
            // as for a window in use.
            QApplication::setActiveWindow(form);
            if (act)
                act(form);
            // TimerExpired runs at once rather than after the edit's timer, so the grab already
            // shows the result of the typed text.
            form->daIncrementalSearch1->TimerExpired();
            Settle();
            form->grab().save(file);
            std::printf("%s\n", qPrintable(file));
            // done ends the modal run, so Execute returns and the next Shoot can set its own
            // handler.
            form->done(mrCancel);
        });
    };
    dialog.Execute();
}

// The whole text is set in one step, then one key release with key code 'A' and no shift state is
// reported. KeyUp takes the key as a variable, hence the local int.
void Type(TdaLookupDlg* form, const QString& text)
{
    form->daIncrementalSearch1->setText(text);
    int key = 'A';
    form->daIncrementalSearch1->KeyUp(key, 0);
}

} // namespace

int main(int argc, char** argv)
{
    // Offscreen is forced here even when the environment names another platform.
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    // mkpath creates the output folder and any missing parents, so saving does not fail on a new
    // path.
    QDir().mkpath(out);
    QTemporaryDir dir;

    {
        TSqliteConnection c;
        c.Open(dir.filePath(QStringLiteral("shots.db")));
        c.Exec(QStringLiteral("CREATE TABLE Keywordlist (KeyWords VARCHAR(255))"));
        // Of these ten keywords, "meta", "meta tags" and "metadata" begin with the "met" typed
        // later.
        c.Exec(QStringLiteral("INSERT INTO Keywordlist VALUES ('html'), ('keywords'), ('meta'), ('meta tags'), "
                              "('metadata'), ('search engine'), ('site map'), ('title'), ('web design'), ('zebra')"));
        TSqliteConnection p;
        p.Open(dir.filePath(QStringLiteral("people.db")));
        p.Exec(QStringLiteral("CREATE TABLE people (Id INTEGER PRIMARY KEY, Name VARCHAR(30), City VARCHAR(20), "
                              "Joined DATE)"));
        // The name indexes use COLLATE NOCASE, so case is ignored when names are compared.
        p.Exec(QStringLiteral("CREATE INDEX ByName ON people (Name COLLATE NOCASE)"));
        p.Exec(QStringLiteral("CREATE INDEX ByNameDesc ON people (Name COLLATE NOCASE DESC)"));
        p.Exec(QStringLiteral("CREATE INDEX ByCity ON people (City COLLATE NOCASE, Name COLLATE NOCASE)"));
        p.Exec(QStringLiteral("INSERT INTO people (Name, City, Joined) VALUES ('Ada Byron', 'London', '2021-03-01'), "
                              "('Blaise Pascal', 'Paris', '2020-06-19'), ('Charles Babbage', 'London', '2019-12-26'), "
                              "('Dorothy Vaughan', 'Hampton', '2022-09-20'), ('Edsger Dijkstra', 'Austin', '2018-05-11'), "
                              "('Grace Hopper', 'Arlington', '2020-12-09'), ('Hedy Lamarr', 'Vienna', '2021-11-09'), "
                              "('Katherine Johnson', 'Hampton', '2023-08-26'), ('Niklaus Wirth', 'Zurich', '2019-02-15')"));
    }
    TDatabase::SetAliasPath(QStringLiteral("shots"), dir.filePath(QStringLiteral("shots.db")));
    TSession session;
    session.SetSessionName(QStringLiteral("ShotsSession"));
    TDatabase db;
    db.SetAliasName(QStringLiteral("shots"));
    db.SetDatabaseName(QStringLiteral("shots"));
    db.SetSessionName(QStringLiteral("ShotsSession"));
    db.SetLoginPrompt(false);
    db.Open();

    // The keyword lookup of page 3.
    TdaQuery keywords;
    keywords.SetDatabaseName(QStringLiteral("shots"));
    keywords.SetSessionName(QStringLiteral("ShotsSession"));
    keywords.SetSQLText(QStringLiteral("Select * from Keywordlist"));
    keywords.Open();
    TdaLookupDialog lookup;
    lookup.Caption = QStringLiteral("Key Words Lookup");
    lookup.SetLookupTable(&keywords);
    lookup.Options = opShowOKCancel | opShowSearchBy | opFixFirstColumn | opShowStatusBar;
    lookup.GridOptions = dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgTabs | dgRowSelect
                         | dgAlwaysShowSelection | dgConfirmDelete | dgCancelOnExit;
    // The one entry has three parts split by tabs.
    lookup.SetSelected(TStringList(QStringList{QStringLiteral("KeyWords\t255\tKeyWords")}));
    lookup.MaxWidth = 300;
    lookup.MaxHeight = 209;
    Shoot(lookup, out + QStringLiteral("/keyword_lookup.png"), [](TdaLookupDlg* form) { Type(form, QStringLiteral("met")); });

    // A search dialog over a table with its chooser and status line.
    TdaTable people;
    people.SetDatabaseName(QStringLiteral("shots"));
    people.SetSessionName(QStringLiteral("ShotsSession"));
    people.SetTableName(QStringLiteral("people.db"));
    people.SetIndexName(QStringLiteral("ByName"));
    people.Open();
    // Id is hidden, so the grid shows Name, City and Joined.
    people.FieldByName(QStringLiteral("Id"))->SetVisible(false);
    people.FieldByName(QStringLiteral("Name"))->SetDisplayWidth(18);
    people.FieldByName(QStringLiteral("City"))->SetDisplayWidth(10);
    TdaSearchDialog search;
    search.SetSearchTable(&people);
    search.Options = opShowOKCancel | opShowSearchBy | opShowStatusBar;
    search.MaxHeight = 200;
    // "gr" fits only "Grace Hopper" among the nine names.
    Shoot(search, out + QStringLiteral("/search_dialog.png"), [](TdaLookupDlg* form) { Type(form, QStringLiteral("gr")); });

    // The same dialog object is reused. Shoot replaces its OnInitDialog, so the earlier handler
    // never runs again.
    search.Options = opShowOKCancel | opShowSearchBy | opGroupControls | opShowStatusBar;
    search.UserButton1Caption = QStringLiteral("&New");
    Shoot(search, out + QStringLiteral("/search_dialog_grouped.png"), [](TdaLookupDlg* form) {
        const int at = form->daKeyCombo1->findText(QStringLiteral("City"));
        if (at >= 0) {
            form->daKeyCombo1->setCurrentIndex(at);
            // setCurrentIndex does not emit activated, which Qt sends only on a user's choice, so
            // the signal is emitted by hand. If no "City" entry exists, the default key stays.
            emit form->daKeyCombo1->activated(at);
        }
        // With City as the key, "ha" fits only Hampton, the city of two rows.
        Type(form, QStringLiteral("ha"));
    });
    return 0;
}
