// Pages "4. Options" and "5. Other" and the "Setup" sub-page of "7. Tag Analysis": their
// data-aware edits and check boxes on the real main window, read back through SQLite.
#include "controls/edits/DBCheckBox.h"
#include "controls/edits/DBEdit.h"
#include "data/DaQuery.h"
#include "tests/composer/SitesTestSupport.h"
#include "tests/support/WidgetEvents.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>

using namespace sites_test;
using namespace widgettest;

namespace {

int Beeps(const TScriptedServices& s) { return int(s.Log.count(QStringLiteral("beep"))); }

// The main window with one file selected, shown and active, on page "4. Options".
struct OptionsPages : FilePage {
    OptionsPages()
    {
        Add({"a.html"});
        Select({"a.html"});
        form.Button24->click();
        form.Data()->RunStatement(*form.Data()->qafile,
                                  "UPDATE TagSettings SET Generator = 'Brevin', BullDate = '2025-12-24'");
        form.Data()->tssq->Refresh();
        form.show();
        form.activateWindow();
        QApplication::setActiveWindow(&form);
        form.PageControl1->setCurrentWidget(form.TabSheet2);
        QCoreApplication::processEvents();
    }
    template <class T>
    T* Find(const char* name)
    {
        T* w = form.findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    QString Settings() { return Rows("SELECT * FROM TagSettings").join("\n"); }
    QString Stored(const char* sql) { return Rows(QString::fromLatin1(sql)).value(0); }
};

} // namespace

TEST(OptionsPages, EditsAndLabelsInTheirGroups)
{
    OptionsPages p;
    const char* names[] = {"daDBEdit1", "daDBEdit2",  "daDBEdit3",  "daDBEdit4",  "daDBEdit5",  "daDBEdit6", "daDBEdit7",
                           "daDBEdit8", "daDBEdit9", "daDBEdit10", "daDBEdit11", "daDBEdit12", "daDBEdit13", "daDBEdit14"};
    for (const char* n : names) {
        auto* edit = p.Find<TdaDBEdit>(n);
        ASSERT_TRUE(edit);
        EXPECT_EQ(edit->DataSource(), reinterpret_cast<TDataSource*>(p.form.tss)) << n;
    }
    EXPECT_EQ(p.form.daDBEdit3->Text(), "Brevin");
    EXPECT_EQ(p.form.daDBEdit6->Text(), "12/24/2025");
    EXPECT_EQ(p.form.daDBEdit3->MaxLength(), 50);
    EXPECT_EQ(p.form.daDBEdit6->DataField(), "BullDate");
    EXPECT_EQ(p.form.daDBEdit14->DataField(), "REL");
    EXPECT_EQ(p.Find<QLineEdit>("Edit2")->text(), "30 days");
    EXPECT_EQ(p.Find<QCheckBox>("CheckBox1")->text(), "Use Pragma (Browser Cache = FALSE)");
    EXPECT_EQ(p.Find<QGroupBox>("TypeHttpGroup")->title(), "TYPE-HTTP");
    EXPECT_EQ(p.form.PageControl3->tabText(1), "Setup");
}

TEST(OptionsPages, BulletinDateTypedAgainstItsPicture)
{
    OptionsPages p;
    TdaDBEdit* date = p.form.daDBEdit6;
    FocusTo(date);
    ASSERT_TRUE(date->IsFocused());
    const QString before = p.Settings();

    Type(date->EditWidget(), "12");
    EXPECT_EQ(date->Text(), "12/");
    Type(date->EditWidget(), "q");      // wrong at the end: beep, dropped
    EXPECT_EQ(date->Text(), "12/");
    EXPECT_EQ(Beeps(p.scope.S), 1);
    Type(date->EditWidget(), " ");      // the picture fills literals: no date completion
    EXPECT_EQ(date->Text(), "12/");

    // Esc gives back the field's value, all selected.
    Key(date->EditWidget(), Qt::Key_Escape);
    EXPECT_EQ(date->Text(), "12/24/2025");
    EXPECT_EQ(date->SelLength(), 10);

    // Leaving with the incomplete "1/" keeps the focus and beeps; the row is unchanged.
    Type(date->EditWidget(), "1/");
    const int beeps = Beeps(p.scope.S);
    FocusTo(p.form.daDBEdit7);
    EXPECT_TRUE(date->IsFocused());
    EXPECT_EQ(date->Text(), "1/");
    EXPECT_GT(Beeps(p.scope.S), beeps);
    EXPECT_EQ(p.Settings(), before);

    // Completed and left, it is stored when the row is posted.
    Type(date->EditWidget(), "1/2/49");
    FocusTo(p.form.daDBEdit7);
    EXPECT_TRUE(p.form.daDBEdit7->IsFocused());
    p.form.Data()->tssq->Post();
    EXPECT_EQ(p.Stored("SELECT BullDate FROM TagSettings"), "1/2/2049");
}

TEST(OptionsPages, ADateEditWithoutPictureCompletesWithTheSpaceKey)
{
    OptionsPages p;
    TdaDBEdit* date = p.form.daDBEdit6;
    date->SetUsePictureMask(false);
    FocusTo(date);
    Type(date->EditWidget(), "   ");
    EXPECT_EQ(date->Text(), "1/2/2026");   // the scripted clock's date
}

TEST(OptionsPages, SetupSubPageEditsTheCheckerSettings)
{
    OptionsPages p;
    p.form.PageControl1->setCurrentWidget(p.form.TabSheet12);
    p.form.PageControl3->setCurrentWidget(p.form.TabSheet14);
    QCoreApplication::processEvents();
    auto* keywords = p.Find<TDBCheckBox>("DBCheckBox1");
    auto* generator = p.Find<TDBCheckBox>("DBCheckBox5");
    auto* minimum = p.Find<TDBEdit>("DBEdit1");
    ASSERT_TRUE(keywords && generator && minimum);
    EXPECT_EQ(keywords->DataField(), "KeyWords");
    EXPECT_EQ(generator->text(), "Generator");
    EXPECT_EQ(generator->toolTip(), "If selected, Tag Analysis expects to find a value for the named tag");
    EXPECT_EQ(p.Find<QPlainTextEdit>("Memo2")->toolTip(), "Words to ignore during the BODY Check");

    // A Boolean flag writes True and False.
    EXPECT_EQ(keywords->checkState(), Qt::Checked);
    keywords->click();
    p.form.Data()->daQuery4->Post();
    EXPECT_EQ(p.Stored("SELECT KeyWords FROM SRCONFIG WHERE ZazazaSite = 'Default'"), "False");
    keywords->click();
    p.form.Data()->daQuery4->Post();
    EXPECT_EQ(p.Stored("SELECT KeyWords FROM SRCONFIG WHERE ZazazaSite = 'Default'"), "True");
    // A null flag shows partially checked.
    p.form.Data()->RunStatement(*p.form.Data()->qafile, "UPDATE SRCONFIG SET Generator = NULL");
    p.form.Data()->daQuery4->Refresh();
    EXPECT_EQ(generator->checkState(), Qt::PartiallyChecked);

    // A right-aligned number: display text painted by the edit unfocused, edit text focused.
    EXPECT_EQ(minimum->Text(), "500");
    EXPECT_TRUE(minimum->PaintsItself());
    FocusTo(minimum);
    EXPECT_FALSE(minimum->PaintsItself());
    minimum->SelectAll();
    Type(minimum->EditWidget(), "750");
    FocusTo(p.Find<TDBEdit>("DBEdit2"));
    p.form.Data()->daQuery4->Post();
    EXPECT_EQ(p.Stored("SELECT KeyWordMin FROM SRCONFIG WHERE ZazazaSite = 'Default'"), "750");
}
