/*
 * Exercises TMainData over a database created in a temporary home. The first Open creates the
 * database file, every schema table and the seed rows; a second Open over the same file adds no
 * further seed rows. The startup queries open in a fixed order. Key violations and over-long
 * values are reported through the scripted error list and make RunStatement return false, while a
 * corrupt file makes Open throw and leaves later commands throwing. Count reads results through
 * its own TQuery rather than the data object's datasets.
 */
#include "composer/MainData.h"
#include "composer/Schema.h"
#include "platform/Exception.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/TempHome.h"

#include <QFile>
#include <gtest/gtest.h>
#include <memory>

namespace {
// Binds each (name, value) pair by parameter name, opens the query and returns the first column as
// an integer; it is meant for count(*) statements.
qint64 Count(TMainData& data, const QString& sql, const TSqlArgs& args = {})
{
    TQuery q;
    q.SetSessionName(QStringLiteral("zazazasession"));
    q.SetDatabaseName(QStringLiteral("Zazaza"));
    q.SetSQLText(sql);
    for (const auto& [n, v] : args)
        q.ParamByName(n).SetValue(v);
    q.Open();
    return q.Fields(0)->AsInteger();
}
}

class MainDataTest : public ::testing::Test {
protected:
    TTempHome Home;
    TScriptedScope Scripted;
};

TEST_F(MainDataTest, SchemaAndSeedRowsOnFirstStartOnly)
{
    {
        TMainData data(nullptr);
        data.Open();
        ASSERT_TRUE(data.IsOpen());
        EXPECT_TRUE(QFile::exists(Home.File(QStringLiteral("zazaza.db"))));
        for (const QString& t : Schema::TableNames())
            EXPECT_TRUE(data.Database1->TableExists({QStringLiteral("main"), t})) << t.toStdString();
        // Seed counts on first start: six robots texts, five ratings, three distribution rows and
        // a single settings row in daQuery4.
        EXPECT_EQ(data.daQuery2->RecordCount(), 6);   // robots texts
        EXPECT_EQ(data.srating->RecordCount(), 5);
        EXPECT_EQ(data.distr->RecordCount(), 3);
        EXPECT_GT(data.tagclass->RecordCount(), 0);
        ASSERT_EQ(data.daQuery4->RecordCount(), 1);
        EXPECT_EQ(data.daQuery4->FieldByName(QStringLiteral("KeyWordMin"))->AsInteger(), 500);
        EXPECT_EQ(data.daQuery4->FieldByName(QStringLiteral("TitleMax"))->AsInteger(), 80);
        EXPECT_TRUE(data.daQuery4->FieldByName(QStringLiteral("Sbots"))->AsBoolean());
        // Sbots must come back with the boolean field type, not only as a true value.
        EXPECT_EQ(data.daQuery4->FieldByName(QStringLiteral("Sbots"))->DataType(), ftBoolean);
        EXPECT_TRUE(data.daQuery4->CanModify());
        EXPECT_TRUE(data.sitess->CanModify());
        EXPECT_FALSE(data.daQuery2->CanModify());
        // daTable1 is not opened by Open; the chooser opens it when it is needed.
        EXPECT_FALSE(data.daTable1->Active());
    }
    // Reopening the same file must not seed again, so the counts stay at 6 and 1, and tagclass
    // shows exactly the tagsiteclass rows.
    TMainData again(nullptr);
    again.Open();
    EXPECT_EQ(again.daQuery2->RecordCount(), 6);
    EXPECT_EQ(again.daQuery4->RecordCount(), 1);
    EXPECT_EQ(Count(again, QStringLiteral("SELECT count(*) FROM tagsiteclass")), again.tagclass->RecordCount());
    EXPECT_TRUE(Scripted.S.Errors.isEmpty());
}

TEST_F(MainDataTest, QueriesOpenInStartOrder)
{
    TMainData data(nullptr);
    QStringList opened;
    for (TQuery* q : data.StartupQueries())
        q->AfterOpen = [&opened](TDataSet* ds) { opened << ds->Name(); };
    data.Open();
    EXPECT_EQ(opened, (QStringList{"daQuery1", "sfileq", "descg", "srating", "descw", "distr", "tssq", "sitess",
                                   "tagclass", "daQuery2", "daQuery4"}));
    // The private directory is "cache" appended to the home path, while the net directory is the
    // home path itself.
    EXPECT_EQ(data.Zazaza->PrivateDir(), Home.Path() + QStringLiteral("cache"));
    EXPECT_EQ(data.Zazaza->NetFileDir(), Home.Path());
    EXPECT_TRUE(data.Zazaza->Passwords().contains(QStringLiteral("quintaber")));
    EXPECT_EQ(data.sitess->SQL().Count(), 3);
}

