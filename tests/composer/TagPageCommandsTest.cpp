// The commands of pages 3 to 5 and the checker's settings, without the window: functions
// over the main window's datasets, checked through SQLite.
#include "composer/MainData.h"
#include "composer/checker/CheckerSettings.h"
#include "composer/pages/KeyWordsCommands.h"
#include "composer/pages/MultiFileSet.h"
#include "composer/pages/OptionsCommands.h"
#include "composer/reader/KeyWords.h"
#include "data/DaTable.h"
#include "platform/db/Field.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/TempHome.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace KeyWordsCommands;
using namespace OptionsCommands;

namespace {

// Each test gets its own temporary home, scripted services and freshly opened data module. SetUp
// gives site.org one row in each site-level table and one row per file in each per-file table,
// then binds the page datasets to /w/a.html.
class TagPageCommands : public ::testing::Test {
protected:
    // Declared before Data, so it is constructed first and destroyed last. It outlives everything
    // the data module opens.
    TTempHome Home;
    // Messages the commands show are collected in Scripted.S.Errors, where the tests count and
    // read them.
    TScriptedScope Scripted;
    TMainData Data{nullptr};

    void SetUp() override
    {
        // This must come before any Run, since Run and the seeding below go through Data.qafile.
        Data.Open();
        // One row per site-level table: the defaults tests update these rows in place, and their
        // count(*) checks expect exactly one match.
        Run("INSERT INTO TagSite (\"Zazaza Site\") VALUES ('site.org')");
        Run("INSERT INTO DefaultKeySettings (\"Zazaza Site\") VALUES ('site.org')");
        Run("INSERT INTO DefaultTagSettings (\"Zazaza Site\") VALUES ('site.org')");
        // Two files times three tables gives six rows. The file path is bound as :f, while the
        // table name is spliced in with arg because a table name cannot be a bound parameter.
        for (const char* file : {"/w/a.html", "/w/b.html"})
            for (const char* table : {"TagMain", "TagKeyWords", "TagSettings"})
                Data.RunStatement(*Data.qafile,
                                  QStringLiteral("INSERT INTO %1 (\"Zazaza Site\", \"Zazaza HTM File\") VALUES ('site.org', :f)")
                                      .arg(QLatin1String(table)),
                                  {{QStringLiteral("f"), QString::fromLatin1(file)}});
        // Tests start with descg, descw and tssq showing file a; tests that need file b call
        // Select again.
        Select("/w/a.html");
    }
    // ASSERT_TRUE inside a void helper only returns from the helper. A failed statement marks the
    // test failed, but the test body keeps running.
    void Run(const QString& sql, const TSqlArgs& args = {}) { ASSERT_TRUE(Data.RunStatement(*Data.qafile, sql, args)); }
    // Binds descg, descw and tssq to one file's rows, as selecting it does.
    void Select(const QString& file)
    {
        // Bound to :site and :file in the shared WHERE text below.
        const TSqlArgs key{{QStringLiteral("site"), QStringLiteral("site.org")}, {QStringLiteral("file"), file}};
        // The leading space matters, because this text is appended straight after each table name.
        const QString where = QStringLiteral(" WHERE (\"Zazaza Site\" = :site AND \"Zazaza HTM File\" = :file)");
        Data.OpenSelection(*Data.descg, QStringLiteral("SELECT Description FROM TagMain") + where, key);
        Data.OpenSelection(*Data.descw, QStringLiteral("SELECT * FROM TagKeyWords") + where, key);
        Data.OpenSelection(*Data.tssq, QStringLiteral("SELECT * FROM TagSettings") + where, key);
    }
    // Reads through a separate query on the same session and database names, so it shows what is
    // stored, not what sits in an edit buffer. Each row becomes its fields joined by '|', with
    // nulls as "<null>"; for example, three columns holding one, four and ten give "one|four|ten".
    QStringList Rows(const QString& sql)
    {
        TQuery q;
        q.SetSessionName(QStringLiteral("ZazazaSession"));
        q.SetDatabaseName(QStringLiteral("zazaza"));
        q.SetSQLText(sql);
        q.Open();
        QStringList rows;
        for (q.First(); !q.Eof(); q.Next()) {
            QStringList fields;
            for (int i = 0; i < q.FieldCount(); ++i)
                fields << (q.Fields(i)->IsNull() ? QStringLiteral("<null>") : q.Fields(i)->AsString());
            rows << fields.join(QLatin1Char('|'));
        }
        return rows;
    }
    // Returns the field's text form, so a null field also reads as an empty string here.
    QString Field(TDataSet* ds, const char* name) { return ds->FieldByName(QString::fromLatin1(name))->AsString(); }
};

// Pads the given words to the ten keyword slots with null strings. Ten({"a"}) gives "a" followed
// by nine empty entries; a list already ten or more long is kept as given.
QStringList Ten(std::initializer_list<const char*> first)
{
    QStringList out;
    for (const char* s : first)
        out << QString::fromUtf8(s);
    while (out.size() < 10)
        out << QString();
    return out;
}

} // namespace

