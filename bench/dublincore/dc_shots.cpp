// Renders the DCORE page's six sub-pages with entries, the element editor adding, editing
// and viewing a Creator and a Type entry, the lookup-table editor on each tab and the two
// pages of the import/export window to PNG files: dc_shots <folder>.
#include "composer/MainData.h"
#include "composer/MainForm.h"
#include "composer/dublincore/DCTblEditor.h"
#include "composer/dublincore/DcImportExportForm.h"
#include "composer/dublincore/EditDCTagForm.h"
#include "controls/RadioGroup.h"
#include "layout/DBListView.h"
#include "layout/ListViewModel.h"
#include "platform/ProgramHome.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <cstdio>

namespace {
// The output folder comes from the first argument, or "." by default. Every PNG is written into
// it.
QString Out;

// Events are processed several times before the grab, so the widget being saved has finished its
// layout, model updates and painting. The name gets a .png suffix, and the path is printed whether
// or not the save succeeds.
void Save(QWidget& w, const QString& name)
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    const QString file = Out + QLatin1Char('/') + name + QStringLiteral(".png");
    w.grab().save(file);
    std::printf("%s\n", qPrintable(file));
}

// The page holds a Dublin Core block between the start and end marker comments. It contains meta
// entries with and without modifiers and schemes, LINK entries and repeated elements, so every
// sub-page has something to show.
const char* const kPage =
    "<html>\n<head>\n<title>Annual report 2025</title>\n"
    "<!-- Start Dublin Core - Do Not Modify Tags in This Block -->\n"
    "<meta name=\"DC.Title\" content=\"Annual Report 2025\">\n"
    "<meta name=\"DC.Title\" scheme=\"Short\" content=\"Report 2025\">\n"
    "<meta name=\"DC.Subject\" scheme=\"LCSH\" content=\"Public libraries -- Norway\">\n"
    "<LINK REL=DC.subject HREF=\"http://id.loc.gov/authorities/subjects/sh85109049\">\n"
    "<meta name=\"DC.Description\" content=\"Yearly report of the city library: loans, events, visitors.\">\n"
    "<meta name=\"DC.Description.Abstract\" content=\"Loans rose by 4 percent.\">\n"
    "<meta name=\"DC.Creator.Corporate\" scheme=\"LCNAF\" content=\"Oslo Public Library\">\n"
    "<LINK REL=DC.creator HREF=\"http://library.example.net/\">\n"
    "<meta name=\"DC.Creator.Personal\" content=\"Hansen, Kari\">\n"
    "<meta name=\"DC.Publisher.Corporate\" content=\"City of Oslo\">\n"
    "<meta name=\"DC.Contributor.Photographer\" content=\"Berg, Ola\">\n"
    "<meta name=\"DC.Date.Created\" scheme=\"W3CDTF\" content=\"2026-02-01\">\n"
    "<meta name=\"DC.Date.Modified\" scheme=\"W3CDTF\" content=\"2026-03-15\">\n"
    "<meta name=\"DC.Type\" content=\"Text\">\n"
    "<meta name=\"DC.Format\" scheme=\"IMT\" content=\"text/html\">\n"
    "<meta name=\"DC.Identifier.ISBN\" scheme=\"URN\" content=\"urn:isbn:978-82-000-0000-0\">\n"
    "<meta name=\"DC.Relation.IsPartOf\" scheme=\"URI\" content=\"http://library.example.net/reports/\">\n"
    "<LINK REL=DC.relation HREF=\"http://library.example.net/reports/\">\n"
    "<meta name=\"DC.Source\" scheme=\"URI\" content=\"http://library.example.net/stats/2025.csv\">\n"
    "<meta name=\"DC.Rights\" content=\"CC BY 4.0\">\n"
    "<LINK REL=DC.rights HREF=\"https://creativecommons.org/licenses/by/4.0/\">\n"
    "<meta name=\"DC.Language\" scheme=\"RFC1766\" content=\"nb\">\n"
    "<meta name=\"DC.Language\" scheme=\"RFC1766\" content=\"en\">\n"
    "<meta name=\"DC.Coverage.Spatial\" scheme=\"TGN\" content=\"Oslo\">\n"
    "<meta name=\"DC.Coverage.Temporal\" scheme=\"W3CDTF\" content=\"2025\">\n"
    "<LINK REL=SCHEMA.dc HREF=\"http://purl.org/dc/elements/1.1/\">\n"
    "<!-- End Dublin Core - Do Not Modify This Block -->\n"
    "</head>\n<body>Report</body>\n</html>\n";

