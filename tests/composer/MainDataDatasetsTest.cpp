// The main window's datasets are the library's: queries, the schema-name table over its
// Query, the data sources, and the picture check of page 4's bulletin date on every post
// of the file's TagSettings row.
#include "data/DaDataSource.h"
#include "platform/db/Sqlite.h"
#include "tests/composer/SitesTestSupport.h"

#include "controls/lookup/DBLookupCombo.h"

using namespace sites_test;

// Four of the main data's queries must actually be TdaQuery objects. daTable1 must be a read-only
// table over a distinct-schema-name query. SQUE must point at its own table file, and tssq must
// carry a BullDate picture mask. After the data object is gone, a separately built TForm1 must
// expose Sites and selfileh as TdaDataSource.
TEST(MainDataDatasets, TheWindowsDatasetsAreTheLibrarys)
{
    TTempHome home;
    TScriptedScope scope;
    {
        TMainData data(nullptr);
        // Each query is cast up to TQuery and then qobject_cast down again, so a null result means
        // that dataset is a plain TQuery; the failure message names it.
        for (TQuery* q : {static_cast<TQuery*>(data.daQuery1), static_cast<TQuery*>(data.tssq),
                          static_cast<TQuery*>(data.sitess), static_cast<TQuery*>(data.qafile)})
            EXPECT_NE(qobject_cast<TdaQuery*>(q), nullptr) << q->Name().toStdString();
        EXPECT_EQ(data.daTable1->Query().Text(), QStringLiteral("Select Distinct Schemaname from sctplate\n"));
        EXPECT_TRUE(data.daTable1->ReadOnly());
        EXPECT_EQ(data.SQUE->TableName(), QStringLiteral("tempsch.db"));
        // The mask entry is one tab-separated line holding the field name, the picture and two
        // flags, and the whole text is compared, trailing newline included.
        EXPECT_EQ(data.tssq->PictureMasks().Text(), QStringLiteral("BullDate\t#[#]/#[#]/##[##]\tT\tF\n"));
    }

    TForm1 form;
    EXPECT_NE(qobject_cast<TdaDataSource*>(form.Sites), nullptr);
    EXPECT_NE(qobject_cast<TdaDataSource*>(form.selfileh), nullptr);
}

struct BullDatePage : FilePage {
    BullDatePage()
    {
        // Three sctplate rows carry only two distinct names, with 'Zeta' repeated, which gives the
        // chooser test a duplicate to collapse.
        form.Data()->RunStatement(*form.Data()->qafile,
                                  "INSERT INTO sctplate (SchemaName, Tag, Value) VALUES "
                                  "('Zeta', 'a', NULL), ('Alpha', 'b', NULL), ('Zeta', 'c', NULL)");
        Add({"a.html"});
        Select({"a.html"});
        form.Button24->click();
    }
    // The rows as SQLite stores them.
    QStringList Settings()
    {
        // Each row becomes its columns joined by '|', with NULL written as "<null>", so a test can
        // match one whole column as "|value|".
        QStringList rows;
        TSqlStatement st(form.Data()->Connection().Handle(),
                         QStringLiteral("SELECT * FROM TagSettings WHERE \"Zazaza Site\" = 'site.org'"));
        while (st.Step()) {
            QStringList cols;
            for (int i = 0; i < st.ColumnCount(); ++i)
                cols << (st.Column(i).isNull() ? QStringLiteral("<null>") : st.Column(i).toString());
            rows << cols.join(QLatin1Char('|'));
        }
        return rows;
    }
};

TEST(MainDataDatasets, SchemaChooserListsTheDistinctSchemaNames)
{
    BullDatePage p;
    EXPECT_TRUE(p.form.Data()->daTable1->Active());
    QStringList items;
    TDataSet* names = p.form.daDBComboBox1->LookupTable();
    ASSERT_EQ(names, p.form.Data()->daTable1);
    // The lookup table is walked from First until Eof, and the names are sorted afterwards, so the
    // check does not depend on the order the query returns.
    for (names->First(); !names->Eof(); names->Next())
        items << names->FieldByName("Schemaname")->AsString();
    items.sort();
    EXPECT_EQ(items, QStringList({"Alpha", "Zeta"}));
}

TEST(MainDataDatasets, BulletinDateIsCheckedBeforeEveryPost)
{
    TFormatSettingsGuard guard;
    // Held for the whole test because it changes FormatSettings() below.
    BullDatePage p;
    TdaQuery* tssq = p.form.Data()->tssq;
    ASSERT_EQ(tssq->RecordCount(), 1);
    tssq->Edit();
    tssq->FieldByName(QStringLiteral("BullDate"))->SetAsString(QStringLiteral("1/2/2026"));
    tssq->Post();
    const QStringList stored = p.Settings();
    ASSERT_EQ(stored.size(), 1);
    // A month/day/year entry that fits the picture is stored in year-month-day form; the
    // surrounding '|' pins the match to one column.
    EXPECT_TRUE(stored[0].contains(QStringLiteral("|2026-01-02|"))) << stored[0].toStdString();

    // Under an ISO short date the same date no longer fits the picture: the post is
    // refused with the field's name and the row stays as stored.
    FormatSettings().ShortDateFormat = QStringLiteral("yyyy-mm-dd");
    FormatSettings().DateSeparator = QLatin1Char('-');
    tssq->Edit();
    tssq->FieldByName(QStringLiteral("BullText"))->SetAsString(QStringLiteral("changed"));
    try {
        tssq->Post();
        ADD_FAILURE() << "posted";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Invalid characters. Field : BullDate"));
    }
    // Cancel takes the dataset out of edit state after the refused post, and the row is then read
    // back through SQL to confirm nothing was written.
    tssq->Cancel();
    EXPECT_EQ(p.Settings(), stored);
}
