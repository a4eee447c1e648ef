// The lookup combos of the main window on the real window over a temp home: the rating
// chooser of page "4. Options" bound to the file's tag settings, and the custom page's schema
// chooser. Keys go where a user's keys go (the open list's window passes them on to the
// combo); the search delay's timer is fired by the test. Stored rows are read back through
// SQLite.
#include "controls/lookup/DBLookupCombo.h"
#include "data/DaQuery.h"
#include "platform/widgets/DropDownWindow.h"
#include "tests/composer/SitesTestSupport.h"
#include "tests/support/ManualTimers.h"
#include "tests/support/WidgetEvents.h"

#include <QTabWidget>

using namespace sites_test;
using namespace widgettest;

namespace {

// Timers are made manual before the window builds its combos.
struct ManualTimersFirst {
    TManualTimers timers;
};

// The main window with one file selected and page "4. Options" shown; the file's Rating is
// "Mature".
struct RatingChooser : ManualTimersFirst, FilePage {
    RatingChooser()
    {
        Add({"a.html"});
        Select({"a.html"});
        form.Button24->click();
        form.Data()->RunStatement(*form.Data()->qafile, "UPDATE TagSettings SET Rating = 'Mature'");
        form.Data()->tssq->Refresh();
        form.show();
        form.activateWindow();
        QApplication::setActiveWindow(&form);
        form.PageControl1->setCurrentWidget(form.TabSheet2);
        QCoreApplication::processEvents();
        combo = form.findChild<TdaDBLookupCombo*>("sratc");
        FocusTo(combo->EditWidget());
    }
    ~RatingChooser() { form.sratc->CloseUp(false); }
    // Where keys go now: the open list's window (it passes them on), else the focus.
    static void Press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = QString())
    {
        QWidget* target = QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                            : QApplication::focusWidget();
        ASSERT_TRUE(target);
        Key(target, key, mods, text);
    }
    static void TypeText(const QString& text)
    {
        for (QChar c : text)
            Press(c.toUpper().unicode(), Qt::NoModifier, QString(c));
    }
    bool Open() const { return combo->GridShown() && combo->DropDownWindow()->isVisible(); }
    QString StoredRating() { return Rows("SELECT Rating FROM TagSettings").value(0); }
    QString ListRecord() { return form.Data()->srating->FieldByName("Ratext")->AsString(); }

    TdaDBLookupCombo* combo = nullptr;
};

} // namespace

TEST(LookupCombos, OptionCombosBoundWithTheirLists)
{
    RatingChooser p;
    struct Case { const char* name; TdaDBLookupCombo* combo; const char* field; TDataSet* list; const char* listField; };
    const Case cases[] = {
        {"sbotc", p.form.sbotc, "Sbots", p.form.Data()->daQuery2, "RobotText"},
        {"distc", p.form.distc, "Distribution", p.form.Data()->distr, "Disttext"},
        {"sratc", p.form.sratc, "Rating", p.form.Data()->srating, "Ratext"},
        {"sclssl", p.form.sclssl, "Site Classification", p.form.Data()->tagclass, "SiteClassText"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.combo) << c.name;
        EXPECT_EQ(p.form.findChild<TdaDBLookupCombo*>(c.name), c.combo);
        EXPECT_EQ(c.combo->DataSource(), reinterpret_cast<TDataSource*>(p.form.tss)) << c.name;
        EXPECT_EQ(c.combo->DataField(), c.field) << c.name;
        EXPECT_EQ(c.combo->LookupTable(), c.list) << c.name;
        EXPECT_EQ(c.combo->LookupField(), c.listField) << c.name;
        EXPECT_TRUE(c.combo->isVisible()) << c.name;
    }
    EXPECT_EQ(p.combo->Text(), "Mature");
    EXPECT_EQ(p.combo->GetLookupValue(), "Mature");
}

