// Pictures of the record-view dialog in the two settings the program uses, over seeded rows
// of a temporary program home, and of the record navigator with every default glyph, enabled
// and disabled: recordview_shots <folder>.
//  - default_tags.png: "Default Tags", rows of labelled edits with the flat navigator above;
//  - contact_information.png: "Contact Information" as the toolkit window shows it;
//  - navigator_*.png: all nineteen buttons over a record in the middle (browsing, then
//    editing) and without a data source, flat and framed (the custom button, last, has no
//    glyph of its own).
#include "composer/MainData.h"
#include "controls/navigator/DBNavigator.h"
#include "controls/navigator/NavButton.h"
#include "controls/recordview/RecordViewDialog.h"
#include "controls/recordview/RecordViewForm.h"
#include "data/DaDataSource.h"
#include "data/DaQuery.h"
#include "platform/ProgramHome.h"
#include "platform/Services.h"
#include "platform/db/Query.h"
#include "toolkit/Formw.h"

#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>
#include <functional>

namespace {

void Settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// Lets pending layout, show and paint events run before the grab, then saves the picture in the
// format its file suffix names and prints the path so that the caller sees each picture made.
void Save(QWidget& window, const QString& file)
{
    // Runs five event-loop passes so that events posted while earlier ones are handled are
    // delivered too.
    Settle();
    window.grab().save(file);
    std::printf("%s\n", qPrintable(file));
}

// Shows the dialog modally, saves its window once it is up, and closes it with Cancel.
void Shoot(TdaRecordViewDialog& dialog, const QString& file)
{
    // The hook gets the form that Execute shows. The zero-delay timer queues the grab so it runs
    // from the modal form's own event loop, once the form is up. done(mrCancel) then ends that
    // loop so that Execute returns. Because the form is the timer's context, the call is dropped
    // if the form is deleted first.
    dialog.OnInitDialog = [file](TdaRecordViewForm* form) {
        QTimer::singleShot(0, form, [form, file] {
            // Makes the form the active window so that it is drawn as the focused one in the
            // picture.
            QApplication::setActiveWindow(form);
            Save(*form, file);
            form->done(mrCancel);
        });
    };
    dialog.Execute();
    // Cleared so that a later Execute of the same dialog does not grab and cancel again; the hook
    // holds its own copy of the file name.
    dialog.OnInitDialog = nullptr;
}

void Run(TQuery& spare, TMainData& data, const QString& sql, const TSqlArgs& args = {})
{
    // Every seeding statement goes through the one spare query; args defaults to empty for
    // statements that have no parameters.
    data.RunStatement(spare, sql, args);
}

// The navigator with all styles: the fourteen navigation buttons, the four dialog buttons
// and a custom one.
TdaDBNavigator* FullNavigator(QWidget* parent, const QString& name, bool flat)
{
    auto* nav = new TdaDBNavigator(parent);
    nav->SetName(name);
    nav->SetFlat(flat);
    // The default buttons come first, so the dialog buttons follow them and the custom button ends
    // up last.
    nav->EnsureDefaultButtons();
    nav->Buttons()->AddDialogButtons();
    nav->Buttons()->AddButton(nbsCustom);
    // One row: the width of all the buttons.
    nav->resize(nav->ButtonsWidth() + 2 * nav->BorderIndent(), nav->height());
    // Runs after the resize so the buttons are laid out over the final width.
    nav->Buttons()->Arrange();
    return nav;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The first argument is the output folder; without it the pictures go to the current folder.
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QTemporaryDir home;
    // The home is set before TMainData is built and opened, so the program works in a fresh folder
    // that is deleted when home goes out of scope at the end of main.
    ProgramHome::SetPath(home.path());
    TMainData data(nullptr);
    data.Open();
    // Only carries the INSERT statements through RunStatement; it is given the same session and
    // database names as the data-aware queries below.
    TQuery spare;
    spare.SetSessionName(QStringLiteral("ZazazaSession"));
    spare.SetDatabaseName(QStringLiteral("zazaza"));
    const QString site = QStringLiteral("www.example.org");

    // ---- "Default Tags" over the domain's default tag row ----
    Run(spare, data,
        QStringLiteral("INSERT INTO DefaultTagSettings (\"Zazaza Site\", Generator, Sbots, Rating, Distribution, "
                       "Copyright, Author, \"Site Classification\", Language, Replyto, refresh, Expires, RSAC, SSURF, "
                       "WEBURBIA, LINK, REL) VALUES (:s, 'Brevin 2.5', 'index,follow', 'General', 'Global', "
                       "'Example Ltd.', 'Ann Lee', 'Business', 'en-us', 'webmaster@example.org', '300', "
                       "'Tue, 30 Jun 2026 12:00:00 GMT', "
                       "'(PICS-1.1 \"http://www.rsac.org/ratingsv01.html\" l r (n 0 s 0 v 0 l 0))', "
                       "'(PICS-1.1 \"http://www.classify.org/safesurf/\" l r (SS~~000 1))', '', "
                       "'/help/index.html', '/contents.html')"),
        {{"s", site}});
    QWidget owner;
    TdaQuery deftagset;
    deftagset.SetSessionName(QStringLiteral("ZazazaSession"));
    deftagset.SetDatabaseName(QStringLiteral("zazaza"));
    deftagset.SetSQLText(QStringLiteral("SELECT * FROM DefaultTagSettings"));
    deftagset.SetRequestLive(true);
    deftagset.Open();
    TdaDataSource deftagsrc;
    deftagsrc.SetDataSet(&deftagset);
    TdaRecordViewDialog defsettings(&owner);
    defsettings.SetName(QStringLiteral("defsettings"));
    defsettings.Caption = QStringLiteral("Default Tags");
    defsettings.Style = rvsHorizontal;
    defsettings.FormPosition = {100, 75, 500, 400};
    // Each entry is tab-separated: a field name, a number and an optional label. Entries such as
    // "Language\t50" have no label. The sixteen names cover every inserted column except the site
    // column.
    for (const char* line :
         {"Generator\t50\tGenerator", "Sbots\t20\tSearch bots", "Rating\t30\tRating", "Distribution\t30\tDistribution",
          "Copyright\t50\tCopyright", "Author\t50\tAuthor", "Site Classification\t50", "Language\t50", "Replyto\t40",
          "refresh\t50\tRefresh", "Expires\t50", "RSAC\t255", "SSURF\t255", "WEBURBIA\t255", "LINK\t255\tLINK Help",
          "REL\t255\tLink Contents"})
        defsettings.Selected.Add(QString::fromLatin1(line));
    // The data source is attached after Selected is filled, just before the dialog is executed.
    defsettings.SetDataSource(&deftagsrc);
    Shoot(defsettings, out + QStringLiteral("/default_tags.png"));

    // ---- "Contact Information" from the toolkit window ----
    Run(spare, data,
        QStringLiteral("INSERT INTO ainfo (\"Zazaza Site\", Company, Address, City, Country, Title, State, Zip, First, "
                       "Last, Email, Phone, Fax, Tfree) VALUES (:s, 'Example Ltd.', '12 Harbour Street', 'Portland', "
                       "'USA', 'Webmaster', 'Oregon', '97201', 'Ann', 'Lee', 'ann.lee@example.org', '503 555 0142', "
                       "'503 555 0143', '800 555 0199')"),
        {{"s", site}});
    {
        // Built inside this block so that the toolkit window and its dialogs are destroyed before
        // the navigator part runs. The hook set on qainfo is therefore never cleared.
        TFormw toolkit;
        toolkit.CurrentSite = site;
        // Looks the dialog up by object name among the window's children.
        auto* qainfo = toolkit.findChild<TdaRecordViewDialog*>(QStringLiteral("qainfo"));
        // Same grab-and-cancel hook as in Shoot. out is captured by reference, which holds because
        // it lives until main returns.
        qainfo->OnInitDialog = [&out](TdaRecordViewForm* form) {
            QTimer::singleShot(0, form, [form, &out] {
                QApplication::setActiveWindow(form);
                Save(*form, out + QStringLiteral("/contact_information.png"));
                form->done(mrCancel);
            });
        };
        // Triggers the window's click handler, which leads to the hook firing when the form opens.
        toolkit.Button19Click();
    }

    // ---- the navigator with every glyph ----
    TdaQuery rows;
    rows.SetSessionName(QStringLiteral("ZazazaSession"));
    rows.SetDatabaseName(QStringLiteral("zazaza"));
    // Forty rows, so a record moved 15 on from the first has records on both sides and every move
    // button has a direction to go.
    for (int i = 1; i <= 40; ++i)
        Run(spare, data, QStringLiteral("INSERT INTO Keywordlist (KeyWords) VALUES (:k)"),
            {{"k", QStringLiteral("keyword %1").arg(i)}});
    rows.SetSQLText(QStringLiteral("SELECT * FROM Keywordlist"));
    rows.SetRequestLive(true);
    rows.Open();
    TdaDataSource rowsSource;
    rowsSource.SetDataSet(&rows);

    // The same window is built twice, flat then framed. The window, the editing query and its
    // source are local to each pass.
    for (const bool flat : {true, false}) {
        QWidget window;
        window.setWindowTitle(QStringLiteral("Record navigator"));
        auto* layout = new QVBoxLayout(&window);
        const QString suffix = flat ? QStringLiteral("_flat") : QStringLiteral("_framed");
        const auto caption = [&](const char* text) { layout->addWidget(new QLabel(QString::fromLatin1(text), &window)); };
        caption("A record in the middle, a bookmark saved:");
        TdaDBNavigator* browsing = FullNavigator(&window, QStringLiteral("Browsing"), flat);
        layout->addWidget(browsing);
        caption("The record being edited:");
        TdaDBNavigator* editing = FullNavigator(&window, QStringLiteral("Editing"), flat);
        layout->addWidget(editing);
        caption("No data source:");
        TdaDBNavigator* idle = FullNavigator(&window, QStringLiteral("Idle"), flat);
        layout->addWidget(idle);
        layout->addStretch(1);

        // The editing navigator gets its own query so that putting a record into edit state leaves
        // the browsing rows in browse state.
        TdaDataSource editSource;
        TdaQuery editRows;
        editRows.SetSessionName(QStringLiteral("ZazazaSession"));
        editRows.SetDatabaseName(QStringLiteral("zazaza"));
        editRows.SetSQLText(QStringLiteral("SELECT * FROM Keywordlist"));
        editRows.SetRequestLive(true);
        editRows.Open();
        editSource.SetDataSet(&editRows);

        browsing->SetDataSource(&rowsSource);
        rows.First();
        // First then MoveBy(15) lands on record 16 of 40.
        rows.MoveBy(15);
        browsing->FindBookmark(&rows, true);
        // Refreshes the buttons' enabled states after the move and the saved bookmark.
        browsing->Buttons()->UpdateStates(ucRefresh);
        editing->SetDataSource(&editSource);
        // The query has just been opened, so moving by 15 from its first record also lands on
        // record 16; Edit then puts it into edit state.
        editRows.MoveBy(15);
        editRows.Edit();
        window.show();
        Save(window, out + QStringLiteral("/navigator") + suffix + QStringLiteral(".png"));
        // Cancels the edit and detaches both navigators. editRows and editSource are destroyed at
        // the end of the pass, before the window that owns the navigators.
        editRows.Cancel();
        editing->SetDataSource(nullptr);
        browsing->SetDataSource(nullptr);
    }
    return 0;
}