TEST_F(MainDataTest, AddingTheSameFileTwiceShowsOneErrorPerInsertAndKeepsTheFirstRow)
{
    TMainData data(nullptr);
    data.Open();
    const QString insert = QStringLiteral(
        "INSERT INTO TagMain (\"Zazaza Site\", \"Zazaza HTM File\", Description, Image) VALUES (:site, :file, :desc, 0)");
    const QString insertKw = QStringLiteral(
        "INSERT INTO TagKeyWords (\"Zazaza Site\", \"Zazaza HTM File\") VALUES (:site, :file)");
    // Each pass inserts the same site and file into both tables, so every insert of the second
    // pass hits an existing key.
    for (const char* desc : {"first", "second"}) {
        // These parameter names carry the leading colon, while other tests omit it; both forms
        // bind.
        const TSqlArgs args{{":site", QStringLiteral("a.com")}, {":file", QStringLiteral("/w/index.html")}, {":desc", QString::fromLatin1(desc)}};
        data.RunStatement(*data.qafile, insert, args);
        // The keyword insert is given only the site and file arguments.
        data.RunStatement(*data.qafile, insertKw, {args[0], args[1]});
    }
    // One message per failing insert is shown and nothing is thrown, so the loop runs to its end.
    EXPECT_EQ(Scripted.S.Errors, (QStringList{"Key violation.", "Key violation."}));
    // sfileq was opened before the inserts, so it is refreshed to see them.
    data.sfileq->Refresh();
    ASSERT_EQ(data.sfileq->RecordCount(), 1);
    EXPECT_EQ(data.sfileq->FieldByName(QStringLiteral("Description"))->AsString(), QStringLiteral("first"));
}

TEST_F(MainDataTest, NamesAndPathsRoundTripExactly)
{
    TMainData data(nullptr);
    data.Open();
    // The sites cover spaces, both quote characters, non-ASCII letters and a 50-character name.
    // The files include a path of 255 characters built from one slash and 254 accented letters.
    const QStringList sites{
        QStringLiteral("my site.com"), QStringLiteral("it's \"quoted\".com"), QStringLiteral("münchen-straße.de"),
        QString(50, QLatin1Char('d')),
    };
    const QStringList files{
        QStringLiteral("/home/a b/My Site/index page.html"), QStringLiteral("/w/O'Neil \"x\".htm"),
        QStringLiteral("/w/ñandú/ページ.html"), QStringLiteral("/") + QString(254, QChar(0x00E9)),
    };
    for (int i = 0; i < sites.size(); ++i) {
        ASSERT_TRUE(data.RunStatement(*data.dsite, QStringLiteral("INSERT INTO TagSite (\"Zazaza Site\", Image) VALUES (:s, 0)"),
                                      {{"s", sites[i]}}));
        ASSERT_TRUE(data.RunStatement(*data.qafile, QStringLiteral(
            "INSERT INTO TagMain (\"Zazaza Site\", \"Zazaza HTM File\") VALUES (:s, :f)"), {{"s", sites[i]}, {"f", files[i]}}));
    }
    ASSERT_TRUE(Scripted.S.Errors.isEmpty()) << Scripted.S.Errors.join(QLatin1Char('|')).toStdString();
    // Each site is read back through OpenSelection, and both key columns must return character for
    // character.
    for (int i = 0; i < sites.size(); ++i) {
        ASSERT_TRUE(data.OpenSelection(*data.sfileq, QStringLiteral(
            "Select * from TagMain where \"Zazaza Site\" = :s"), {{"s", sites[i]}}));
        ASSERT_EQ(data.sfileq->RecordCount(), 1) << i;
        EXPECT_EQ(data.sfileq->FieldByName(QStringLiteral("Zazaza Site"))->AsString(), sites[i]);
        EXPECT_EQ(data.sfileq->FieldByName(QStringLiteral("Zazaza HTM File"))->AsString(), files[i]);
    }
    data.sitess->Refresh();
    // After Refresh, sitess shows the four sites inserted into TagSite.
    EXPECT_EQ(data.sitess->RecordCount(), 4);
}

