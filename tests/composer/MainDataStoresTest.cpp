// The read command and the Update run storing into the database: TagMain, TagKeyWords and
// TagSettings of the file read, and the stamp of a written file.
#include "composer/MainData.h"
#include "composer/reader/MainDataStores.h"
#include "composer/reader/ReadHtmlCommand.h"
#include "tests/composer/UpdateTestSupport.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/TempHome.h"

#include "platform/db/Sqlite.h"

#include <gtest/gtest.h>

namespace {

// Runs sql on a fresh TQuery bound to the "zazazasession" session and the "Zazaza" database,
// binding :site and :file, and returns the first column of the first row. The SQL must declare
// both parameters.
QVariant Value(const QString& sql, const QString& site, const QString& file)
{
    TQuery q;
    q.SetSessionName(QStringLiteral("zazazasession"));
    q.SetDatabaseName(QStringLiteral("Zazaza"));
    q.SetSQLText(sql);
    q.ParamByName(QStringLiteral("site")).SetValue(site);
    q.ParamByName(QStringLiteral("file")).SetValue(file);
    q.Open();
    return q.Fields(0)->Value();
}

// Each test gets a temporary home, scripted services and a TMainData opened in SetUp, with one row
// keyed by Site and File in TagMain, TagKeyWords and TagSettings.
class MainDataStores : public ::testing::Test {
protected:
    TTempHome Home;
    TScriptedScope Scripted;
    TMainData Data{nullptr};
    // The site holds an apostrophe and the file name holds a space and double quotes, so the
    // stores are run with quoting characters in both keys.
    QString Site = QStringLiteral("site's");
    QString File;

