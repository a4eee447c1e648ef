// Page 3's keyword lookup on the real main window over a temporary program home with seeded
// keywords: the "..." buttons open `daLookupDialog1` and its choice goes into their field.
#include "composer/MainData.h"
#include "controls/grid/DBGrid.h"
#include "controls/lookupdialog/IncrementalSearch.h"
#include "controls/lookupdialog/LookupDialog.h"
#include "controls/lookupdialog/LookupDlg.h"
#include "data/DaQuery.h"
#include "tests/composer/TagPagesTestSupport.h"

#include <QPushButton>

using namespace tagpages_test;
using namespace widgettest;

namespace {

// Types into `edit` itself, whatever has the focus while the window comes up.
inline void TypeInto(QWidget* edit, const QString& text)
{
    // A space is sent as Key_Space and any other character as its upper-case key code, with Shift
    // only for capitals; the character itself goes along as the event text.
    for (QChar c : text)
        widgettest::Key(edit, c == QLatin1Char(' ') ? int(Qt::Key_Space) : int(c.toUpper().unicode()),
                        c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, QString(c));
}

struct KeyWordLookup : TagPages {
    KeyWordLookup()
    {
        // Five keywords are seeded, and daQuery1 is closed and reopened so it reads the inserted
        // rows.
        for (const char* word : {"html", "metadata", "meta tags", "search", "zebra"})
            form.Data()->RunStatement(*form.Data()->qafile, QStringLiteral("INSERT INTO Keywordlist (KeyWords) VALUES ('%1')")
                                                              .arg(QString::fromUtf8(word)));
        form.Data()->daQuery1->Close();
        form.Data()->daQuery1->Open();
        Add({QStringLiteral("a.html")});
        Choose({QStringLiteral("a.html")});
        Page(form.TabSheet1);
    }
    QString KeyWordField(int n)
    {
        // LIKE '%a.html' matches a stored file path that ends in a.html.
        return Stored(QStringLiteral("SELECT \"Key Word %1\" FROM TagKeyWords WHERE \"Zazaza HTM File\" LIKE '%a.html'").arg(n));
    }
};

TEST(KeyWordLookup, MainWindowDialogFindsWhatIsTypedAndKeepsItOnEnter)
{
    KeyWordLookup p;
    TdaLookupDialog* dialog = p.form.findChild<TdaLookupDialog*>(QStringLiteral("daLookupDialog1"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Caption, QStringLiteral("Key Words Lookup"));
    EXPECT_EQ(dialog->GetLookupTable(), p.form.Data()->daQuery1);
    QString caption, located;
    bool chooser = true;
    int gridWidth = 0;
    // The callback runs while the next TdaLookupDlg is modal, before Execute returns. TimerExpired
    // starts the search at once instead of waiting for the delay, and the record it lands on is
    // read before Return accepts it.
    OnNextModal<TdaLookupDlg>([&](TdaLookupDlg* d) {
        caption = d->windowTitle();
        chooser = d->daKeyCombo1->isVisible();
        gridWidth = d->daDBGrid1->width();
        TypeInto(d->daIncrementalSearch1, QStringLiteral("met"));
        d->daIncrementalSearch1->TimerExpired();
        located = p.form.Data()->daQuery1->FieldByName(QStringLiteral("KeyWords"))->AsString();
        Key(d->daIncrementalSearch1, Qt::Key_Return);
    });
    EXPECT_TRUE(dialog->Execute());
    EXPECT_EQ(caption, QStringLiteral("Key Words Lookup"));
    // The key chooser is hidden, so the dialog searches on a single field.
    EXPECT_FALSE(chooser);
    EXPECT_LE(gridWidth, 300);
    EXPECT_TRUE(located.startsWith(QStringLiteral("meta"))) << located.toStdString();
    EXPECT_TRUE(p.form.LookupKeyWord.startsWith(QStringLiteral("meta")));
    EXPECT_EQ(p.form.LookupKeyWord, located);
}

TEST(KeyWordLookup, ButtonNSetsFieldN)
{
    KeyWordLookup p;
    struct Case {
        int n;
        const char* typed;
        const char* word;
    };
    // Button n fills DBEnterEdits[n - 1]; the typed prefixes pick the first, fourth and tenth
    // fields.
    for (const Case& c : {Case{1, "ze", "zebra"}, Case{4, "sea", "search"}, Case{10, "htm", "html"}}) {
        QPushButton* button = p.form.findChild<QPushButton*>(QStringLiteral("Button%1").arg(c.n));
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isEnabled());
        OnNextModal<TdaLookupDlg>([&](TdaLookupDlg* d) {
            TypeInto(d->daIncrementalSearch1, QString::fromUtf8(c.typed));
            d->OKBtn->click();
        });
        button->click();
        EXPECT_EQ(p.form.DBEnterEdits[c.n - 1]->Text(), QString::fromUtf8(c.word)) << c.n;
    }
    // Cancel changes nothing.
    OnNextModal<TdaLookupDlg>([&](TdaLookupDlg* d) {
        TypeInto(d->daIncrementalSearch1, QStringLiteral("meta"));
        d->CancelBtn->click();
    });
    // Clicking the first lookup button again and cancelling must leave field 1 at "zebra".
    p.form.LookupButtons[0]->click();
    EXPECT_EQ(p.form.DBEnterEdits[0]->Text(), QStringLiteral("zebra"));
    // Next stores what the lookups put into the fields.
    p.form.savekeywds->click();
    EXPECT_EQ(p.KeyWordField(1), QStringLiteral("zebra"));
    EXPECT_EQ(p.KeyWordField(4), QStringLiteral("search"));
    EXPECT_EQ(p.KeyWordField(10), QStringLiteral("html"));
    EXPECT_TRUE(p.scope.S.Errors.isEmpty()) << p.scope.S.Errors.join("; ").toStdString();
}

} // namespace
