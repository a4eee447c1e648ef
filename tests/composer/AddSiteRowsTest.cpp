// The "Add" dialog writes a domain's three rows together: a refused row leaves no partial
// domain behind and keeps the dialog open with what was typed.
#include "tests/composer/SitesTestSupport.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

using namespace sites_test;

namespace {
// One refused addition. `what` labels the case in the trace. `leftoverTable` names a table that
// already holds a row for "site.org" before the dialog runs, so the dialog's insert into that
// table collides.
struct RefusedAdd {
    const char* what;
    QString description;       // typed into the dialog
    const char* leftoverTable; // a row already there for the name, or nullptr
};
} // namespace

TEST(AddSiteRows, ARefusedRowWritesNothingAndKeepsTheDialogOpen)
{
    // Three refusals. The first comes from a 300-character description. In the other two, one of
    // the default tables already has the row for the name typed into the dialog.
    const RefusedAdd cases[] = {
        {"description longer than its field", QString(300, QLatin1Char('d')), nullptr},
        {"default key row already present", QStringLiteral("pages"), "DefaultKeySettings"},
        {"default tag row already present", QStringLiteral("pages"), "DefaultTagSettings"},
    };
    for (const RefusedAdd& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh home and scope for each case, so that rows and errors never carry over from one
        // case into the next.
        TTempHome home;
        TScriptedScope scope;
        TForm1 form;
        if (c.leftoverTable)
            ASSERT_TRUE(form.Data()->RunStatement(
                *form.Data()->qafile, QStringLiteral("INSERT INTO %1 (\"Zazaza Site\") VALUES ('site.org')").arg(c.leftoverTable)));
        // The number of rows expected in the preloaded table afterwards: 1 when a table was
        // preloaded, 0 otherwise.
        const int leftovers = c.leftoverTable ? 1 : 0;

        bool openAfterRefusal = false;
        QString typedAfterRefusal;
        // This runs when Button25 opens the add dialog modally. It fills the dialog, confirms it
        // with Button1, and records whether the dialog stayed open and kept the typed description.
        // reject() then closes the dialog so that click() returns.
        OnNextModal<TForm2>([&](TForm2* d) {
            d->Edit1->setText(QStringLiteral("site.org"));
            d->Edit2->setText(QStringLiteral("Ann"));
            d->Memo1->setPlainText(c.description);
            d->Button1->click();
            openAfterRefusal = d->isVisible();
            typedAfterRefusal = d->Memo1->toPlainText();
            d->reject();
        });
        form.Button25->click();

        EXPECT_TRUE(openAfterRefusal);
        EXPECT_EQ(typedAfterRefusal, c.description);
        // Exactly one error is shown for the refusal, not one per table.
        EXPECT_EQ(scope.S.Errors.size(), 1) << scope.S.Errors.join("; ").toStdString();
        EXPECT_EQ(Count(QStringLiteral("TagSite"), QStringLiteral("site.org")), 0);
        // Only the preloaded table may still hold a row. For "default tag row already present" the
        // expected count is 1 here and 0 for DefaultKeySettings. With no preloaded table the ""
        // fallback makes both comparisons false, so every count must be 0.
        EXPECT_EQ(Count(QStringLiteral("DefaultTagSettings"), QStringLiteral("site.org")),
                  qstrcmp(c.leftoverTable ? c.leftoverTable : "", "DefaultTagSettings") == 0 ? leftovers : 0);
        EXPECT_EQ(Count(QStringLiteral("DefaultKeySettings"), QStringLiteral("site.org")),
                  qstrcmp(c.leftoverTable ? c.leftoverTable : "", "DefaultKeySettings") == 0 ? leftovers : 0);
        // The refused domain never shows up in the main list.
        EXPECT_EQ(form.DBListView1->ItemCount(), 0);
    }
}

TEST(AddSiteRows, AfterARefusalTheCorrectedEntryAddsAllThreeRows)
{
    TTempHome home;
    TScriptedScope scope;
    TForm1 form;
    bool closed = false;
    // The first confirmation is refused because of the 300-character description. The second, with
    // "pages", must succeed and close the dialog.
    OnNextModal<TForm2>([&](TForm2* d) {
        d->Edit1->setText(QStringLiteral("site.org"));
        d->Memo1->setPlainText(QString(300, QLatin1Char('d')));
        d->Button1->click();
        d->Memo1->setPlainText(QStringLiteral("pages"));
        d->Button1->click();
        closed = !d->isVisible();
        // If the dialog is still open, it is rejected so that the click at the line below returns
        // and the test fails instead of hanging.
        if (!closed)
            d->reject();
    });
    form.Button25->click();
    EXPECT_TRUE(closed);
    // The single error comes from the first, refused attempt. The corrected attempt adds none.
    EXPECT_EQ(scope.S.Errors.size(), 1);
    // Exactly one TagSite row exists, and it holds the corrected description, not the refused one.
    EXPECT_EQ(Rows(QStringLiteral("SELECT \"Zazaza Site\", Description FROM TagSite")), QStringList{"site.org|pages\n"});
    EXPECT_EQ(Count(QStringLiteral("DefaultTagSettings"), QStringLiteral("site.org")), 1);
    EXPECT_EQ(Count(QStringLiteral("DefaultKeySettings"), QStringLiteral("site.org")), 1);
    EXPECT_EQ(form.DBListView1->ItemCount(), 1);
}
