/*
 * Each table is declared as data: its name, typed columns, primary key and any extra required
 * columns. Each definition becomes a CREATE TABLE statement whose text columns carry a length
 * check. Create walks the tables in list order inside one transaction, and only tables not yet
 * present are created and seeded. When the custom schema table was already there, Create passes it
 * to AddSchemaTagKey to add its (SchemaName, Tag) unique index. The table list is built once and
 * kept for the life of the program, and FindTable and Create read it.
 */
#include "composer/Schema.h"
#include "platform/db/Database.h"
#include "platform/db/Sqlite.h"

#include <vector>

namespace {
// The name and type point to string literals. ColumnSql parses the type code, and any code it does
// not know falls through to BOOLEAN.
struct Column {
    const char* Name;
    const char* Type;   // S<n>, Memo, Date, DateTime, I16, I32, Bool
};
// Key columns form the primary key and become NOT NULL; Required lists further NOT NULL columns,
// and a column may appear in both lists.
struct TableDef {
    const char* Name;
    std::vector<Column> Columns;
    std::vector<const char*> Key;
    std::vector<const char*> Required;
};

// Ten S255 columns, shared by TagKeyWords and DefaultKeySettings.
std::vector<Column> KeywordColumns()
{
    static const char* names[] = {"Key Word 1", "Key Word 2", "Key Word 3", "Key Word 4", "Key Word 5",
                                  "Key Word 6", "Key Word 7", "Key Word 8", "Key Word 9", "Key Word 10"};
    std::vector<Column> cols;
    for (const char* n : names)
        cols.push_back({n, "S255"});
    return cols;
}

// The option columns shared by TagSettings and DefaultTagSettings; only BullDate differs, Date in
// the per-file table and DateTime in the site defaults.
std::vector<Column> OptionColumns(const char* bullDateType)
{
    return {{"Generator", "S50"}, {"Sbots", "S20"}, {"Rating", "S30"}, {"Distribution", "S30"},
            {"Copyright", "S50"}, {"Author", "S50"}, {"Site Classification", "S50"}, {"Language", "S50"},
            {"Replyto", "S40"}, {"refresh", "S100"}, {"BullDate", bullDateType}, {"BullText", "S255"},
            {"Expires", "S50"}, {"RSAC", "S255"}, {"SSURF", "S255"}, {"WEBURBIA", "S255"},
            {"LINK", "S60"}, {"REL", "S60"}};
}

// The first vector is taken by value and b is appended, so a's columns come first: Join({site,
// file}, KeywordColumns()) gives 12 columns, with site first.
template <typename T>
std::vector<T> Join(std::vector<T> a, const std::vector<T>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::vector<TableDef>& Tables()
{
    // Built on the first call only and never changed afterwards, so the pointers FindTable returns
    // into it stay valid.
    static const std::vector<TableDef> tables = [] {
        const Column site{"Zazaza Site", "S255"};
        const Column file{"Zazaza HTM File", "S255"};
        std::vector<TableDef> t;
        t.push_back({"TagSite",
                     {site, {"Description", "S255"}, {"Owner", "S60"}, {"FTPPassword", "S60"}, {"Added", "Date"}, {"Image", "I16"}},
                     {"Zazaza Site"}, {}});
        t.push_back({"TagMain",
                     {site, file, {"Description", "Memo"}, {"Last Updated", "Date"}, {"Timeu", "S10"}, {"Image", "I16"}},
                     {"Zazaza Site", "Zazaza HTM File"}, {}});
        t.push_back({"TagKeyWords", Join({site, file}, KeywordColumns()), {"Zazaza Site", "Zazaza HTM File"}, {}});
        t.push_back({"TagSettings", Join({site, file}, OptionColumns("Date")), {"Zazaza Site", "Zazaza HTM File"}, {}});
        t.push_back({"DefaultTagSettings", Join({site}, OptionColumns("DateTime")), {"Zazaza Site"}, {}});
        // Here the site column comes last, after the ten keywords and Description.
        t.push_back({"DefaultKeySettings", Join(KeywordColumns(), {{"Description", "S255"}, site}), {"Zazaza Site"}, {}});
        t.push_back({"Keywordlist", {{"KeyWords", "S255"}}, {}, {}});
        t.push_back({"TagRText", {{"RobotText", "S50"}}, {}, {}});
        t.push_back({"tagRatText", {{"Ratext", "S50"}}, {}, {}});
        t.push_back({"TagDist", {{"Disttext", "S50"}}, {}, {}});
        t.push_back({"tagsiteclass", {{"SiteClassText", "S50"}}, {}, {}});
        // This table's site column is ZazazaSite, with no space, unlike the "Zazaza Site" used
        // elsewhere.
        std::vector<Column> sr{{"ZazazaSite", "S255"}};
        for (const char* b : {"KeyWords", "Description", "Title", "Revisit", "Generator", "Language", "Pragma", "Rating",
                              "Distribution", "Author", "Copyright", "Sbots", "Classification", "SSURF", "RSAC", "WEBURBIA"})
            sr.push_back({b, "Bool"});
        for (const char* i : {"KeyWordRepeats", "KeyWordMin", "KeyWordMax", "DescriptionMin", "DescriptionMax", "TitleMin", "TitleMax"})
            sr.push_back({i, "I32"});
        sr.push_back({"BodyChk", "Bool"});
        sr.push_back({"CkAmt", "I32"});
        // The site column, 16 Bool flags, 7 I32 limits, then BodyChk and CkAmt make 26 columns,
        // the same 26 the insert in Seed names.
        t.push_back({"SRCONFIG", sr, {"ZazazaSite"}, {}});
        // One row per tag of a schema: a second tag of the same name is a key violation.
        t.push_back({"sctplate", {{"SchemaName", "S100"}, {"Tag", "S255"}, {"Value", "S255"}}, {"SchemaName", "Tag"}, {}});
        // The key columns are listed as Required too; either list alone would make them NOT NULL.
        t.push_back({"TagSitePtrs", {site, {"FileType", "S10"}, {"BodyTextTag", "S255"}, {"HTTPPath", "S255"}},
                     {"Zazaza Site", "FileType"}, {"Zazaza Site", "FileType"}});
        t.push_back({"DCModifiers", {{"DCTagName", "S255"}, {"DCTagModifier", "S255"}, {"DCTagModifierDesc", "S255"}},
                     {"DCTagName", "DCTagModifier"}, {}});
        t.push_back({"DCSchemes", {{"DCTagName", "S255"}, {"DCTagScheme", "S255"}, {"DCTagSchemeDesc", "S255"}},
                     {"DCTagName", "DCTagScheme"}, {}});
        t.push_back({"DCWeblinks", {{"DCTagName", "S255"}, {"DCTagWebLink", "S255"}, {"DCTagWebLinkDesc", "S255"}},
                     {"DCTagName", "DCTagWebLink"}, {}});
        t.push_back({"DCTypeVals", {{"DCTypeVal", "S255"}}, {}, {}});
        t.push_back({"DCFormatVals", {{"DCFormatVal", "S255"}}, {}, {}});
        // Contact information of a domain (the toolkit's "Contact Info").
        t.push_back({"ainfo",
                     {site, {"Company", "S255"}, {"Address", "S255"}, {"City", "S255"}, {"Country", "S255"},
                      {"Title", "S255"}, {"State", "S50"}, {"Zip", "S50"}, {"First", "S100"}, {"Last", "S100"},
                      {"Email", "S100"}, {"Phone", "S25"}, {"Fax", "S25"}, {"Tfree", "S25"}},
                     {"Zazaza Site"}, {}});
        return t;
    }();
    return tables;
}

// The match ignores case, so "tagsite" finds TagSite. An unknown name gives null, which
// CreateStatement turns into an empty string.
const TableDef* FindTable(const QString& name)
{
    for (const auto& t : Tables())
        if (name.compare(QString::fromLatin1(t.Name), Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

QString ColumnSql(const Column& c, bool required)
{
    const QString name = QuoteIdent(QString::fromLatin1(c.Name));
    const QString type = QString::fromLatin1(c.Type);
    QString sql;
    if (type.startsWith(QLatin1Char('S'))) {
        // The digits after S are the width: "S60" gives 60.
        const int size = type.mid(1).toInt();
        // The width is the field size; a longer value is refused, never cut.
        const QString message = QStringLiteral("Value too long for field '%1': at most %2 characters.")
                                    .arg(QString::fromLatin1(c.Name)).arg(size);
        // The constraint is named by the quoted message, so SQLite's failure names it. Owner (S60)
        // gives "Owner" VARCHAR(60) CONSTRAINT "Value too long for field 'Owner': at most 60
        // characters." CHECK (length("Owner") <= 60). A NULL passes, since length(NULL) is NULL.
        sql = QStringLiteral("%1 VARCHAR(%2) CONSTRAINT %3 CHECK (length(%1) <= %2)").arg(name).arg(size).arg(QuoteIdent(message));
    } else if (type == QLatin1String("Memo")) {
        sql = name + QStringLiteral(" TEXT");
    } else if (type == QLatin1String("Date")) {
        sql = name + QStringLiteral(" DATE");
    } else if (type == QLatin1String("DateTime")) {
        sql = name + QStringLiteral(" TIMESTAMP");
    } else if (type == QLatin1String("I16")) {
        sql = name + QStringLiteral(" SMALLINT");
    } else if (type == QLatin1String("I32")) {
        sql = name + QStringLiteral(" INTEGER");
    } else {
        // Bool and any unknown type code end here.
        sql = name + QStringLiteral(" BOOLEAN");
    }
    // NOT NULL follows the CHECK clause, so a required text column carries both.
    if (required)
        sql += QStringLiteral(" NOT NULL");
    return sql;
}

QString CreateSql(const TableDef& t)
{
    QStringList parts;
    for (const auto& c : t.Columns) {
        // A column is required when it is named in Key or in Required; qstrcmp compares with case.
        bool required = false;
        for (const char* k : t.Key)
            required = required || qstrcmp(k, c.Name) == 0;
        for (const char* r : t.Required)
            required = required || qstrcmp(r, c.Name) == 0;
        parts << ColumnSql(c, required);
    }
    // A table with an empty Key, such as Keywordlist, gets no primary key clause.
    if (!t.Key.empty()) {
        QStringList keys;
        for (const char* k : t.Key)
            keys << QuoteIdent(QString::fromLatin1(k));
        // For TagMain this adds PRIMARY KEY ("Zazaza Site", "Zazaza HTM File") after the column
        // definitions.
        parts << QStringLiteral("PRIMARY KEY (%1)").arg(keys.join(QStringLiteral(", ")));
    }
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(QuoteIdent(QString::fromLatin1(t.Name)), parts.join(QStringLiteral(", ")));
}

void InsertTexts(TDatabase& db, const char* table, const char* column, const QStringList& texts)
{
    // One prepared statement serves every text: each value is bound to ?1 and stepped, and the
    // reset lets the same statement run again.
    TSqlStatement st(db.Connection().Handle(), QStringLiteral("INSERT INTO %1 (%2) VALUES (?1)")
                                                   .arg(QuoteIdent(QString::fromLatin1(table)), QuoteIdent(QString::fromLatin1(column))));
    for (const QString& t : texts) {
        st.Bind(1, t);
        st.Step();
        st.Reset();
    }
}

// Only the four lookup tables, the two Dublin Core value tables and SRCONFIG get rows; every other
// table starts empty. Create calls this only right after making the table, so rows are never
// doubled.
void Seed(TDatabase& db, const TableDef& t)
{
    const QString name = QString::fromLatin1(t.Name);
    if (name == QLatin1String("TagRText"))
        InsertTexts(db, t.Name, "RobotText",
                    {"index,follow", "noindex,follow", "index,nofollow", "noindex,nofollow", "all", "none"});
    else if (name == QLatin1String("tagRatText"))
        InsertTexts(db, t.Name, "Ratext", {"General", "Mature", "Restricted", "14 years", "Safe for kids"});
    else if (name == QLatin1String("TagDist"))
        InsertTexts(db, t.Name, "Disttext", {"Global", "Local", "IU"});
    else if (name == QLatin1String("tagsiteclass"))
        InsertTexts(db, t.Name, "SiteClassText",
                    {"Arts", "Business", "Computers", "Education", "Entertainment", "Government", "Health", "Home",
                     "News", "Personal", "Recreation", "Reference", "Science", "Shopping", "Society", "Sports", "Travel"});
    else if (name == QLatin1String("DCTypeVals"))
        // The DCMI Type Vocabulary.
        InsertTexts(db, t.Name, "DCTypeVal",
                    {"Collection", "Dataset", "Event", "Image", "InteractiveResource", "MovingImage", "PhysicalObject",
                     "Service", "Software", "Sound", "StillImage", "Text"});
    else if (name == QLatin1String("DCFormatVals"))
        InsertTexts(db, t.Name, "DCFormatVal",
                    {"text/html", "text/plain", "application/pdf", "image/gif", "image/jpeg", "image/png"});
    else if (name == QLatin1String("SRCONFIG")) {
        // The recommended settings the checker's Setup page names: keywords, title,
        // description, robots, copyright and revisit required; 500-1000 keyword characters,
        // 6 repetitions, 50-80 title characters, 120-200 description characters.
        TSqlStatement st(db.Connection().Handle(), QStringLiteral(
            "INSERT INTO SRCONFIG (ZazazaSite, KeyWords, Description, Title, Revisit, Generator, Language, Pragma, "
            "Rating, Distribution, Author, Copyright, Sbots, Classification, SSURF, RSAC, WEBURBIA, KeyWordRepeats, "
            "KeyWordMin, KeyWordMax, DescriptionMin, DescriptionMax, TitleMin, TitleMax, BodyChk, CkAmt) VALUES "
            "(?1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 6, 500, 1000, 120, 200, 50, 80, 1, 5000)"));
        // The row is stored under the site name 'Default', the name CheckerSettings::Read falls
        // back to when a site has no row of its own.
        st.Bind(1, QStringLiteral("Default"));
        st.Step();
    }
}
}

namespace Schema {

QStringList TableNames()
{
    QStringList out;
    for (const auto& t : Tables())
        out << QString::fromLatin1(t.Name);
    return out;
}

QString CreateStatement(const QString& table)
{
    const TableDef* t = FindTable(table);
    return t ? CreateSql(*t) : QString();
}

QStringList Create(TDatabase& db)
{
    TSqliteConnection& conn = db.Connection();
    // Creation, seeding and the index all run inside this transaction and are committed together
    // at the end.
    TTransaction tx(conn);
    bool schemaTableExisted = false;
    for (const auto& t : Tables()) {
        const TTableRef ref{QStringLiteral("main"), QString::fromLatin1(t.Name)};
        // An existing table is neither changed nor seeded again; of these, only sctplate is
        // recorded, since it is the one table that may get a key added afterwards.
        if (db.TableExists(ref)) {
            schemaTableExisted = schemaTableExisted || qstrcmp(t.Name, "sctplate") == 0;
            continue;
        }
        conn.Exec(CreateSql(t));
        Seed(db, t);
    }
    QStringList notices;
    // An sctplate made just now already has its primary key, so AddSchemaTagKey runs only for one
    // that was found existing.
    if (schemaTableExisted) {
        const QStringList duplicates = AddSchemaTagKey(conn);
        if (!duplicates.isEmpty())
            notices << SchemaTagDuplicatesNotice(duplicates);
    }
    tx.Commit();
    return notices;
}

QStringList AddSchemaTagKey(TSqliteConnection& conn)
{
    // A table made with its key, or one that has the index already, needs nothing.
    {
        TSqlStatement indexes(conn.Handle(), QStringLiteral("PRAGMA main.index_list(\"sctplate\")"));
        while (indexes.Step()) {
            // Column 2 of index_list is the unique flag; an index that is not unique cannot serve
            // as the key and is skipped.
            if (indexes.Column(2).toLongLong() == 0)
                continue;
            const QString index = indexes.Column(1).toString();
            TSqlStatement info(conn.Handle(), QStringLiteral("PRAGMA main.index_info(%1)").arg(QuoteIdent(index)));
            QStringList columns;
            while (info.Step())
                columns << info.Column(2).toString().toLower();
            if (columns == QStringList{QStringLiteral("schemaname"), QStringLiteral("tag")})
                return {};
        }
    }
    QStringList duplicates;
    {
        // Rows with a NULL name or tag are left out, because a unique index treats NULLs as
        // distinct and they do not block it.
        TSqlStatement dup(conn.Handle(), QStringLiteral(
            "SELECT SchemaName, Tag, COUNT(*) FROM sctplate WHERE SchemaName IS NOT NULL AND Tag IS NOT NULL "
            "GROUP BY SchemaName, Tag HAVING COUNT(*) > 1 ORDER BY SchemaName, Tag"));
        while (dup.Step())
            duplicates << QStringLiteral("%1: %2 (%3 rows)")
                              .arg(dup.Column(0).toString(), dup.Column(1).toString())
                              .arg(dup.Column(2).toLongLong());
    }
    // The index is made only when no duplicates exist; otherwise the rows stay as they are and are
    // returned for the notice.
    if (duplicates.isEmpty())
        conn.Exec(QStringLiteral("CREATE UNIQUE INDEX \"sctplate key\" ON sctplate (SchemaName, Tag)"));
    return duplicates;
}

QString SchemaTagDuplicatesNotice(const QStringList& duplicates)
{
    // At most ten lines are shown: with 13 duplicates, the notice lists ten and then "... and 3
    // more".
    constexpr int shown = 10;
    QStringList lines = duplicates.mid(0, shown);
    if (duplicates.size() > shown)
        lines << QStringLiteral("... and %1 more").arg(duplicates.size() - shown);
    return QStringLiteral("Some custom schemas name a tag more than once, so a second tag of the same name cannot be "
                          "refused until they are renamed or removed (Custom page, Administration):\n")
           + lines.join(QLatin1Char('\n'));
}

}