// A 50-character site must fit the site column of every table keyed by site, and of the three
// tables keyed by site and file.
TEST_F(MainDataTest, AFiftyCharacterDomainFitsEveryKey)
{
    TMainData data(nullptr);
    data.Open();
    const QString site(50, QLatin1Char('x'));
    const QString file = QStringLiteral("/w/index.html");
    const TSqlArgs sf{{"s", site}, {"f", file}};
    const QStringList statements{
        QStringLiteral("INSERT INTO TagSite (\"Zazaza Site\") VALUES (:s)"),
        QStringLiteral("INSERT INTO DefaultTagSettings (\"Zazaza Site\") VALUES (:s)"),
        QStringLiteral("INSERT INTO DefaultKeySettings (\"Zazaza Site\") VALUES (:s)"),
        QStringLiteral("INSERT INTO SRCONFIG (ZazazaSite) VALUES (:s)"),
        QStringLiteral("INSERT INTO TagSitePtrs (\"Zazaza Site\", FileType) VALUES (:s, 'htm')"),
    };
    for (const QString& s : statements)
        EXPECT_TRUE(data.RunStatement(*data.dsite, s, {{"s", site}})) << s.toStdString();
    for (const char* t : {"TagMain", "TagKeyWords", "TagSettings"})
        EXPECT_TRUE(data.RunStatement(*data.dsite, QStringLiteral("INSERT INTO %1 (\"Zazaza Site\", \"Zazaza HTM File\") VALUES (:s, :f)")
                                                      .arg(QString::fromLatin1(t)), sf)) << t;
    EXPECT_TRUE(Scripted.S.Errors.isEmpty());
    EXPECT_EQ(Count(data, QStringLiteral("SELECT count(*) FROM TagSettings WHERE \"Zazaza Site\" = :s"), {{"s", site}}), 1);
}

TEST_F(MainDataTest, ValuesLongerThanTheirFieldAreRefused)
{
    TMainData data(nullptr);
    data.Open();
    EXPECT_FALSE(data.RunStatement(*data.dsite, QStringLiteral("INSERT INTO TagSite (\"Zazaza Site\", Owner) VALUES (:s, :o)"),
                                   {{"s", QStringLiteral("a")}, {"o", QString(61, QLatin1Char('o'))}}));
    // A 61-character Owner exceeds the 60-character limit: the message names the field and its
    // limit, and no row is written.
    EXPECT_EQ(Scripted.S.Errors, QStringList{"Value too long for field 'Owner': at most 60 characters."});
    EXPECT_EQ(Count(data, QStringLiteral("SELECT count(*) FROM TagSite")), 0);
    // Through a live query the field refuses it before anything is written.
    data.sitess->Append();
    EXPECT_THROW(data.sitess->FieldByName(QStringLiteral("Owner"))->SetAsString(QString(61, QLatin1Char('o'))), EDatabaseError);
    data.sitess->Cancel();
}

TEST_F(MainDataTest, WritesInOneTransaction)
{
    TMainData data(nullptr);
    data.Open();
    {
        // The transaction ends in its destructor without Commit, which rolls back both inserts.
        TTransaction tx(data.Connection());
        data.RunStatement(*data.dsite, QStringLiteral("INSERT INTO TagSite (\"Zazaza Site\") VALUES (:s)"), {{"s", QStringLiteral("a")}});
        data.RunStatement(*data.dsite, QStringLiteral("INSERT INTO TagSite (\"Zazaza Site\") VALUES (:s)"), {{"s", QStringLiteral("b")}});
    }   // not committed: nothing stays
    EXPECT_EQ(Count(data, QStringLiteral("SELECT count(*) FROM TagSite")), 0);
    {
        TTransaction tx(data.Connection());
        data.RunStatement(*data.dsite, QStringLiteral("INSERT INTO TagSite (\"Zazaza Site\") VALUES (:s)"), {{"s", QStringLiteral("a")}});
        data.RunStatement(*data.dsite, QStringLiteral("INSERT INTO TagSite (\"Zazaza Site\") VALUES (:s)"), {{"s", QStringLiteral("a")}});
        // The duplicate insert fails and reports a key violation, yet the commit keeps the first
        // row, giving a count of one.
        tx.Commit();   // the failed statement alone is skipped
    }
    EXPECT_EQ(Count(data, QStringLiteral("SELECT count(*) FROM TagSite")), 1);
    EXPECT_EQ(Scripted.S.Errors, QStringList{"Key violation."});
}