    void SetUp() override
    {
        Data.Open();
        ASSERT_TRUE(Data.IsOpen());
        File = Home.File(QStringLiteral("page \"1\".html"));
        // These rows are the ones the tests read back through Get; a failed insert stops the test
        // before it runs.
        for (const char* table : {"TagMain", "TagKeyWords", "TagSettings"})
            ASSERT_TRUE(Data.RunStatement(*Data.qafile,
                                          QStringLiteral("INSERT INTO %1 (\"Zazaza Site\", \"Zazaza HTM File\") VALUES (:site, :file)")
                                              .arg(QLatin1String(table)),
                                          {{"site", Site}, {"file", File}}));
    }
    QVariant Get(const char* table, const char* field)
    {
        // Field and table are spliced into the text, with the field in double quotes because
        // column names such as "Key Word 1" contain spaces; only the key values are bound.
        return Value(QStringLiteral("SELECT \"%1\" FROM %2 WHERE \"Zazaza Site\" = :site AND \"Zazaza HTM File\" = :file")
                         .arg(QLatin1String(field), QLatin1String(table)),
                     Site, File);
    }
};

TEST_F(MainDataStores, ReadHtmlStoresIntoTheFilesRecords)
{
    // The page carries a title, a description, two keywords, an over-long robots text, an author
    // and a bulletin date.
    HeadTest::WriteBytes(File, "<html><head><title>T</title>\n<meta name=\"description\" content=\"D\">\n"
                               "<meta name=\"keywords\" content=\"a, b\">\n<meta name=\"robots\" content=\"noindex, nofollow, and far too long\">\n"
                               "<meta name=\"author\" content=\"Jane\">\n<meta http-equiv=\"bulletin-date\" content=\"7/4/2001\">\n"
                               "</head><body></body></html>");
    TMainDataRecordStore store(Data, Site, File);
    QString title;
    store.OnTitle = [&](const QString& t) { title = t; };
    TReadHtmlRequest rq{TReadHtmlKind::All, File, {File}, &store, nullptr, nullptr};
    EXPECT_TRUE(RunReadHtml(rq));
    EXPECT_EQ(title, QStringLiteral("T"));
    EXPECT_EQ(Get("TagMain", "Description").toString(), QStringLiteral("D"));
    // The keywords text "a, b" is split at the comma into the first two keyword columns, and the
    // third stays NULL.
    EXPECT_EQ(Get("TagKeyWords", "Key Word 1").toString(), QStringLiteral("a"));
    EXPECT_EQ(Get("TagKeyWords", "Key Word 2").toString(), QStringLiteral("b"));
    EXPECT_TRUE(Get("TagKeyWords", "Key Word 3").isNull());
    EXPECT_EQ(Get("TagSettings", "Author").toString(), QStringLiteral("Jane"));
    EXPECT_EQ(Get("TagSettings", "BullDate").toString(), QStringLiteral("2001-07-04"));
    // Robots is 20 characters wide: refused with the engine's message, the rest stored.
    EXPECT_TRUE(Get("TagSettings", "Sbots").isNull());
    // The refused robots value is the only error; the other fields of the same read were still
    // stored.
    ASSERT_EQ(Scripted.S.Errors.size(), 1);
    EXPECT_TRUE(Scripted.S.Errors[0].contains(QLatin1String("Sbots"))) << Scripted.S.Errors[0].toStdString();
}

TEST_F(MainDataStores, UpdateStampsTheWrittenFile)
{
    HeadTest::WriteBytes(File, "<html><head><title>T</title></head><body></body></html>");
    TUpdateRequest rq;
    rq.Site = Site;
    rq.ProgramDir = Home.Path();
    rq.SelectedFiles = {File};
    rq.CurrentFile = File;
    rq.CreateBackups = false;
    // The tags are composed from the request's default Sources.
    rq.Tags = ComposeTags(rq.Sources);
    TPageFileSystem fs;
    TMainDataUpdateStamp stamp(Data);
    TBusyFlag busy;
    // Succeeded counts the files written, one here, and the stamp object records that write into
    // TagMain.
    EXPECT_EQ(RunUpdateCommand(rq, fs, &stamp, nullptr, busy).Succeeded, 1);
    // Last Updated is held in year-month-day form and Timeu as text.
    EXPECT_EQ(Get("TagMain", "Last Updated").toString(), QStringLiteral("2026-01-02"));
    EXPECT_EQ(Get("TagMain", "Timeu").toString(), QStringLiteral("3:04:05"));
    EXPECT_TRUE(Scripted.S.Errors.isEmpty());
}

TEST_F(MainDataStores, StampsAreCommittedAboutEverySecondAndAtTheEnd)
{
    // Three more records; the stamp's clock is the test's.
    QStringList files{File};
    for (int i = 2; i <= 4; ++i) {
        files << Home.File(QStringLiteral("page%1.html").arg(i));
        ASSERT_TRUE(Data.RunStatement(*Data.qafile, QStringLiteral("INSERT INTO TagMain (\"Zazaza Site\", \"Zazaza HTM File\") VALUES (:site, :file)"),
                                      {{"site", Site}, {"file", files.last()}}));
    }
    // The stamp reads this variable as its clock in milliseconds; the first Stamp, at 0, starts
    // the batch.
    qint64 now = 0;
    // What another connection to the file sees: only what was committed.
    TSqliteConnection other;
    other.Open(Data.Connection().Path());
    auto committed = [&] {
        // Counts rows carrying this test's stamp time as seen through the second connection.
        TSqlStatement st(other.Handle(), QStringLiteral("SELECT count(*) FROM TagMain WHERE Timeu = '1:02:03'"));
        st.Step();
        return st.Column(0).toInt();
    };
    {
        TMainDataUpdateStamp stamp(Data, [&] { return now; });
        stamp.Stamp(Site, files[0], QStringLiteral("1/2/2026"), QStringLiteral("1:02:03"));
        now = 400;
        stamp.Stamp(Site, files[1], QStringLiteral("1/2/2026"), QStringLiteral("1:02:03"));
        EXPECT_TRUE(Data.Connection().InTransaction());
        // At 400 ms two rows are written inside an open transaction, and the other connection
        // still counts 0.
        EXPECT_EQ(committed(), 0);
        // The elapsed time equals kCommitEveryMs exactly, and this stamp commits, so reaching the
        // interval is enough. The three rows then show together.
        now = TMainDataUpdateStamp::kCommitEveryMs;   // a second after the batch began
        stamp.Stamp(Site, files[2], QStringLiteral("1/2/2026"), QStringLiteral("1:02:03"));
        EXPECT_FALSE(Data.Connection().InTransaction());
        EXPECT_EQ(committed(), 3);
        stamp.Stamp(Site, files[3], QStringLiteral("1/2/2026"), QStringLiteral("1:02:03"));
        // The fourth stamp opens a new batch, so the committed count stays at 3 until Finish.
        EXPECT_EQ(committed(), 3);
        stamp.Finish();
        EXPECT_FALSE(Data.Connection().InTransaction());
        EXPECT_EQ(committed(), 4);
        // A stamp after Finish starts a new batch; the destructor commits it.
        stamp.Stamp(Site, File, QStringLiteral("1/3/2026"), QStringLiteral("1:02:03"));
    }
    EXPECT_FALSE(Data.Connection().InTransaction());
    // The value comes from the stamp made after Finish, which shows the destructor committed that
    // batch.
    EXPECT_EQ(Get("TagMain", "Last Updated").toString(), QStringLiteral("2026-01-03"));
    EXPECT_TRUE(Scripted.S.Errors.isEmpty());
}

TEST_F(MainDataStores, AFailingStampIsShownAndTheOthersAreKept)
{
    HeadTest::WriteBytes(File, "<html><head><title>T</title></head><body></body></html>");
    const QString second = Home.File(QStringLiteral("second.html"));
    HeadTest::WriteBytes(second, "<html><head><title>T</title></head><body></body></html>");
    ASSERT_TRUE(Data.RunStatement(*Data.qafile, QStringLiteral("INSERT INTO TagMain (\"Zazaza Site\", \"Zazaza HTM File\") VALUES (:site, :file)"),
                                  {{"site", Site}, {"file", second}}));
    // A trigger refuses the stamp of the first page only.
    Data.Connection().Exec(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE UPDATE OF Timeu ON TagMain WHEN NEW.\"Zazaza HTM File\" = '%1' "
        "BEGIN SELECT RAISE(ABORT, 'stamp refused'); END").arg(QString(File).replace(u'\'', QStringLiteral("''"))));
    TUpdateRequest rq;
    rq.Site = Site;
    rq.ProgramDir = Home.Path();
    rq.SelectedFiles = {File, second};
    // With MultipleFiles set, both selected files are written, as the count of two below shows.
    rq.CurrentFile = QStringLiteral("MULT");
    rq.CreateBackups = false;
    rq.Sources.MultipleFiles = true;
    rq.Tags = ComposeTags(rq.Sources);
    TPageFileSystem fs;
    TMainDataUpdateStamp stamp(Data);
    TBusyFlag busy;
    // Both files count as written even though the first file's stamp is refused.
    EXPECT_EQ(RunUpdateCommand(rq, fs, &stamp, nullptr, busy).Succeeded, 2);
    EXPECT_EQ(Scripted.S.Errors.size(), 1);   // the engine's message (a trigger's abort reads as a key violation)
    // The first file's Timeu stays NULL while the second keeps its stamp, so one failed stamp does
    // not roll back the others in the batch.
    EXPECT_TRUE(Get("TagMain", "Timeu").isNull());
    EXPECT_EQ(Value(QStringLiteral("SELECT Timeu FROM TagMain WHERE \"Zazaza Site\" = :site AND \"Zazaza HTM File\" = :file"), Site, second)
                  .toString(),
              QStringLiteral("3:04:05"));
    // No transaction is left open after the run, even after a failed stamp.
    EXPECT_FALSE(Data.Connection().InTransaction());
}

}