TEST(LookupCombos, RatingPickedByTypingIsWrittenAndPosted)
{
    RatingChooser p;
    ASSERT_TRUE(p.combo->EditWidget()->hasFocus());
    p.Press(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(p.Open());
    EXPECT_EQ(p.ListRecord(), "Mature");   // the list opens on the field's record

    p.TypeText("saf");
    TManualTimer* search = p.timers.Of(p.combo->Core().SearchTimer());
    ASSERT_TRUE(search);
    EXPECT_EQ(p.ListRecord(), "Mature");   // nothing searched before the delay
    ASSERT_TRUE(search->Fire());
    EXPECT_EQ(p.ListRecord(), "Safe for kids");

    p.Press(Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_FALSE(p.Open());
    EXPECT_EQ(p.combo->Text(), "Safe for kids");
    EXPECT_EQ(p.form.Data()->tssq->FieldByName("Rating")->AsString(), "Safe for kids");
    EXPECT_EQ(p.StoredRating(), "Mature");
    p.form.Data()->tssq->Post();
    EXPECT_EQ(p.StoredRating(), "Safe for kids");
}

TEST(LookupCombos, EscapeWhileOpenRestoresTheEntryValues)
{
    RatingChooser p;
    p.Press(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(p.Open());
    p.Press(Qt::Key_Down);
    p.Press(Qt::Key_Down);
    EXPECT_EQ(p.combo->Text(), "14 years");
    p.Press(Qt::Key_Escape, Qt::NoModifier, "\x1b");
    EXPECT_FALSE(p.Open());
    EXPECT_EQ(p.combo->Text(), "Mature");
    EXPECT_EQ(p.combo->GetKeyValue(), "Mature");
    EXPECT_EQ(p.form.Data()->tssq->FieldByName("Rating")->AsString(), "Mature");
    EXPECT_TRUE(p.combo->EditWidget()->hasFocus());
}

TEST(LookupCombos, ClickOutsideClosesAccepting)
{
    RatingChooser p;
    p.Press(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(p.Open());
    p.Press(Qt::Key_Up);
    EXPECT_EQ(p.combo->Text(), "General");
    // A press on the page, outside the list and the combo.
    QWidget* popup = p.combo->DropDownWindow();
    const QPoint outside = popup->mapFromGlobal(p.form.TabSheet2->mapToGlobal(QPoint(5, p.form.TabSheet2->height() - 5)));
    Click(popup, outside);
    EXPECT_FALSE(p.Open());
    EXPECT_EQ(p.form.Data()->tssq->FieldByName("Rating")->AsString(), "General");
    p.form.Data()->tssq->Post();
    EXPECT_EQ(p.StoredRating(), "General");
}

TEST(LookupCombos, AClickOnARowTakesItAndOnTheTitleChangesNothing)
{
    RatingChooser p;
    p.Press(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(p.Open());
    TdaPopupGrid* grid = p.combo->Grid();
    ASSERT_EQ(grid->TitleOffset(), 1);
    // The title row ("Rating"): the list closes, the value stays.
    Click(grid->viewport(), grid->CellRect(0, 0).center());
    EXPECT_FALSE(p.Open());
    EXPECT_EQ(p.combo->Text(), "Mature");
    EXPECT_EQ(p.form.Data()->tssq->FieldByName("Rating")->AsString(), "Mature");
    // The first data row: "General" is taken.
    p.Press(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(p.Open());
    Click(grid->viewport(), grid->CellRect(0, 1).center());
    EXPECT_FALSE(p.Open());
    EXPECT_EQ(p.combo->Text(), "General");
    EXPECT_EQ(p.form.Data()->tssq->FieldByName("Rating")->AsString(), "General");
}

TEST(LookupCombos, WriteRefusedAtCloseUpIsShownAndReverted)
{
    RatingChooser p;
    p.Press(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(p.Open());
    p.Press(Qt::Key_Down);
    EXPECT_EQ(p.combo->Text(), "Restricted");
    // The field turns read-only while the list is open: the pick cannot be written.
    p.form.Data()->tssq->FieldByName("Rating")->SetReadOnly(true);
    p.Press(Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_FALSE(p.Open());
    ASSERT_EQ(p.scope.S.Errors.size(), 1);
    EXPECT_EQ(p.scope.S.Errors[0], "Field 'Rating' cannot be modified");
    EXPECT_EQ(p.combo->Text(), "Mature");
    EXPECT_EQ(p.combo->GetKeyValue(), "Mature");
    p.form.Data()->tssq->FieldByName("Rating")->SetReadOnly(false);
    p.form.Data()->tssq->Post();
    EXPECT_EQ(p.StoredRating(), "Mature");
}

namespace {
// The custom page with schemas in sctplate and a file of a standard domain selected.
struct SchemaChooser : ManualTimersFirst, FilePage {
    SchemaChooser()
    {
        for (const char* row : {"('Shop', 'price')", "('Shop', 'brand')", "('News', 'author')", "('Alpha', 'x')"})
            form.Data()->RunStatement(*form.Data()->qafile,
                                      QStringLiteral("INSERT INTO sctplate (SchemaName, Tag) VALUES %1").arg(QLatin1String(row)));
        Add({"a.html"});
        Select({"a.html"});
        form.Button24->click();
        form.show();
        form.activateWindow();
        QApplication::setActiveWindow(&form);
        form.PageControl1->setCurrentWidget(form.CustomTab);
        QCoreApplication::processEvents();
        combo = form.daDBComboBox1;
        FocusTo(combo->EditWidget());
    }
    ~SchemaChooser() { combo->CloseUp(false); }
    QStringList Listed()
    {
        QStringList names;
        TDataSet* t = combo->LookupTable();
        for (t->First(); !t->Eof(); t->Next())
            names << t->FieldByName("Schemaname")->AsString();
        return names;
    }
    TdaDBLookupCombo* combo = nullptr;
};
} // namespace

TEST(LookupCombos, SchemaChooserListsTheSchemasAndAChoiceClosesUp)
{
    SchemaChooser p;
    ASSERT_TRUE(p.combo);
    EXPECT_EQ(p.form.findChild<TdaDBLookupCombo*>("daDBComboBox1"), p.combo);
    EXPECT_EQ(p.combo->Style(), csDropDownList);
    EXPECT_EQ(p.combo->toolTip(), "Select Scheme to work on");
    EXPECT_EQ(p.combo->LookupTable(), p.form.Data()->daTable1);
    QStringList listed = p.Listed();
    listed.sort();
    EXPECT_EQ(listed, QStringList({"Alpha", "News", "Shop"}));

    int closeUps = 0;
    p.combo->SetOnCloseUp([&](QObject* sender, TDataSet* table, TDataSet* fill, bool taken) {
        ++closeUps;
        EXPECT_EQ(sender, p.combo);
        EXPECT_EQ(table, p.form.Data()->daTable1);
        EXPECT_EQ(fill, nullptr);
        EXPECT_TRUE(taken);
        p.form.daDBComboBox1CloseUp();
    });
    // Closed, a drop-down list takes no typing.
    RatingChooser::TypeText("zz");
    EXPECT_EQ(p.combo->Text(), "");
    RatingChooser::Press(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(p.combo->GridShown());
    // Three names: the list shrinks to them.
    EXPECT_EQ(p.combo->Grid()->DataLink()->RecordCount(), 3);
    RatingChooser::TypeText("sh");
    p.timers.Of(p.combo->Core().SearchTimer())->Fire();
    RatingChooser::Press(Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_FALSE(p.combo->GridShown());
    EXPECT_EQ(closeUps, 1);
    EXPECT_EQ(p.combo->GetLookupValue(), "Shop");
    EXPECT_EQ(p.combo->Text(), "Shop");
    // The schema query holds the chosen schema's rows.
    TDataSet* rows = p.form.Data()->schemaquery;
    QStringList tags;
    for (rows->First(); !rows->Eof(); rows->Next())
        tags << rows->FieldByName("Tag")->AsString();
    tags.sort();
    EXPECT_EQ(tags, QStringList({"brand", "price"}));
}