TEST_F(MainDataTest, CorruptDatabaseGivesAnErrorAndCommandsRefuse)
{
    {
        QFile f(Home.File(QStringLiteral("zazaza.db")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file is filled with 4096 copies of one byte value, which is not a readable database.
        f.write(QByteArray(4096, '\x5a'));
    }
    TMainData data(nullptr);
    try {
        data.Open();
        FAIL() << "opened a corrupt database";
    } catch (const EDatabaseError& e) {
        EXPECT_FALSE(e.Message().isEmpty());
    }
    EXPECT_FALSE(data.IsOpen());
    EXPECT_FALSE(data.daQuery1->Active());
    // Once Open has failed, RequireOpen and RunStatement throw instead of reporting through the
    // error list.
    EXPECT_THROW(data.RequireOpen(), EDatabaseError);
    EXPECT_THROW(data.RunStatement(*data.dsite, QStringLiteral("DELETE FROM TagSite")), EDatabaseError);
    QFile f(Home.File(QStringLiteral("zazaza.db")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The bytes are compared after the failed Open, so a failed Open must neither rewrite nor
    // re-create the file.
    EXPECT_EQ(f.readAll(), QByteArray(4096, '\x5a'));   // untouched
}

TEST_F(MainDataTest, PasswordEventAndSchemaWorkingCopy)
{
    TMainData data(nullptr);
    data.Open();
    data.Zazaza->RemoveAllPasswords();
    bool retry = false;
    // With every password removed, the password event puts the password back and asks for a retry.
    data.ZazazaPassword(data.Zazaza, retry);
    EXPECT_TRUE(retry);
    EXPECT_TRUE(data.Zazaza->Passwords().contains(QStringLiteral("quintaber")));
    EXPECT_FALSE(data.SQUE->Exists());   // made by the custom page when needed
}

TEST_F(MainDataTest, ContactTableIsAddedToAnOlderDatabase)
{
    {
        TMainData data(nullptr);
        data.Open();
        // A database from before the contact table.
        data.Connection().Exec(QStringLiteral("DROP TABLE ainfo"));
    }
    // Reopening a database that lacks ainfo creates the table again before it is used.
    TMainData data(nullptr);
    data.Open();
    ASSERT_TRUE(data.Database1->TableExists({QStringLiteral("main"), QStringLiteral("ainfo")}));
    const QString insert = QStringLiteral("INSERT INTO ainfo (\"Zazaza Site\", Email, Tfree) VALUES (:site, :email, :tfree)");
    // A 100-character Email and a short Tfree fit. Then come a repeated site, a 101-character
    // Email and a 26-character Tfree, which fail with one message each.
    EXPECT_TRUE(data.RunStatement(*data.qafile, insert,
                                  {{":site", QStringLiteral("it's.example.org")}, {":email", QString(100, 'e')}, {":tfree", QStringLiteral("0800")}}));
    EXPECT_FALSE(data.RunStatement(*data.qafile, insert, {{":site", QStringLiteral("it's.example.org")}, {":email", QString()}, {":tfree", QString()}}));
    EXPECT_FALSE(data.RunStatement(*data.qafile, insert, {{":site", QStringLiteral("b.org")}, {":email", QString(101, 'e')}, {":tfree", QString()}}));
    EXPECT_FALSE(data.RunStatement(*data.qafile, insert, {{":site", QStringLiteral("c.org")}, {":email", QString()}, {":tfree", QString(26, '1')}}));
    ASSERT_EQ(Scripted.S.Errors.size(), 3);
    EXPECT_EQ(Scripted.S.Errors[0], "Key violation.");
    EXPECT_EQ(Scripted.S.Errors[1], "Value too long for field 'Email': at most 100 characters.");
    EXPECT_EQ(Scripted.S.Errors[2], "Value too long for field 'Tfree': at most 25 characters.");
    // Only the first, valid insert remains.
    EXPECT_EQ(Count(data, QStringLiteral("SELECT count(*) FROM ainfo")), 1);
}
