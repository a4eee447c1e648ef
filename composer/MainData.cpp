/*
 * Builds the program's data module: one session, one database and a fixed set of named queries,
 * two tables and a batch copy, all created as Qt children so that the destructor and Open's
 * failure path can close every dataset by walking children(). Nothing opens in the constructor;
 * Open must run first, and only its success sets FOpen. Connection, RunStatement and OpenSelection
 * check FOpen and throw EDatabaseError when it is false. RunStatement and OpenSelection reuse a
 * query the caller names, replacing its SQL and binding named arguments, and turn database errors
 * into an error box and a false result.
 */
#include "composer/MainData.h"
#include "composer/Schema.h"
#include "platform/Exception.h"
#include "platform/ProgramHome.h"
#include "platform/Services.h"

#include <QDir>

TMainData::TMainData(QObject* owner) : QObject(owner)
{
    Zazaza = new TSession(this);
    Zazaza->SetName(QStringLiteral("Zazaza"));
    Zazaza->SetSessionName(QStringLiteral("zazazasession"));
    // The password callback reopens the session, re-adds the table password and sets retry, so the
    // open that asked for a password is tried again.
    Zazaza->OnPassword = [this](TSession* s, bool& retry) { ZazazaPassword(s, retry); };
    Database1 = new TDatabase(this);
    Database1->SetName(QStringLiteral("Database1"));
    Database1->SetAliasName(QStringLiteral("zazaza"));
    Database1->SetDatabaseName(QStringLiteral("zazaza"));
    Database1->SetSessionName(QStringLiteral("ZazazaSession"));
    Database1->SetLoginPrompt(false);

    daQuery1 = MakeQuery("daQuery1", {QStringLiteral("Select * from Keywordlist")}, false);
    sfileq = MakeQuery("sfileq", {QStringLiteral("Select * from TagMain")}, true);
    descg = MakeQuery("descg", {QStringLiteral("Select Description from tagmain")}, true);
    srating = MakeQuery("srating", {QStringLiteral("Select *  from tagRatText")}, false);
    descw = MakeQuery("descw", {QStringLiteral("Select * from tagkeywords")}, true);
    distr = MakeQuery("distr", {QStringLiteral("Select * from TagDist")}, false);
    tssq = MakeQuery("tssq", {QStringLiteral("Select * from TagSettings")}, true);
    // The bulletin date is checked against its picture before every post of the row.
    tssq->PictureMasks().Add(QStringLiteral("BullDate\t#[#]/#[#]/##[##]\tT\tF"));
    sitess = MakeQuery("sitess", {QStringLiteral("Select * "), QStringLiteral("from TagSite"),
                                  QStringLiteral("Order By tagSite.\"Zazaza Site\"")}, true);
    tagclass = MakeQuery("tagclass", {QStringLiteral("select * from tagsiteclass")}, false);
    daQuery2 = MakeQuery("daQuery2", {QStringLiteral("Select * from TagRText")}, false);
    daQuery4 = MakeQuery("daQuery4", {QStringLiteral("Select * from SRCONFIG where ZazazaSite = 'Default'")}, true);
    qSRSettings = MakeQuery("qSRSettings", {QStringLiteral("select * from srconfig"), QStringLiteral("where zazazasite = :VQSite")}, false);
    tssq2 = MakeQuery("tssq2", {QStringLiteral("Select * from DefaultTagSettings")}, false);
    kwordset = MakeQuery("kwordset", {QStringLiteral("Select * from DefaultKeySettings")}, false);
    qptrtypes = MakeQuery("qptrtypes", {QStringLiteral("select * from TagSitePtrs")}, false);
    schemaquery = MakeQuery("schemaquery", {QStringLiteral("Select * from sctplate where (Schemaname = 'wqx') ")}, true);
    schemaquery->SetUniDirectional(true);
    daTable1 = new TdaTable(this);
    daTable1->SetName(QStringLiteral("daTable1"));
    daTable1->SetSessionName(QStringLiteral("ZazazaSession"));
    daTable1->SetDatabaseName(QStringLiteral("zazaza"));
    daTable1->SetQueryText(QStringLiteral("Select Distinct Schemaname from sctplate"));
    daTable1->SetReadOnly(true);
    SQUE = new TdaTable(this);
    SQUE->SetName(QStringLiteral("SQUE"));
    SQUE->SetSessionName(QStringLiteral("ZazazaSession"));
    SQUE->SetTableName(QStringLiteral("tempsch.db"));
    // orig copies the rows of schemaquery into SQUE (tempsch.db); SQUE's database folder is set
    // only in Open, so the copy needs Open to have run.
    orig = new TBatchMove(this);
    orig->SetName(QStringLiteral("orig"));
    orig->SetSource(schemaquery);
    orig->SetDestination(SQUE);
    orig->SetMode(batCopy);
    // These four start with no SQL: they are the spare queries that RunStatement and OpenSelection
    // fill with each statement.
    qafile = MakeQuery("qafile", {}, false);
    dsite = MakeQuery("dsite", {}, false);
    sds2 = MakeQuery("sds2", {}, false);
    schtagins = MakeQuery("schtagins", {}, false);
}