// The dialog is parented to the form, set up, shown without blocking and grabbed. It is destroyed
// when this function returns, so each call opens a fresh editor.
void Editor(TForm1& form, int mode, const char* element, const QString& content, const QString& modifier,
            const QString& scheme, const QString& link, const QString& name)
{
    TEditDCTagForm d(&form);
    d.SetEditMode(mode);
    d.SetElement(QLatin1String(element));
    d.SetContent(content);
    d.SetModifier(modifier);
    d.SetScheme(scheme);
    d.SetWebLink(link);
    d.show();
    Save(d, name);
}
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QTemporaryDir home;
    // The program home is set before the form is built, so the form's database is created in the
    // temporary folder.
    ProgramHome::SetPath(home.path());
    const QString page = home.path() + QStringLiteral("/report.html");
    {
        QFile f(page);
        f.open(QIODevice::WriteOnly);
        f.write(kPage);
    }
    TForm1 form;
    form.resize(860, 600);
    TMainData* d = form.Data();
    d->RunStatement(*d->dsite, QStringLiteral("INSERT INTO TagSite (\"Zazaza Site\", Description, Owner, Added, Image) "
                                              "VALUES ('library.example.net', 'City library', 'Kari Hansen', '2026-01-10', 1)"));
    d->RunStatement(*d->qafile, QStringLiteral("INSERT INTO TagMain (\"Zazaza Site\", \"Zazaza HTM File\", Image) VALUES "
                                               "('library.example.net', :f, 0)"),
                    {{QStringLiteral("f"), page}});
    // The same site and file pair is added to both tables, alongside the TagMain row above.
    for (const char* table : {"TagKeyWords", "TagSettings"})
        d->RunStatement(*d->qafile, QStringLiteral("INSERT INTO %1 (\"Zazaza Site\", \"Zazaza HTM File\") VALUES "
                                                   "('library.example.net', :f)").arg(QLatin1String(table)),
                        {{QStringLiteral("f"), page}});
    // The lookup rows cover Creator, Date, Format and Title, giving the editor and the table
    // windows rows to list for the Creator examples.
    d->RunStatement(*d->qafile, QStringLiteral("INSERT INTO DCModifiers VALUES ('Creator', 'Corporate', 'An organisation'), "
                                               "('Creator', 'Personal', 'A person'), ('Date', 'Created', ''), "
                                               "('Date', 'Modified', '')"));
    d->RunStatement(*d->qafile, QStringLiteral("INSERT INTO DCSchemes VALUES ('Creator', 'LCNAF', 'Library of Congress Name Authority File'), "
                                               "('Date', 'W3CDTF', 'W3C date and time formats'), ('Format', 'IMT', 'Internet media types'), "
                                               "('Title', 'Short', 'A short form of the title')"));
    d->RunStatement(*d->qafile, QStringLiteral("INSERT INTO DCWeblinks VALUES ('Creator', 'REL=DC.creator HREF=\"http://library.example.net/\"', 'Home page'), "
                                               "('Title', 'REL=DC.title HREF=\"http://library.example.net/reports/\"', 'Report index')"));
    // This is the same click and selection order as the benchmark fixture, so the report page
    // becomes the current file before the DCORE tab is shown.
    form.Button27Click();
    form.show();
    form.DBListView1->View()->selectionModel()->setCurrentIndex(form.DBListView1->Model()->index(0, 0),
                                                                QItemSelectionModel::ClearAndSelect);
    form.Button28Click();
    form.DBListView2->SetItemSelected(0, true);
    form.Button24Click();
    form.PageControl1->setCurrentWidget(form.TabSheet6);
    const char* names[] = {"dcore_1_title_subject", "dcore_2_desc_creator", "dcore_3_pub_contributor",
                           "dcore_4_date_type_format_id", "dcore_5_relation_source_rights", "dcore_6_lang_coverage"};
    // Each of the six sub-pages is saved under names[i], in tab order.
    for (int i = 0; i < 6; ++i) {
        form.PageControl2->setCurrentIndex(i);
        Save(form, QLatin1String(names[i]));
    }

    // Each element is shown in add mode with empty fields, in edit mode with filled fields and in
    // view mode. Creator uses a modifier, scheme and link, while Type uses content only.
    Editor(form, TEditDCTagForm::emAdd, "Creator", QString(), QString(), QString(), QString(), QStringLiteral("editor_add_creator"));
    Editor(form, TEditDCTagForm::emEdit, "Creator", QStringLiteral("Oslo Public Library"), QStringLiteral("Corporate"),
           QStringLiteral("LCNAF"), QStringLiteral("REL=DC.creator HREF=\"http://library.example.net/\""),
           QStringLiteral("editor_edit_creator"));
    Editor(form, TEditDCTagForm::emView, "Creator", QStringLiteral("Hansen, Kari"), QStringLiteral("Personal"), QString(),
           QString(), QStringLiteral("editor_view_creator"));
    Editor(form, TEditDCTagForm::emAdd, "Type", QString(), QString(), QString(), QString(), QStringLiteral("editor_add_type"));
    Editor(form, TEditDCTagForm::emEdit, "Type", QStringLiteral("Text"), QString(), QString(), QString(),
           QStringLiteral("editor_edit_type"));
    Editor(form, TEditDCTagForm::emView, "Type", QStringLiteral("Text"), QString(), QString(), QString(),
           QStringLiteral("editor_view_type"));

    {
        // The block scope destroys the table editor before the exchange window is created.
        TDCTblEditor tables(&form);
        tables.show();
        tables.RadioGroup1->SetItemIndex(1); // Creator
        // The click handler is run directly after setting the index, so the window shows Creator's
        // rows before the first three tabs are saved.
        tables.RadioGroup1Click();
        const char* tabs[] = {"tables_1_modifiers", "tables_2_schemes", "tables_3_weblinks"};
        for (int t = 0; t < 3; ++t) {
            tables.PageControl1->setCurrentIndex(t);
            Save(tables, QLatin1String(tabs[t]));
        }
        tables.RadioGroup1->SetItemIndex(7); // Type
        tables.RadioGroup1Click();
        // After switching to Type, tab 3 is saved, and then tab 0 is saved again under a different
        // name for Type.
        tables.PageControl1->setCurrentIndex(3);
        Save(tables, QStringLiteral("tables_4_content_type"));
        tables.PageControl1->setCurrentIndex(0);
        Save(tables, QStringLiteral("tables_5_unsupported"));
    }
    {
        // Only the path and result text fields are filled in, and no button handler is called. The
        // two shots show the starting page and then TabSheet1.
        Tmain utility(&form);
        utility.ImportPath->setText(QStringLiteral("/home/kari/exchange/DCExport.db"));
        utility.show();
        Save(utility, QStringLiteral("exchange_import"));
        utility.PageControl1->setCurrentWidget(utility.TabSheet1);
        utility.ExportPath->setText(QStringLiteral("/home/kari/exchange/DCExport.db"));
        utility.ExportResult->setText(QStringLiteral("Dublin Core Files Exported to \n/home/kari/exchange/DCExport.db"));
        Save(utility, QStringLiteral("exchange_export"));
    }
    // The form was declared after app, so it is destroyed before the QApplication.
    return 0;
}
