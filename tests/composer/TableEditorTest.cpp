// The table editor (Tools > "Ta&bles"): the enabling rules, the table buttons, the domain's
// default rows, the Dublin Core lookup-table editor and what the main window reads again.
#include "composer/dialogs/TableEditorForm.h"
#include "composer/dublincore/DCTblEditor.h"
#include "controls/edits/DBCustomEdit.h"
#include "controls/grid/DBGrid.h"
#include "controls/lookup/DBLookupCombo.h"
#include "controls/navigator/DBNavigator.h"
#include "controls/recordview/RecordViewForm.h"
#include "data/DaDataSource.h"
#include "data/DaQuery.h"
#include "layout/LxToolbar.h"
#include "tests/composer/SitesTestSupport.h"
#include "tests/support/WidgetEvents.h"

#include <QAction>
#include <QLabel>
#include <QToolButton>

using namespace sites_test;

namespace {
// Opens the table editor from the menu and runs `fn` in it; the editor is closed afterwards
// when `fn` left it open.
void WithTableEditor(TForm1& form, std::function<void(TForm3*)> fn)
{
    // `ran` catches an editor that never shows. The lambda captures `ran` and `fn` by reference;
    // that is sound only because `trigger()` runs the editor's modal loop, where the timer fires,
    // before this function returns.
    bool ran = false;
    OnNextModal<TForm3>([&](TForm3* editor) {
        fn(editor);
        ran = true;
        // `fn` may already have closed the editor; clicking Close only while it is visible avoids
        // a second close.
        if (editor->isVisible())
            editor->CloseButton->click();
    });
    form.Tables1->trigger();
    EXPECT_TRUE(ran);
}

// Returns the values of field number `field` (0-based) at each view position from 0 to
// ViewCount()-1, as strings.
QStringList Column(TDataSet* ds, int field = 0)
{
    QStringList out;
    for (int pos = 0; pos < ds->ViewCount(); ++pos)
        out << ds->FieldDataAt(ds->Fields(field), pos).toString();
    return out;
}
} // namespace

TEST(TableEditor, BeforeAnyDomainTheDomainButtonsAreOff)
{
    TTempHome home;
    TScriptedScope scope;
    TForm1 form;
    // The Tables menu is enabled even before any domain exists; only the domain buttons inside the
    // editor depend on a domain.
    ASSERT_TRUE(form.Tables1->isEnabled());
    WithTableEditor(form, [&](TForm3* e) {
        EXPECT_EQ(e->windowTitle(), "Brevin Tables - Select a Table to Edit");
        QStringList order;
        // The toolbar's control list gives the buttons in their displayed order.
        for (int i = 0; i < e->Toolbar->ControlList().Count(); ++i)
            order << qobject_cast<QToolButton*>(e->Toolbar->ControlList().Items(i).Control.data())->text();
        EXPECT_EQ(order, (QStringList{"S-Bot Text", "Site Class", "Ratings", "Key Words", "Distribution", "Default Tags",
                                      "Dublin Core", "Default key words", "Close", "Help", "Custom"}));
        for (QToolButton* b : {e->DefaultTagsButton, e->DefaultKeyWordsButton, e->DublinCoreButton})
            EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
        EXPECT_TRUE(e->RatingsButton->isEnabled());
        // Without a domain, the default-tag data set is never opened.
        EXPECT_FALSE(e->deftagset->Active());
        e->HelpButton->click();
        EXPECT_EQ(scope.S.HelpContexts, QList<int>{14});
    });
    EXPECT_EQ(scope.S.MaxWaitCursorDepth, 1);
    EXPECT_EQ(scope.S.WaitCursorDepth, 0);
    // The form owns no TForm3 afterwards, so the editor is freed once it closes rather than kept
    // hidden.
    EXPECT_TRUE(form.findChildren<TForm3*>().isEmpty()); // freed after use
}