TMainData::~TMainData()
{
    // Datasets close before the connection they read.
    for (QObject* c : children())
        if (auto* ds = qobject_cast<TDataSet*>(c))
            ds->Close();
    Database1->Close();
}

// Each list entry becomes one SQL line, in order; an empty list leaves the query without text.
// live sets RequestLive for editable results.
TdaQuery* TMainData::MakeQuery(const char* name, const QStringList& sql, bool live)
{
    auto* q = new TdaQuery(this);
    q->SetName(QString::fromLatin1(name));
    q->SetSessionName(QStringLiteral("ZazazaSession"));
    q->SetDatabaseName(QStringLiteral("zazaza"));
    for (const QString& line : sql)
        q->SQL().Add(line);
    q->SetRequestLive(live);
    return q;
}

std::vector<TdaQuery*> TMainData::StartupQueries() const
{
    return {daQuery1, sfileq, descg, srating, descw, distr, tssq, sfileq, sitess, tagclass, daQuery2, daQuery4};
}

void TMainData::Open()
{
    // Cleared first, so a failed second Open leaves the module marked closed.
    FOpen = false;
    QStringList notices;
    try {
        ProgramHome::Ensure();
        Zazaza->SetPrivateDir(PrivDir());
        Zazaza->SetNetFileDir(Database1->Directory());
        Zazaza->Open();
        Zazaza->AddPassword(TablePassword());
        Database1->Open();
        // The schema's notices are held back and shown only after every query has opened.
        notices = Schema::Create(*Database1);
        SQUE->SetDatabaseName(PrivDir());
        for (TdaQuery* q : StartupQueries())
            q->Open();   // a query already open (sfileq the second time) stays as it is
    } catch (...) {
        // On any failure every dataset and then the database close before the exception goes on,
        // the same order the destructor keeps.
        for (QObject* c : children())
            if (auto* ds = qobject_cast<TDataSet*>(c))
                ds->Close();
        Database1->Close();
        throw;
    }
    FOpen = true;
    for (const QString& notice : notices)
        Services().ShowMessage(notice);
}

void TMainData::RequireOpen() const
{
    if (!FOpen)
        throw EDatabaseError(QStringLiteral("The database is not open."));
}

QString TMainData::NetDir() const
{
    const QString dir = Database1->Directory();
    // An empty database directory falls back to the program home.
    return dir.isEmpty() ? ProgramHome::Path() : dir;
}

// No separator is added: with a home path of "/x/home/" the result is "/x/home/cache".
QString TMainData::PrivDir() const { return ProgramHome::Path() + QStringLiteral("cache"); }

void TMainData::ZazazaPassword(QObject* sender, bool& retry)
{
    Zazaza->Open();
    Zazaza->AddPassword(TablePassword());
    retry = true;
}

TSqliteConnection& TMainData::Connection()
{
    RequireOpen();
    return Database1->Connection();
}

void TMainData::Bind(TQuery& q, const TSqlArgs& args)
{
    for (const auto& [name, value] : args) {
        // A leading colon is dropped, so ":s" and "s" bind the same parameter s.
        const QString n = name.startsWith(QLatin1Char(':')) ? name.mid(1) : name;
        q.ParamByName(n).SetValue(value);
    }
}

bool TMainData::RunStatement(TQuery& spare, const QString& sql, const TSqlArgs& args)
{
    RequireOpen();
    // The query is closed and its old SQL cleared before the new statement goes in. Only
    // EDatabaseError is caught below; a closed module throws from RequireOpen instead of returning
    // false.
    spare.Close();
    spare.SQL().Clear();
    spare.SQL().Add(sql);
    Bind(spare, args);
    try {
        spare.ExecSQL();
    } catch (const EDatabaseError& e) {
        Services().ErrorBox(e.Message());
        return false;
    }
    return true;
}

// Same steps as RunStatement, but the query is opened so its result rows can be read.
bool TMainData::OpenSelection(TQuery& query, const QString& sql, const TSqlArgs& args)
{
    RequireOpen();
    query.Close();
    query.SQL().Clear();
    query.SQL().Add(sql);
    Bind(query, args);
    try {
        query.Open();
    } catch (const EDatabaseError& e) {
        Services().ErrorBox(e.Message());
        return false;
    }
    return true;
}