// Merging the edits with the generator's words, then splitting the merged text back into the ten
// slots.
TEST_F(TagPageCommands, GeneratorMergeKeepsTheEditsAndAddsNewWordsFromTheLast)
{
    // Edits "a", "", "b"; the generator chose "b" and "c".
    const QString merged = MergeGeneratedKeyWords(Ten({"a", "", "b"}), {"b", "c"});
    // The non-empty edits join with ", " and the empty middle slot is dropped. "b" is already
    // present, so only "c" is appended, after a bare ",".
    EXPECT_EQ(merged, "a, b,c");
    QStringList slotTexts;
    // ParseKeyWords turns "a, b,c" back into ten slots, with the gap closed up.
    ASSERT_TRUE(ParseKeyWords(merged, slotTexts));
    EXPECT_EQ(slotTexts, Ten({"a", "b", "c"}));

    // Compared without letter case, added last chosen first, each only once against the edits.
    EXPECT_EQ(MergeGeneratedKeyWords(Ten({"Garden"}), {"garden", "tools", "rake"}), "Garden,rake,tools");
    // With every edit empty, the added word still gets its leading comma.
    EXPECT_EQ(MergeGeneratedKeyWords(Ten({}), {"x"}), ",x");
    // A two-word keyword's words both count as present.
    EXPECT_EQ(MergeGeneratedKeyWords(Ten({"garden tools"}), {"tools", "spade"}), "garden tools,spade");
}

// A null or "0" amount falls back to 5000, and any other number is used as given.
TEST_F(TagPageCommands, GeneratorBodyCheckAmount)
{
    EXPECT_EQ(GeneratorBodyCheckAmount(QString()), 5000);
    EXPECT_EQ(GeneratorBodyCheckAmount("0"), 5000);
    EXPECT_EQ(GeneratorBodyCheckAmount("1200"), 1200);
    // Text that is not a number must throw EConvertError; reaching FAIL means nothing was thrown.
    try {
        GeneratorBodyCheckAmount("abc");
        FAIL() << "no conversion error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'abc' is not a valid integer value");
    }
}