TEST(TableEditor, EachTableButtonShowsItsRows)
{
    FilePage p;
    // Known rows for the Key Words and Custom tables, so their first columns can be compared
    // exactly.
    p.form.Data()->RunStatement(*p.form.Data()->qafile, "INSERT INTO Keywordlist (KeyWords) VALUES ('maps'), ('tiles')");
    p.form.Data()->RunStatement(*p.form.Data()->qafile, "INSERT INTO sctplate (SchemaName, Tag) VALUES ('staff', 'x-owner')");
    // For each case: the button's objectName, the caption it sets, the expected first column, and
    // whether its data set can be modified.
    struct Case {
        const char* button;
        const char* caption;
        QStringList first;
        bool live;
    };
    // The Site Class expectation is read back from the table itself rather than fixed.
    const Case cases[] = {
        {"SBotTextButton", "Brevin Table Editor - Search Robot Text",
         {"index,follow", "noindex,follow", "index,nofollow", "noindex,nofollow", "all", "none"}, true},
        {"SiteClassButton", "Brevin Table Editor - Site Class", Rows("SELECT * FROM tagsiteclass"), true},
        {"RatingsButton", "Brevin Table Editor - Ratings", {"General", "Mature", "Restricted", "14 years", "Safe for kids"}, true},
        {"KeyWordsButton", "Brevin Table Editor - Key Words", {"maps", "tiles"}, true},
        {"DistributionButton", "Brevin Table Editor - Page Distribution", {"Global", "Local", "IU"}, true},
        {"CustomButton", "Brevin Table Editor - Schemas", {"staff"}, false},
    };
    WithTableEditor(p.form, [&](TForm3* e) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.button);
            // Buttons are found by objectName, so renaming the object makes findChild return null
            // here.
            e->findChild<QToolButton*>(c.button)->click();
            EXPECT_EQ(e->windowTitle(), c.caption);
            TdaDataSource* source = e->tabgrd->DataSource();
            ASSERT_NE(source, nullptr);
            EXPECT_EQ(Column(source->DataSet()), c.first);
            // The grid's ReadOnly mirrors CanModify (Custom shows schemas read-only), and the
            // navigator must follow the grid's data source.
            EXPECT_EQ(source->DataSet()->CanModify(), c.live);
            EXPECT_EQ(e->tabgrd->ReadOnly(), !c.live);
            EXPECT_EQ(e->tabnav->DataSource(), source);
        }
    });
    EXPECT_TRUE(p.scope.S.Errors.isEmpty()) << p.scope.S.Errors.join("; ").toStdString();
}

TEST(TableEditor, EditedListsAreReadAgainAfterClose)
{
    FilePage p;
    WithTableEditor(p.form, [&](TForm3* e) {
        e->RatingsButton->click();
        TDataSet* ratings = e->tabgrd->DataSource()->DataSet();
        // The rating is appended but not posted. Switching to Key Words must still store it, since
        // "Teens" is found in tagRatText afterwards.
        ratings->Append();
        ratings->Fields(0)->SetAsString("Teens");
        // Still being typed when the window closes: Close keeps it.
        e->KeyWordsButton->click();
        TDataSet* words = e->tabgrd->DataSource()->DataSet();
        words->Append();
        // "harbour" is still unposted when the helper clicks Close; Close must post it.
        words->Fields(0)->SetAsString("harbour");
    });
    EXPECT_EQ(Rows("SELECT Ratext FROM tagRatText WHERE Ratext = 'Teens'"), QStringList{"Teens"});
    // srating is the main window's query, so "Teens" there means it was reopened after the editor
    // closed.
    EXPECT_TRUE(Column(p.form.Data()->srating).contains("Teens"));
    // Page 4's rating chooser lists the refreshed query.
    ASSERT_EQ(p.form.sratc->LookupTable(), p.form.Data()->srating);
    EXPECT_TRUE(Column(p.form.Data()->daQuery1).contains("harbour"));
    EXPECT_TRUE(p.scope.S.Errors.isEmpty()) << p.scope.S.Errors.join("; ").toStdString();
}

namespace {
// What a record-view window showed while it ran: the table editor's caption meanwhile, the
// window's caption and its labels in order.
struct TRecordViewSeen {
    QString EditorCaption;
    QString Caption;
    QStringList Labels;
};

// On the next record-view window: notes what it shows, types `value` into the edit of
// `field` and closes the window with OK.
void TypeInNextRecordView(TForm3* editor, TRecordViewSeen& seen, const QString& field, const QString& value)
{
    OnNextModal<TdaRecordViewForm>([=, &seen](TdaRecordViewForm* view) {
        seen.EditorCaption = editor->windowTitle();
        seen.Caption = view->windowTitle();
        // Labels with empty text are skipped; the rest are kept in the order findChildren returns
        // them.
        for (QLabel* l : view->findChildren<QLabel*>())
            if (!l->text().isEmpty())
                seen.Labels << l->text();
        auto* edit = dynamic_cast<TdaDBEdit*>(view->ControlOfField(field));
        // Cancelling ends the record view's modal loop, so a missing edit fails the test instead
        // of hanging it.
        if (!edit) {
            ADD_FAILURE() << "no edit for " << field.toStdString();
            view->CancelButton()->click();
            return;
        }
        // Processing events after setting focus lets focus-in handling finish before SelectAll, so
        // the typed text replaces the old value instead of being added to it.
        edit->EditWidget()->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        edit->SelectAll();
        widgettest::Type(edit->EditWidget(), value);
        view->OKButton()->click();
    });
}
} // namespace

