// Page "DCORE" in the main window: the load once per file selection, adding, editing and
// deleting entries through the element editor, row sync, the composed block in Update, and
// the default entries ("L-Def", "W-Def").
#include "composer/dublincore/DcDefaults.h"
#include "composer/dublincore/EditDCTagForm.h"
#include "composer/reader/ReadHtmlCommand.h"
#include "platform/ProgramHome.h"
#include "spell/SpellDlg.h"
#include "tests/composer/SitesTestSupport.h"
#include "tests/support/ScriptedSpellDialog.h"

#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>

using namespace sites_test;

namespace {

// Exercises the Dublin Core page of the main form: loading entries from the chosen file, adding,
// editing and deleting them through TEditDCTagForm, keeping the parallel lists of an element on
// one row, composing the block Update writes, and writing and loading the default entries. kDcPage
// is the sample file, a head holding a marked block with a title, a relation with modifier, scheme
// and web link, two coverage entries and a schema link. Each test writes files under Web(), adds
// them with Add, selects them with Choose and opens the page with Enter on a DcPage. Every element
// keeps lists whose names end in C, M, S and W, holding content, modifier, scheme and web link;
// the editor's GetContent, GetModifier, GetScheme and GetWebLink read the same four values.
const QByteArray kDcPage = "<html>\n<head>\n<title>Reports</title>\n"
                           "<!-- Start Dublin Core - Do Not Modify Tags in This Block -->\n"
                           "<meta name=\"DC.Title\" content=\"Annual Report\">\n"
                           "<meta name=\"DC.Relation.IsPartOf\" scheme=\"URI\" content=\"http://example.org/reports\">\n"
                           "<LINK REL=DC.relation HREF=\"http://example.org/reports\">\n"
                           "<meta name=\"DC.Coverage.Spatial\" scheme=\"TGN\" content=\"Oslo\">\n"
                           "<meta name=\"DC.Coverage.Temporal\" scheme=\"W3CDTF\" content=\"2020\">\n"
                           "<LINK REL=SCHEMA.dc HREF=\"http://purl.org/dc/elements/1.1/\">\n"
                           "<!-- End Dublin Core - Do Not Modify This Block -->\n"
                           "</head>\n<body>Body text</body>\n</html>\n";

// A Dublin Core domain with its files added.
struct DcPage : FilePage {
    DcPage() : FilePage(true) {}
    // Selects the files and presses "Next".
    void Choose(const QStringList& names)
    {
        Select(names);
        form.Button24->click();
    }
    // Goes to the DCORE page (from another page).
    void Enter()
    {
        // Stepping to another page first makes the DCORE page a real page change, since setting
        // the widget that is already current emits no change signal and the load runs on entering.
        form.PageControl1->setCurrentWidget(form.TabSheet1);
        form.PageControl1->setCurrentWidget(form.TabSheet6);
    }
    QListWidget* List(const char* name) const
    {
        auto* l = form.findChild<QListWidget*>(QLatin1String(name));
        // A missing list records a failure naming it but still returns null, which Items turns
        // into an empty list.
        EXPECT_NE(l, nullptr) << name;
        return l;
    }
    QStringList Items(const char* name) const
    {
        QStringList items;
        if (QListWidget* l = List(name))
            for (int i = 0; i < l->count(); ++i)
                items << l->item(i)->text();
        return items;
    }
    // Returns null when no button has that name; callers click the result directly.
    QPushButton* Button(const char* name) const { return form.findChild<QPushButton*>(QLatin1String(name)); }
    // Runs the element editor opened by `open`, with `fill` acting on it.
    void Edit(const std::function<void()>& open, const std::function<void(TEditDCTagForm*)>& fill)
    {
        // The handler has to be registered before open runs, because the editor is modal and open
        // returns only after it closes.
        OnNextModal<TEditDCTagForm>(fill);
        open();
    }
    QString Block() const
    {
        // Returns the text from the start marker up to but not including the end marker, so the
        // end marker line is never part of the result.
        const QByteArray bytes = ReadFile(Web("dc.html"));
        const int s = bytes.indexOf("<!-- Start Dublin Core");
        const int e = bytes.indexOf("<!-- End Dublin Core");
        return QString::fromUtf8(bytes.mid(s, e - s));
    }
};

TEST(DublinCorePage, ReadsTheFileOncePerSelectionAndRefusesSeveralFiles)
{
    DcPage p;
    WriteFile(p.Web("dc.html"), kDcPage);
    p.Add({"dc.html", "other.html"});
    // A keyword set for the file shows up as a Subject entry on the page.
    p.form.Data()->RunStatement(*p.form.Data()->qafile, "UPDATE TagKeyWords SET \"Key Word 1\" = 'finance'");
    p.Choose({"dc.html"});
    ASSERT_TRUE(p.form.PageControl1->isTabVisible(p.form.PageControl1->indexOf(p.form.TabSheet6)));
    p.Enter();
    EXPECT_TRUE(p.scope.S.Errors.isEmpty()) << p.scope.S.Errors.join("; ").toStdString();
    // The title entry comes from the DC.Title meta tag, not from the title element.
    EXPECT_EQ(p.Items("TitleListBoxC"), QStringList{"Annual Report"});
    EXPECT_EQ(p.Items("RelationListBoxC"), QStringList{"http://example.org/reports"});
    EXPECT_EQ(p.Items("RelationListBoxM"), QStringList{"IsPartOf"});
    EXPECT_EQ(p.Items("RelationListBoxS"), QStringList{"URI"});
    // A LINK tag becomes web link text without its "<LINK " prefix and closing bracket.
    EXPECT_EQ(p.Items("RelationListBoxW"), QStringList{"REL=DC.relation HREF=\"http://example.org/reports\""});
    EXPECT_EQ(p.Items("CoverageListBoxC"), (QStringList{"Oslo", "2020"}));
    EXPECT_EQ(p.Items("CoverageListBoxM"), (QStringList{"Spatial", "Temporal"}));
    EXPECT_EQ(p.Items("SubjectListBoxC"), QStringList{"finance"}); // the file's keyword
    // A missing scheme is shown as two blanks, the same text stored when an edited scheme is
    // cleared.
    EXPECT_EQ(p.Items("SubjectListBoxS"), QStringList{"  "});
    // Loading opens the first subpage of the page.
    EXPECT_EQ(p.form.PageControl2->currentWidget(), p.form.TabSheet7);
    EXPECT_EQ(p.form.Status(0), "Ready");
    EXPECT_EQ(p.form.Status(3), "Dublin Core meta data set");
    EXPECT_FALSE(p.form.DCNeedsReload);

    // Entering again after changes in the file and on the page reads nothing.
    WriteFile(p.Web("dc.html"), "<html><head><title>changed</title></head><body></body></html>");
    // Dropping the title entry from the model and refreshing shows that entering again rereads
    // neither the changed file nor the page: the title stays empty and the coverage stays.
    p.form.DcLists.Remove(0, 0);
    p.form.RefreshDcLists();
    p.Enter();
    EXPECT_TRUE(p.Items("TitleListBoxC").isEmpty());
    EXPECT_EQ(p.Items("CoverageListBoxC"), (QStringList{"Oslo", "2020"}));

    // Several files: the lists were emptied by the selection and the page refuses to load.
    p.Choose({"dc.html", "other.html"});
    // Choosing a new selection empties the lists before the page is entered.
    EXPECT_TRUE(p.Items("CoverageListBoxC").isEmpty());
    p.Enter();
    // With two files the page reports the multiple-file error instead of loading.
    EXPECT_EQ(p.scope.S.Errors, QStringList{"Cannot Perform Action on Multiple Files."});
    p.Enter();
    EXPECT_EQ(p.scope.S.Errors.size(), 1); // once per selection
}

TEST(DublinCorePage, AFailedLoadSaysSo)
{
    DcPage p;
    p.Add({"gone.html"});
    p.Choose({"gone.html"});
    // The file is deleted after it was chosen, so the failure happens only when the page loads it.
    QFile::remove(p.Web("gone.html"));
    p.Enter();
    EXPECT_EQ(p.scope.S.Errors, QStringList{"File : " + p.Web("gone.html") + " Could Not be Opened\n"
                                            "Check to Make Sure File Exists and update list accordingly."});
    // Status panel 3 shows the failure text while panel 0 returns to Ready.
    EXPECT_EQ(p.form.Status(3), QLatin1String(ReadHtmlTexts::Failed));
    EXPECT_EQ(p.form.Status(0), "Ready");

    // A page without a head: its message, and the failure text.
    WriteFile(p.Web("gone.html"), "no html at all");
    p.Choose({"gone.html"});
    p.Enter();
    // A file with no head yields exactly one message; its wording is not checked here.
    ASSERT_EQ(p.scope.S.Messages.size(), 1);
    EXPECT_EQ(p.form.Status(3), QLatin1String(ReadHtmlTexts::Failed));
}

TEST(DublinCorePage, RelationEntriesAreAddedEditedAndDeletedInAllTheirLists)
{
    DcPage p;
    WriteFile(p.Web("dc.html"), kDcPage);
    p.Add({"dc.html"});
    p.Choose({"dc.html"});
    p.Enter();

    p.Edit([&] { p.Button("RelationAddButton")->click(); },
           [](TEditDCTagForm* d) {
               EXPECT_EQ(d->windowTitle(), "Adding DC.Relation Element");
               EXPECT_EQ(d->OkButton->text(), "&Add");
               EXPECT_TRUE(d->Memo1->toPlainText().isEmpty());
               d->Memo1->setPlainText("http://example.org/other");
               // Modifier, scheme and web link are taken from the combo boxes' edit text, so
               // values not in their lists are accepted.
               d->ComboBoxM->setEditText("Requires");
               d->ComboBoxS->setEditText("URI");
               d->ComboBoxW->setEditText("REL=DC.relation HREF=\"http://example.org/other\"");
               d->OkButton->click();
           });
    // A new entry is appended after the loaded one in every list of the element.
    EXPECT_EQ(p.Items("RelationListBoxC"), (QStringList{"http://example.org/reports", "http://example.org/other"}));
    EXPECT_EQ(p.Items("RelationListBoxM"), (QStringList{"IsPartOf", "Requires"}));
    EXPECT_EQ(p.Items("RelationListBoxS"), (QStringList{"URI", "URI"}));
    EXPECT_EQ(p.Items("RelationListBoxW")[1], "REL=DC.relation HREF=\"http://example.org/other\"");
    EXPECT_EQ(p.List("RelationListBoxW")->currentRow(), 1); // the new row, in every list

    // Edit the first entry: the editor shows its values and writes them back to that row.
    QListWidget* content = p.List("RelationListBoxC");
    content->setCurrentRow(0);
    // A double click on a content row opens the editor for that row instead of adding one.
    p.Edit([&] { emit content->itemDoubleClicked(content->item(0)); },
           [](TEditDCTagForm* d) {
               EXPECT_EQ(d->windowTitle(), "Editing DC.Relation Element");
               EXPECT_EQ(d->OkButton->text(), "&Update");
               EXPECT_EQ(d->GetContent(), "http://example.org/reports");
               EXPECT_EQ(d->GetModifier(), "IsPartOf");
               EXPECT_EQ(d->GetScheme(), "URI");
               EXPECT_EQ(d->GetWebLink(), "REL=DC.relation HREF=\"http://example.org/reports\"");
               d->ComboBoxM->setEditText("HasPart");
               d->ComboBoxS->setEditText("");
               d->OkButton->click();
           });
    EXPECT_EQ(p.Items("RelationListBoxM"), (QStringList{"HasPart", "Requires"}));
    // Clearing the scheme stores the two-blank placeholder rather than an empty item.
    EXPECT_EQ(p.Items("RelationListBoxS"), (QStringList{"  ", "URI"}));
    EXPECT_EQ(p.Items("RelationListBoxC")[0], "http://example.org/reports");

    // Cancel changes nothing.
    p.Edit([&] { emit content->itemDoubleClicked(content->item(0)); },
           [](TEditDCTagForm* d) {
               d->Memo1->setPlainText("not kept");
               d->CancelButton->click();
           });
    // Cancel discards the memo change and leaves the row as it was.
    EXPECT_EQ(p.Items("RelationListBoxC")[0], "http://example.org/reports");

    // Delete asks; No keeps the entry, Yes removes it from every list of the element.
    p.scope.S.DialogAnswers = {mrNo};
    p.Button("RelationDeleteButton")->click();
    // The question is asked before deleting, and a No answer keeps both rows.
    EXPECT_EQ(p.scope.S.Messages.last(), "Delete the Current Relation Element?");
    EXPECT_EQ(p.Items("RelationListBoxC").size(), 2);
    p.scope.S.DialogAnswers = {mrYes};
    p.Button("RelationDeleteButton")->click();
    // A Yes answer removes the current row from all four lists of the element, leaving the added
    // entry.
    for (const char* list : {"RelationListBoxC", "RelationListBoxM", "RelationListBoxS", "RelationListBoxW"})
        EXPECT_EQ(p.Items(list).size(), 1) << list;
    EXPECT_EQ(p.Items("RelationListBoxM"), QStringList{"Requires"});
    // Nothing selected: nothing to delete, no question.
    p.List("RelationListBoxC")->setCurrentRow(-1);
    const int asked = p.scope.S.Messages.size();
    p.Button("RelationDeleteButton")->click();
    // With no current row the delete button asks nothing and adds no message.
    EXPECT_EQ(p.scope.S.Messages.size(), asked);
    EXPECT_TRUE(p.scope.S.Errors.isEmpty()) << p.scope.S.Errors.join("; ").toStdString();

    // The composition of page 6 carries the page's entries.
    p.form.PageControl1->setCurrentWidget(p.form.TabSheet5);
    const QString preview = p.form.TagLines->toPlainText();
    // The composed block builds the meta name from element and modifier, adds scheme and content,
    // and follows it with a LINK tag made from the web link text.
    EXPECT_TRUE(preview.contains("<meta name=\"DC.Relation.Requires\" scheme=\"URI\" content=\"http://example.org/other\">\n"
                                 "<LINK REL=DC.relation HREF=\"http://example.org/other\">"))
        << preview.toStdString();
    // The deleted entry is absent from the composition.
    EXPECT_FALSE(preview.contains("HasPart"));
}

TEST(DublinCorePage, ClickingACoverageRowSelectsItInAllThreeLists)
{
    DcPage p;
    WriteFile(p.Web("dc.html"), kDcPage);
    p.Add({"dc.html"});
    p.Choose({"dc.html"});
    p.Enter();
    // Every list is clicked at row 1 and then row 0, so each click is a real change of the current
    // row.
    for (const char* clicked : {"CoverageListBoxS", "CoverageListBoxC", "CoverageListBoxM"}) {
        for (int row : {1, 0}) {
            p.List(clicked)->setCurrentRow(row);
            // Setting the current row in any coverage list moves the other two lists of the
            // element to the same row.
            for (const char* list : {"CoverageListBoxC", "CoverageListBoxM", "CoverageListBoxS"})
                EXPECT_EQ(p.List(list)->currentRow(), row) << clicked << " " << list;
        }
    }
    // The other elements' lists are left alone.
    EXPECT_EQ(p.List("RelationListBoxC")->currentRow(), -1);
    p.scope.S.DialogAnswers = {mrYes};
    // Deleting at row 1 removes the Temporal entry from every coverage list and leaves Oslo with
    // its scheme.
    p.List("CoverageListBoxM")->setCurrentRow(1);
    p.Button("CoverageDeleteButton")->click();
    EXPECT_EQ(p.Items("CoverageListBoxC"), QStringList{"Oslo"});
    EXPECT_EQ(p.Items("CoverageListBoxS"), QStringList{"TGN"});
}

TEST(DublinCorePage, PageLayoutNumbersAndTexts)
{
    DcPage p;
    const QStringList pages{"1. Title, Subj.", "2. Desc, Creator", "3. Pub, Contributor", "4. Date, Type, Fmt, Id",
                            "5. Relation, Source, Rights", "6. Lang, Coverage"};
    const QStringList status{"Dublin Core Title and Subject", "Dublin Core Description and Creator",
                             "Dublin Core Publisher and Contributor", "Dublin Core Date, Type, Format and Identifier",
                             "Dublin Core Relation, Source and Rights", "Dublin Core Language and Coverage"};
    ASSERT_EQ(p.form.PageControl2->count(), 6);
    // The loop runs from the last subpage down so that each setCurrentIndex is a real change,
    // including the first subpage, which starts as the current one.
    for (int i = 5; i >= 0; --i) {
        EXPECT_EQ(p.form.PageControl2->tabText(i), pages[i]);
        p.form.PageControl2->setCurrentIndex(i);
        EXPECT_EQ(p.form.Status(3), status[i]);
    }
    const struct {
        const char* name;
        int tag;
    } lists[] = {{"TitleListBoxC", 100},     {"TitleListBoxS", 101},     {"TitleListBoxW", 102},  {"DescListBoxM", 301},
                 {"DescListBoxW", 302},      {"DateListBoxC", 700},      {"DateListBoxS", 701},   {"DateListBoxM", 702},
                 {"TypeListBoxC", 800},      {"FormatListBoxS", 901},    {"IdentListBoxm", 1001}, {"IdentListBoxW", 1003},
                 {"RelationListBoxW", 1103}, {"RightsListBoxW", 1301},   {"LangListBoxS", 1401},  {"CoverageListBoxS", 1502}};
    // The Tag property of a sample of lists is checked against fixed values.
    for (const auto& l : lists)
        EXPECT_EQ(p.List(l.name)->property("Tag").toInt(), l.tag) << l.name;
    // The pattern also counts IdentListBoxm, whose suffix is a lowercase m; 44 lists match in all.
    EXPECT_EQ(p.form.findChildren<QListWidget*>(QRegularExpression("ListBox[CMmSW]$")).size(), 44);
    EXPECT_EQ(p.Button("TitleAddButton")->property("Tag").toInt(), 1);
    EXPECT_EQ(p.Button("CoverageDeleteButton")->property("Tag").toInt(), 30);
    // Tooltip texts are compared exactly as the buttons carry them.
    EXPECT_EQ(p.Button("TitleDeleteButton")->toolTip(), "Delete Selected Item");
    EXPECT_EQ(p.Button("LangDeleteButton")->toolTip(), "Delet Current Record");
    EXPECT_EQ(p.Button("CoverageDeleteButton")->toolTip(), "Delete Current Record");
    EXPECT_EQ(p.Button("TitleAddButton")->toolTip(), "Add Item");
    EXPECT_EQ(p.form.findChild<QGroupBox*>("ContribGroupBox")->title(), " Contributor ");
    EXPECT_EQ(p.form.Button68->toolTip(), "Load Default Values");
    EXPECT_EQ(p.form.Button69->toolTip(), "Write Current Values as Default");
    // The default buttons sit on TabSheet18.
    EXPECT_EQ(p.form.Button68->parentWidget(), p.form.TabSheet18);
}

TEST(DublinCorePage, TheEditorRefusesAnEmptyContentAndAWebLinkItCannotWrite)
{
    DcPage p;
    p.Add({"a.html"});
    p.Choose({"a.html"});
    p.Enter();
    bool stayedOpen = false;
    p.Edit([&] { p.Button("TitleAddButton")->click(); },
           [&](TEditDCTagForm* d) {
               // A blank-only content is refused and the editor stays open.
               d->Memo1->setPlainText("   ");
               d->OkButton->click();
               const bool afterEmpty = d->isVisible();
               d->Memo1->setPlainText("Title text");
               // A web link written with HREF before REL is refused with the rule text, and the
               // editor still stays open.
               d->ComboBoxW->setEditText("HREF=\"http://x.example/\" REL=DC.source");
               d->OkButton->click();
               stayedOpen = afterEmpty && d->isVisible();
               d->CancelButton->click();
           });
    EXPECT_TRUE(stayedOpen);
    // Each refusal logged one error in order, and after Cancel no title entry was added.
    EXPECT_EQ(p.scope.S.Errors, (QStringList{"Element Content cannot be empty .", TEditDCTagForm::WebLinkRule()}));
    EXPECT_TRUE(p.Items("TitleListBoxC").isEmpty());
    EXPECT_EQ(TEditDCTagForm::WebLinkRule(), "Web link must be entered as follows:  REL=SCHEMA.DC HREF=\"URL\"");
}

TEST(DublinCorePage, TheEditorSpellChecksItsContent)
{
    DcPage p;
    // The program home is set up before the page is used; the spell dialog's dictionary file then
    // lies in the temporary home.
    ProgramHome::Ensure();
    p.Add({"a.html"});
    p.Choose({"a.html"});
    p.Enter();
    QStringList shown;
    p.Edit([&] { p.Button("DescAddButton")->click(); },
           [&](TEditDCTagForm* d) {
               TSpellDlg* spell = d->TagSpellDlg;
               EXPECT_EQ(spell->DialogStyle(), dtWordPerfect);
               EXPECT_EQ(spell->DictionaryFile(), p.home.File("brevin.dct"));
               EXPECT_EQ(spell->UserDictionary(), "CUSTOM.DCT");
               EXPECT_EQ(spell->AutoCorrectList(), "autofix.txt");
               EXPECT_EQ(spell->Suggestions(), 15);
               EXPECT_TRUE(spell->SupportHTML());
               // The scripted dialog takes the place of the real spell dialog and answers each
               // shown word from Script, here replacing the first one with "yearly".
               auto* dialog = TScriptedSpellDialog::Install(*spell);
               dialog->Script = {{saReplace, "yearly"}};
               d->Memo1->setPlainText("The yaerly report");
               // Button1 runs the spell check on the memo; Shown records each word offered for
               // correction.
               d->Button1->click();
               shown = dialog->Shown;
               d->OkButton->click();
           });
    EXPECT_EQ(shown, QStringList{"yaerly"});
    // The accepted entry carries the corrected word.
    EXPECT_EQ(p.Items("DescListBoxC"), QStringList{"The yearly report"});
}

TEST(DublinCorePage, AnEditedEntryIsWhatTheFileHoldsAfterUpdateAndReadsBackAlike)
{
    DcPage p;
    WriteFile(p.Web("dc.html"), kDcPage);
    p.Add({"dc.html"});
    p.Choose({"dc.html"});
    p.Enter();
    QListWidget* title = p.List("TitleListBoxC");
    title->setCurrentRow(0);
    p.Edit([&] { emit title->itemDoubleClicked(title->item(0)); },
           [](TEditDCTagForm* d) {
               d->Memo1->setPlainText("Annual Report 2020");
               d->ComboBoxS->setEditText("Short");
               d->OkButton->click();
           });
    p.form.PageControl1->setCurrentWidget(p.form.TabSheet5);
    // Button34 on TabSheet5 writes the composed block into the file.
    p.form.Button34->click();
    EXPECT_TRUE(p.scope.S.Errors.isEmpty()) << p.scope.S.Errors.join("; ").toStdString();
    const QStringList expected = BuildDCTags(p.form.DcLists);
    // BuildDCTags ends with the end marker line, which Block leaves out, so the expectation drops
    // the last line and joins the rest with line breaks plus a final one.
    EXPECT_EQ(p.Block(), expected.mid(0, expected.size() - 1).join('\n') + '\n');
    EXPECT_TRUE(p.Block().contains("<meta name=\"DC.Title\" scheme=\"Short\" content=\"Annual Report 2020\">"));
    EXPECT_FALSE(p.Block().contains("\"Annual Report\""));

    // Reading it again gives the same entries; further unchanged cycles change no byte.
    const QByteArray first = ReadFile(p.Web("dc.html"));
    // Two more read-write cycles give the same entries, the same composed tags and byte-identical
    // files, so a write followed by a read changes nothing.
    for (int cycle = 0; cycle < 2; ++cycle) {
        SCOPED_TRACE(cycle);
        p.Choose({"dc.html"});
        p.Enter();
        EXPECT_EQ(p.Items("TitleListBoxC"), QStringList{"Annual Report 2020"});
        EXPECT_EQ(BuildDCTags(p.form.DcLists), expected);
        p.form.PageControl1->setCurrentWidget(p.form.TabSheet5);
        p.form.Button34->click();
        EXPECT_EQ(ReadFile(p.Web("dc.html")), first);
    }
}

TEST(DublinCorePage, DefaultsAreWrittenAndLoadedWithoutChangingTheFileSelection)
{
    DcPage p;
    WriteFile(p.Web("dc.html"), kDcPage);
    p.Add({"dc.html", "plain.html"});
    p.Choose({"dc.html"});
    p.Enter();
    const QStringList files = p.form.SelectedFiles.ToQStringList();
    const QString current = p.form.CurrentFile;
    p.form.Button69->click(); // W-Def
    EXPECT_TRUE(p.scope.S.Errors.isEmpty()) << p.scope.S.Errors.join("; ").toStdString();
    EXPECT_EQ(p.form.SelectedFiles.ToQStringList(), files);
    EXPECT_EQ(p.form.CurrentFile, current);
    // The defaults file receives the loaded entries, among them the Temporal coverage tag.
    EXPECT_TRUE(ReadFile(DcDefaultsPath()).contains("<meta name=\"DC.Coverage.Temporal\" scheme=\"W3CDTF\" content=\"2020\">"));
    EXPECT_EQ(ReadFile(p.Web("dc.html")), kDcPage); // the current file is not written

    p.Choose({"plain.html"});
    p.Enter();
    // The plain file has no coverage entries before the defaults are loaded.
    EXPECT_TRUE(p.Items("CoverageListBoxC").isEmpty());
    const QStringList plainFiles = p.form.SelectedFiles.ToQStringList();
    const QString plainCurrent = p.form.CurrentFile;
    p.form.Button68->click(); // L-Def
    EXPECT_TRUE(p.scope.S.Errors.isEmpty()) << p.scope.S.Errors.join("; ").toStdString();
    // L-Def fills the lists from the defaults file, web link lists included.
    EXPECT_EQ(p.Items("CoverageListBoxC"), (QStringList{"Oslo", "2020"}));
    EXPECT_EQ(p.Items("RelationListBoxW"), QStringList{"REL=DC.relation HREF=\"http://example.org/reports\""});
    // Loading defaults keeps the selected files and the current file unchanged and sets the same
    // status text as a file load.
    EXPECT_EQ(p.form.SelectedFiles.ToQStringList(), plainFiles);
    EXPECT_EQ(p.form.CurrentFile, plainCurrent);
    EXPECT_EQ(p.form.Status(3), "Dublin Core meta data set");
}

}
