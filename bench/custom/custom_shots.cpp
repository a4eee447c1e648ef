// Renders the custom page with a schema (its values, then in administration mode), the table
// editor before a domain is chosen and on Key Words, Ratings and the schemas (Custom), its two
// record-view dialogs of the domain's defaults (each window's caption is printed),
// and the first page of each report's print preview to PNG files, over a temporary program
// home: custom_shots <folder>.
#include "composer/MainData.h"
#include "composer/MainForm.h"
#include "composer/dialogs/TableEditorForm.h"
#include "composer/reports/SiteDefaultsReport.h"
#include "composer/reports/SiteFileReport.h"
#include "controls/navigator/DBNavigator.h"
#include "controls/recordview/RecordViewForm.h"
#include "layout/DBListView.h"
#include "layout/ListViewModel.h"
#include "platform/ProgramHome.h"
#include "platform/QtServices.h"
#include "platform/Services.h"
#include "platform/db/Field.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <cstdio>

namespace {
// Five rounds of event processing, then a grab of the widget saved to the file and its path
// printed.
void Save(QWidget& w, const QString& file)
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    w.grab().save(file);
    std::printf("%s\n", qPrintable(file));
}

// Saves the next record-view window once it is up, then closes it with Cancel.
void SaveNextRecordView(const QString& file)
{
    // The dialog is found as the active modal widget, so this timer must be armed before the
    // button that opens it; it has no parent and polls every 5 ms until a record view is up.
    auto* timer = new QTimer();
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, file] {
        auto* view = qobject_cast<TdaRecordViewForm*>(QApplication::activeModalWidget());
        // Ticks before a record view is the active modal widget do nothing and keep the timer
        // going.
        if (!view)
            return;
        // Stopped and scheduled for deletion so it saves only one view; the next call arms a fresh
        // timer for the next dialog.
        timer->stop();
        timer->deleteLater();
        Save(*view, file);
        // Prints the view's caption and the caption of its parent's top window, or an empty text
        // when it has no parent.
        std::printf("  caption: \"%s\", table editor: \"%s\"\n", qPrintable(view->windowTitle()),
                    view->parentWidget() ? qPrintable(view->parentWidget()->window()->windowTitle()) : "");
        view->CancelButton()->click();
    });
    timer->start();
}
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    // The program home is a temporary directory, removed when main returns; declared before form,
    // it outlives the main window.
    QTemporaryDir home;
    ProgramHome::SetPath(home.path());
    TForm1 form;
    form.resize(820, 520);
    TMainData* d = form.Data();
    // Two sites, each with a description row, a row of default tag settings and three default
    // keywords, all bound through :s.
    for (const char* site : {"www.example.org", "shop.example.org"}) {
        d->RunStatement(*d->dsite, QStringLiteral("INSERT INTO TagSite (\"Zazaza Site\", Description, Owner, Added, Image) "
                                                  "VALUES (:s, 'Pages', 'Ann Lee', '2026-01-12', 0)"),
                        {{"s", QString::fromLatin1(site)}});
        d->RunStatement(*d->dsite, QStringLiteral("INSERT INTO DefaultTagSettings (\"Zazaza Site\", Author, Copyright, Language, "
                                                  "Generator, Rating, Sbots, refresh, LINK) VALUES (:s, 'Ann Lee', "
                                                  "'(c) 2026 Example Ltd', 'en', 'Brevin', 'General', 'index,follow', '', "
                                                  "'help HREF=\"help.htm\"')"),
                        {{"s", QString::fromLatin1(site)}});
        d->RunStatement(*d->dsite, QStringLiteral("INSERT INTO DefaultKeySettings (\"Zazaza Site\", \"Key Word 1\", "
                                                  "\"Key Word 2\", \"Key Word 3\", Description) VALUES (:s, 'harbour', "
                                                  "'lighthouse', 'sailing', 'Sailing trips along the coast')"),
                        {{"s", QString::fromLatin1(site)}});
    }
    const char* files[] = {"/srv/www/example.org/index.html", "/srv/www/example.org/about/index.html",
                           "/srv/www/example.org/products.html", "/srv/www/example.org/contact.htm"};
    // Four files of the first site, each inserted into all three tables with the same key, so
    // every table holds a row per file.
    for (const char* f : files)
        for (const char* table : {"TagMain", "TagKeyWords", "TagSettings"})
            d->RunStatement(*d->qafile, QStringLiteral("INSERT INTO %1 (\"Zazaza Site\", \"Zazaza HTM File\") "
                                                       "VALUES ('www.example.org', :f)").arg(QLatin1String(table)),
                            {{"f", QString::fromLatin1(f)}});
    // Every main row gets the same update date.
    d->RunStatement(*d->qafile, QStringLiteral("UPDATE TagMain SET \"Last Updated\" = '2026-03-02'"));
    // Four tags for the Intranet schema and one for Shop; Intranet is the one chosen below.
    for (const char* tag : {"dc.owner", "dc.department", "review-date", "internal-id"})
        d->RunStatement(*d->qafile, QStringLiteral("INSERT INTO sctplate (SchemaName, Tag) VALUES ('Intranet', :t)"),
                        {{"t", QString::fromLatin1(tag)}});
    d->RunStatement(*d->qafile, QStringLiteral("INSERT INTO sctplate (SchemaName, Tag) VALUES ('Shop', 'product-code')"));
    for (const char* word : {"harbour", "lighthouse", "sailing", "tide tables"})
        d->RunStatement(*d->qafile, QStringLiteral("INSERT INTO Keywordlist (KeyWords) VALUES (:w)"), {{"w", QString::fromLatin1(word)}});

    // The calls below run in this order, each on the state the last one left: the second row of
    // the first list is made current before Button28Click, and the first row of the second list is
    // selected before Button24Click.
    form.Button27Click();
    form.show();
    form.DBListView1->View()->selectionModel()->setCurrentIndex(form.DBListView1->Model()->index(1, 0),
                                                                QItemSelectionModel::ClearAndSelect);
    form.Button28Click();
    form.DBListView2->SetItemSelected(0, true);
    form.Button24Click();
    form.PageControl1->setCurrentWidget(form.CustomTab);
    form.SetSchemaChoice(QStringLiteral("Intranet"));
    // Called as if the schema combo had closed up, after the schema choice is set.
    form.daDBComboBox1CloseUp();
    // The work dataset is searched by Tag and given a Value for three of the four Intranet tags;
    // internal-id keeps none.
    TDataSet* work = d->SQUE;
    const std::pair<const char*, const char*> values[] = {{"dc.owner", "Ann Lee"}, {"dc.department", "Web team"},
                                                          {"review-date", "2026-06-30"}};
    for (const auto& [tag, value] : values) {
        work->Locate(QStringLiteral("Tag"), QString::fromLatin1(tag));
        // Edit and Post act on whichever row Locate leaves current.
        work->Edit();
        work->FieldByName(QStringLiteral("Value"))->SetAsString(QString::fromLatin1(value));
        work->Post();
    }
    // Back to the first row before the shot.
    work->First();
    Save(form, out + QStringLiteral("/custom_values.png"));
    // Administration is allowed before the check box is clicked; the second click turns it back
    // off for the later shots.
    form.AdminAllowed = true;
    form.CheckBox3->click();
    Save(form, out + QStringLiteral("/custom_administration.png"));
    form.CheckBox3->click();

    const auto caption = [](QWidget& w) { std::printf("  caption: \"%s\"\n", qPrintable(w.windowTitle())); };
    {
        // An editor given "Not Selected" as the site yields the shot taken before a domain is
        // chosen.
        TForm3 editor(QStringLiteral("Not Selected"), &form);
        editor.show();
        Save(editor, out + QStringLiteral("/tables_no_domain.png"));
        caption(editor);
        editor.CloseButton->click();
    }
    {
        // Then an editor on the current site, shot after each table's button in turn.
        TForm3 editor(form.CurrentSite, &form);
        editor.show();
        editor.KeyWordsButton->click();
        Save(editor, out + QStringLiteral("/tables_keywords.png"));
        caption(editor);
        editor.RatingsButton->click();
        Save(editor, out + QStringLiteral("/tables_ratings.png"));
        caption(editor);
        editor.CustomButton->click();
        Save(editor, out + QStringLiteral("/tables_schemas.png"));
        caption(editor);
        // Each record-view save is armed just before the button that opens its dialog, so the poll
        // finds that dialog.
        SaveNextRecordView(out + QStringLiteral("/tables_default_tags.png"));
        editor.DefaultTagsButton->click();
        SaveNextRecordView(out + QStringLiteral("/tables_default_keys.png"));
        editor.DefaultKeyWordsButton->click();
        editor.CloseButton->click();
    }

    // Each report is built from its rows and the current time, previewed on a high-resolution
    // printer at 860 by 980, saved, then hidden.
    const auto preview = [&](std::unique_ptr<QTextDocument> doc, const QString& caption, const QString& file) {
        QPrinter printer(QPrinter::HighResolution);
        auto dialog = CreatePrintPreview(printer, *doc, caption, &form);
        dialog->resize(860, 980);
        dialog->show();
        Save(*dialog, out + file);
        dialog->hide();
    };
    preview(TSreport::Build(TSreport::ReadRows(), Services().Now()), TSreport::Title(), QStringLiteral("/report_files.png"));
    preview(Tasdef::Build(Tasdef::ReadRows(), Services().Now()), Tasdef::Title(), QStringLiteral("/report_defaults.png"));
    return 0;
}