TEST(TableEditor, DefaultRowsAreTheDomainsOwn)
{
    FilePage p;
    // A second domain whose rows must stay untouched.
    AddDomain(p.form, "other.org");
    // Each default row's Author and Key Word 2 become its own site name, so later rows show which
    // domain changed.
    p.form.Data()->RunStatement(*p.form.Data()->qafile, "UPDATE DefaultTagSettings SET Author = \"Zazaza Site\"");
    p.form.Data()->RunStatement(*p.form.Data()->qafile, "UPDATE DefaultKeySettings SET \"Key Word 2\" = \"Zazaza Site\"");
    TRecordViewSeen tags;
    TRecordViewSeen keys;
    WithTableEditor(p.form, [&](TForm3* e) {
        for (QToolButton* b : {e->DefaultTagsButton, e->DefaultKeyWordsButton, e->DublinCoreButton})
            EXPECT_TRUE(b->isEnabled()) << b->text().toStdString();
        ASSERT_TRUE(e->deftagset->Active());
        ASSERT_TRUE(e->kwset->Active());
        EXPECT_EQ(Column(e->deftagset), QStringList{"site.org"});
        // FieldNo() is 1-based while Column() takes a 0-based index, hence the -1.
        EXPECT_EQ(Column(e->kwset, e->kwset->FieldByName("Zazaza Site")->FieldNo() - 1), QStringList{"site.org"});

        // The handler is set before the click because the click blocks inside the record view's
        // modal loop.
        TypeInNextRecordView(e, tags, "Author", "Ann Lee");
        e->DefaultTagsButton->click();
        // Once the record view closes, the editor's caption returns to the table prompt.
        EXPECT_EQ(e->windowTitle(), "Brevin Table Editor - Select a table");
        TypeInNextRecordView(e, keys, "Key Word 2", "lighthouse");
        e->DefaultKeyWordsButton->click();
        EXPECT_EQ(e->windowTitle(), "Brevin Table Editor - Select a table");
    });
    EXPECT_EQ(tags.EditorCaption, "Brevin Table Editor - Default Tag Settings");
    EXPECT_EQ(tags.Caption, "Default Tags");
    EXPECT_EQ(tags.Labels, (QStringList{"Generator", "Search bots", "Rating", "Distribution", "Copyright", "Author",
                                        "Site Classification", "Language", "Replyto", "Refresh", "Expires", "RSAC",
                                        "SSURF", "WEBURBIA", "LINK Help", "Link Contents"}));
    EXPECT_EQ(keys.EditorCaption, "Brevin Table Editor - Default Key Settings");
    EXPECT_EQ(keys.Caption, "Keyword and Descriptions Defaults for active site");
    EXPECT_EQ(keys.Labels, (QStringList{"Key Word 1", "Key Word 2", "Key Word 3", "Key Word 4", "Key Word 5", "Key Word 6",
                                        "Key Word 7", "Key Word 8", "Key Word 9", "Key Word 10", "Description"}));
    // Exactly the domain's rows changed.
    EXPECT_EQ(Rows("SELECT \"Zazaza Site\", Author FROM DefaultTagSettings ORDER BY \"Zazaza Site\""),
              (QStringList{"other.org|other.org", "site.org|Ann Lee"}));
    EXPECT_EQ(Rows("SELECT \"Zazaza Site\", \"Key Word 2\" FROM DefaultKeySettings ORDER BY \"Zazaza Site\""),
              (QStringList{"other.org|other.org", "site.org|lighthouse"}));
    EXPECT_TRUE(p.scope.S.Errors.isEmpty()) << p.scope.S.Errors.join("; ").toStdString();
}

TEST(TableEditor, DefaultRowsThatCannotBeReadAreShown)
{
    FilePage p;
    // Without DefaultKeySettings, kwset fails to open. The editor still shows with the tag
    // defaults open and reports one error naming the missing table.
    p.form.Data()->RunStatement(*p.form.Data()->qafile, "DROP TABLE DefaultKeySettings");
    WithTableEditor(p.form, [&](TForm3* e) {
        EXPECT_TRUE(e->isVisible());
        EXPECT_TRUE(e->deftagset->Active());
        EXPECT_FALSE(e->kwset->Active());
    });
    ASSERT_EQ(p.scope.S.Errors.size(), 1);
    EXPECT_TRUE(p.scope.S.Errors[0].contains("DefaultKeySettings")) << p.scope.S.Errors[0].toStdString();
}

TEST(TableEditor, DublinCoreOpensTheLookupTableEditor)
{
    FilePage p;
    WithTableEditor(p.form, [&](TForm3* e) {
        QString captionMeanwhile;
        // Button1 closes the Dublin Core editor; the table editor's caption is captured while the
        // Dublin Core editor is still open.
        OnNextModal<TDCTblEditor>([&](TDCTblEditor* dc) {
            captionMeanwhile = e->windowTitle();
            dc->Button1->click();
        });
        e->DublinCoreButton->click();
        EXPECT_EQ(captionMeanwhile, "Brevin Table Editor - Dublin Core Elements");
        EXPECT_EQ(e->windowTitle(), "Brevin Table Editor - Select a table");
        // The Dublin Core editor is freed after it closes, not kept as a child of the table
        // editor.
        EXPECT_TRUE(e->findChildren<TDCTblEditor*>().isEmpty());
    });
    EXPECT_TRUE(p.scope.S.Errors.isEmpty()) << p.scope.S.Errors.join("; ").toStdString();
}