// PostKeyWordsPage stores the given description in TagMain and posts the keyword row, but only for
// the selected file.
TEST_F(TagPageCommands, NextPostsTheDescriptionAndTheKeywords)
{
    // The field can only be set after the dataset is put into editing.
    Data.descw->Edit();
    Data.descw->FieldByName("Key Word 1")->SetAsString("rose");
    // The description is passed as text, line break included, not taken from a dataset.
    ASSERT_TRUE(PostKeyWordsPage(Data, *Data.descw, "Roses\nand tulips"));
    EXPECT_EQ(Rows("SELECT Description FROM TagMain WHERE \"Zazaza HTM File\" = '/w/a.html'"), QStringList{"Roses\nand tulips"});
    EXPECT_EQ(Rows("SELECT \"Key Word 1\" FROM TagKeyWords WHERE \"Zazaza HTM File\" = '/w/a.html'"), QStringList{"rose"});
    // File b's rows join to a single row with both columns still null.
    EXPECT_EQ(Rows("SELECT Description, \"Key Word 1\" FROM TagMain JOIN TagKeyWords USING (\"Zazaza Site\", \"Zazaza HTM File\") "
                   "WHERE \"Zazaza HTM File\" = '/w/b.html'"),
              QStringList{"<null>|<null>"});
    // The keyword row is back in editing.
    EXPECT_EQ(Data.descw->State(), dsEdit);
    // Scripted.S.Errors stays empty on a successful post.
    EXPECT_TRUE(Scripted.S.Errors.isEmpty());

    // A refused post: the message, and the command stops (false).
    Data.descw->FieldByName("Key Word 2")->SetAsString(QString(255, 'x'));
    // The trigger makes any update of TagKeyWords abort, so the pending 255-character change
    // cannot be posted.
    Run("CREATE TRIGGER refuse BEFORE UPDATE ON TagKeyWords BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // The failed post returns false rather than throwing.
    EXPECT_FALSE(PostKeyWordsPage(Data, *Data.descw, "d"));
    // Exactly one message is shown for the refused post.
    ASSERT_EQ(Scripted.S.Errors.size(), 1);
    EXPECT_TRUE(Scripted.S.Errors[0].startsWith("Could Not Post Changes to Current Tag.\n")) << Scripted.S.Errors[0].toStdString();
}

// Defaults written from file a's page values are loaded into file b's buffers, then posted.
TEST_F(TagPageCommands, KeywordDefaultsRoundTripToAnotherFile)
{
    // Gaps are left in the slots to show that every position keeps its own value.
    const QStringList edits = Ten({"one", "two", "", "four", "", "", "", "", "", "ten"});
    // The values go to the site's DefaultKeySettings row, not to any file.
    ASSERT_TRUE(WriteKeyWordDefaults(Data, "site.org", edits, "Default\ndescription"));
    // File b is selected before loading, so the loaded values land in its buffers.
    Select("/w/b.html");
    QString description;
    // Load fills the keyword buffer of descw and hands the description back through the out
    // parameter.
    ASSERT_TRUE(LoadKeyWordDefaults(Data, "site.org", *Data.descw, description));
    EXPECT_EQ(description, "Default\ndescription");
    // KeyWordField(i) gives the field name "Key Word i".
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(Data.descw->FieldByName(KeyWordField(i))->AsString(), edits[i - 1]) << i;
    // Nothing is stored by loading alone; this Post is what reaches TagKeyWords.
    Data.descw->Post();
    EXPECT_EQ(Rows("SELECT \"Key Word 1\", \"Key Word 4\", \"Key Word 10\" FROM TagKeyWords WHERE \"Zazaza HTM File\" = '/w/b.html'"),
              QStringList{"one|four|ten"});
}

// Old values are placed first, so that finding '' shows they were overwritten with empty text
// rather than left alone or set to null.
TEST_F(TagPageCommands, WriteDefaultsWithEverythingEmptyWritesElevenEmptyTexts)
{
    // Puts non-empty values in place before writing the empty defaults.
    Run("UPDATE DefaultKeySettings SET \"Key Word 1\" = 'old', Description = 'old'");
    // Writes ten empty slots and a null description.
    ASSERT_TRUE(WriteKeyWordDefaults(Data, "site.org", Ten({}), QString()));
    // A count of one means the single site row now holds '' in all eleven columns.
    EXPECT_EQ(Rows("SELECT count(*) FROM DefaultKeySettings WHERE \"Key Word 1\" = '' AND \"Key Word 2\" = '' AND "
                   "\"Key Word 3\" = '' AND \"Key Word 4\" = '' AND \"Key Word 5\" = '' AND \"Key Word 6\" = '' AND "
                   "\"Key Word 7\" = '' AND \"Key Word 8\" = '' AND \"Key Word 9\" = '' AND \"Key Word 10\" = '' AND "
                   "Description = ''"),
              QStringList{"1"});
}

// Loading or writing defaults when their table has been dropped.
TEST_F(TagPageCommands, DefaultsThatCannotBeReadChangeNothing)
{
    // A typed value is left in the buffer to show that a failed load leaves it alone.
    Data.descw->Edit();
    Data.descw->FieldByName("Key Word 1")->SetAsString("kept");
    // Dropping DefaultKeySettings makes both reading and writing the defaults fail.
    Run("DROP TABLE DefaultKeySettings");
    QString description = "x";
    // A failed load returns false.
    EXPECT_FALSE(LoadKeyWordDefaults(Data, "site.org", *Data.descw, description));
    // The buffer still holds the typed value, so a failed load does not overwrite it.
    EXPECT_EQ(Field(Data.descw, "Key Word 1"), "kept");
    // Each failing call adds exactly one message.
    EXPECT_EQ(Scripted.S.Errors.size(), 1);
    // A failed write returns false as well.
    EXPECT_FALSE(WriteKeyWordDefaults(Data, "site.org", Ten({"a"}), "d"));
    // The failed write adds a second message.
    EXPECT_EQ(Scripted.S.Errors.size(), 2);
}

// Every option text is written as the site default and loaded into file b.
TEST_F(TagPageCommands, OptionDefaultsRoundTripExpiresIncludedAndLeaveTheBulletin)
{
    TOptionTexts v;
    v.Generator = "Brevin";
    v.Robots = "index,follow";
    v.Rating = "General";
    v.Distribution = "Global";
    v.Copyright = "(c) Ann";
    v.Author = "Ann";
    v.Classification = "Arts";
    v.Language = "en";
    v.Replyto = "ann@site.org";
    v.Refresh = "30";
    v.Expires = "Tue, 01 Dec 2026";
    v.Link = "help.html";
    v.Rel = "contents.html";
    v.Rsac = "(PICS-1.1 r)";
    v.Ssurf = "(PICS-1.1 s)";
    v.Weburbia = "(PICS-1.1 w)";
    // The values go to the site's DefaultTagSettings row.
    ASSERT_TRUE(WriteOptionDefaults(Data, "site.org", v));

    // File b gets its own bulletin and Expires before loading. After the load, Expires comes from
    // the defaults while BullDate and BullText keep b's values.
    Run("UPDATE TagSettings SET BullDate = '2025-12-24', BullText = 'Sale', Expires = 'never' WHERE \"Zazaza HTM File\" = '/w/b.html'");
    Select("/w/b.html");
    // Loading fills tssq's buffer only; the Post below stores it.
    ASSERT_TRUE(LoadOptionDefaults(Data, "site.org", *Data.tssq));
    Data.tssq->Post();
    // The bulletin date stored as '2025-12-24' reads back in its field's text form, 12/24/2025.
    EXPECT_EQ(Rows("SELECT Generator, Sbots, Rating, Distribution, \"Site Classification\", Copyright, Author, Language, "
                   "Replyto, refresh, Expires, RSAC, SSURF, WEBURBIA, LINK, REL, BullDate, BullText FROM TagSettings "
                   "WHERE \"Zazaza HTM File\" = '/w/b.html'"),
              QStringList{"Brevin|index,follow|General|Global|Arts|(c) Ann|Ann|en|ann@site.org|30|Tue, 01 Dec 2026|"
                          "(PICS-1.1 r)|(PICS-1.1 s)|(PICS-1.1 w)|help.html|contents.html|12/24/2025|Sale"});
    // The other file is untouched.
    EXPECT_EQ(Rows("SELECT Generator FROM TagSettings WHERE \"Zazaza HTM File\" = '/w/a.html'"), QStringList{"<null>"});
}

// Both Clear commands only change tssq's buffer, page 4's fields first and then page 5's.
TEST_F(TagPageCommands, ClearAllAndSafeForKidsWorkOnTheEditBuffer)
{
    Run("UPDATE TagSettings SET Generator = 'g', Sbots = 'all', Rating = 'General', Distribution = 'Global', "
        "\"Site Classification\" = 'Arts', BullDate = '2025-12-24', BullText = 't', Expires = 'e', SSURF = 's', LINK = 'l'");
    // Refresh makes tssq show the values just stored by the UPDATE.
    Data.tssq->Refresh();
    // Page 4's fields, bulletin included, become null; SSURF, a page 5 field, keeps its value.
    ClearOptionsPage(*Data.tssq);
    for (const char* f : {"Generator", "Sbots", "Rating", "Distribution", "Site Classification", "BullDate", "BullText", "Expires"})
        EXPECT_TRUE(Data.tssq->FieldByName(QString::fromLatin1(f))->IsNull()) << f;
    EXPECT_EQ(Field(Data.tssq, "SSURF"), "s");   // page 5's values stay
    // ClearOtherPage nulls page 5's fields, such as SSURF and LINK.
    ClearOtherPage(*Data.tssq);
    EXPECT_TRUE(Data.tssq->FieldByName("SSURF")->IsNull());
    EXPECT_TRUE(Data.tssq->FieldByName("LINK")->IsNull());
    // Nothing is stored until the page is saved.
    EXPECT_EQ(Rows("SELECT Generator, SSURF FROM TagSettings WHERE \"Zazaza HTM File\" = '/w/a.html'"), QStringList{"g|s"});

    // Puts the Safe for Kids label into WEBURBIA.
    SetSafeForKids(*Data.tssq);
    // Posting stores the row and leaves the dataset in editing again.
    PostOptionsPage(*Data.tssq);
    EXPECT_EQ(Data.tssq->State(), dsEdit);
    EXPECT_EQ(Rows("SELECT WEBURBIA FROM TagSettings WHERE \"Zazaza HTM File\" = '/w/a.html'"),
              QStringList{"(PICS-1.1 \"http://www.weburbia.com/safe/ratings.htm\" l r (s 0))"});
}

// TMultiFileSet copies what the page datasets currently hold, typed values included, into one row
// of its own table.
TEST_F(TagPageCommands, WorkingSetTakesWhatThePagesShowAndTouchesNoFile)
{
    // Values are stored directly in the table, so the dataset must be selected again to show them.
    Run("UPDATE TagKeyWords SET \"Key Word 1\" = 'stored' WHERE \"Zazaza HTM File\" = '/w/a.html'");
    Run("UPDATE TagSettings SET BullDate = '2025-12-24' WHERE \"Zazaza HTM File\" = '/w/a.html'");
    Select("/w/a.html");
    // This typed value is never posted; the working set still picks it up.
    Data.descw->Edit();
    Data.descw->FieldByName("Key Word 2")->SetAsString("typed");
    // The working set is built over the data module's datasets.
    TMultiFileSet set(Data);
    // Fill reads descw and tssq as they stand and sets the description from the third argument.
    set.Fill(Data.descw, Data.tssq, "shown description");
    TDataSet* work = set.Table();
    ASSERT_EQ(work->RecordCount(), 1);
    EXPECT_EQ(Field(work, "Key Word 1"), "stored");
    EXPECT_EQ(Field(work, "Key Word 2"), "typed");
    // The stored date appears in its text form.
    EXPECT_EQ(Field(work, "BullDate"), "12/24/2025");
    EXPECT_EQ(Field(work, "Description"), "shown description");
    // The working set's table is kept in multiset.db under the private directory.
    EXPECT_TRUE(QFile::exists(Data.PrivDir() + "/multiset.db"));

    // Typing into the working set changes no file's row.
    work->Edit();
    // Editing and posting the working set's own row.
    work->FieldByName("Generator")->SetAsString("multi");
    work->Post();
    // Cancelling drops "typed" from descw, so the file rows can be checked unchanged.
    Data.descw->Cancel();
    // No TagSettings row received the Generator posted to the working set.
    EXPECT_EQ(Rows("SELECT count(*) FROM TagSettings WHERE Generator IS NOT NULL"), QStringList{"0"});
    // The unposted "typed" never reached file a's row.
    EXPECT_EQ(Rows("SELECT \"Key Word 2\" FROM TagKeyWords WHERE \"Zazaza HTM File\" = '/w/a.html'"), QStringList{"<null>"});

    // Filled again from itself it keeps its values; filled from nothing it is empty.
    set.Fill(work, work, "again");
    // Filling from itself keeps the value posted earlier.
    EXPECT_EQ(Field(work, "Generator"), "multi");
    EXPECT_EQ(Field(work, "Description"), "again");
    // Null sources still leave one record, with every field null.
    set.Fill(nullptr, nullptr, QString());
    EXPECT_EQ(work->RecordCount(), 1);
    EXPECT_TRUE(work->FieldByName("Key Word 1")->IsNull());
}

// CheckerSettings::Read takes the site's SRCONFIG row when there is one, else the 'Default' row. A
// missing value stays as an empty optional.
TEST_F(TagPageCommands, CheckerSettingsOfTheSiteElseDefault)
{
    TCheckerSettings s;
    // No site.org row exists yet, so the seeded 'Default' row is used.
    ASSERT_TRUE(CheckerSettings::Read(*Data.qSRSettings, "site.org", s));
    EXPECT_EQ(s.KeyWordMin, 500);   // the 'Default' row
    EXPECT_EQ(s.CkAmt, 5000);
    EXPECT_EQ(s.Generator, false);
    // Read leaves the query closed afterwards.
    EXPECT_FALSE(Data.qSRSettings->Active());

    // A site row with only two columns set.
    Run("INSERT INTO SRCONFIG (ZazazaSite, KeyWordMin, Title) VALUES ('site.org', 7, 1)");
    // Only the site's row is used now, with no mixing in of 'Default' values.
    ASSERT_TRUE(CheckerSettings::Read(*Data.qSRSettings, "site.org", s));
    EXPECT_EQ(s.KeyWordMin, 7);
    EXPECT_EQ(s.Title, true);
    // The site row's null becomes an empty optional, even though 'Default' has a maximum.
    EXPECT_FALSE(s.KeyWordMax.has_value());   // null in the site's row
    EXPECT_FALSE(s.KeyWords.has_value());

    // No row at all: every value missing; an unreadable table: false.
    Run("DELETE FROM SRCONFIG");
    // An empty table still reads successfully, with every value missing.
    ASSERT_TRUE(CheckerSettings::Read(*Data.qSRSettings, "site.org", s));
    EXPECT_FALSE(s.KeyWordMin.has_value());
    // The Setup page's settings dataset is closed before its table is dropped.
    Data.daQuery4->Close();
    Run("DROP TABLE SRCONFIG");
    // A table that cannot be read makes Read return false, and the query is left closed.
    EXPECT_FALSE(CheckerSettings::Read(*Data.qSRSettings, "site.org", s));
    EXPECT_FALSE(Data.qSRSettings->Active());
}

// The noise-word file lives in the program home; a missing file reads as no words.
TEST_F(TagPageCommands, NoiseWordsFromTheProgramHome)
{
    // Any file left over is removed first, so the empty case really has no file.
    const QString path = CheckerSettings::NoiseWordsPath(Home.Path());
    QFile::remove(path);
    EXPECT_TRUE(CheckerSettings::ReadNoiseWords(Home.Path()).isEmpty());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Written with CR LF line ends.
    f.write("the\r\nand\r\nof\r\n");
    f.close();
    // Line ends are stripped, and the final line break adds no empty entry.
    EXPECT_EQ(CheckerSettings::ReadNoiseWords(Home.Path()), (QStringList{"the", "and", "of"}));
}
