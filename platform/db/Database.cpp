/*
 * Opens one SQLite connection, either on a file named by a process-wide alias table or in memory
 * when no alias is set. Other database files are attached as extra schemas on demand. ResolveTable
 * maps a table name to a schema-qualified reference, choosing the main database or an attached
 * file. Attachments are tracked per connection and forgotten on Open and Close. Connection() opens
 * lazily, so every query method may trigger Open.
 */
#include "platform/db/Database.h"
#include "platform/db/Session.h"
#include "platform/ProgramHome.h"

#include <QDir>
#include <QFileInfo>

namespace {
// A single map shared by the whole process. Keys are lowercased, so alias lookup ignores case.
QMap<QString, QString>& Aliases()
{
    static QMap<QString, QString> map;
    return map;
}

QString StripDbExtension(const QString& name)
{
    if (name.endsWith(QStringLiteral(".db"), Qt::CaseInsensitive))
        return name.left(name.size() - 3);
    return name;
}
}

void TDatabase::SetAliasPath(const QString& alias, const QString& filePath)
{
    // An empty path removes the alias.
    if (filePath.isEmpty())
        Aliases().remove(alias.toLower());
    else
        Aliases()[alias.toLower()] = filePath;
}

QString TDatabase::AliasPath(const QString& alias)
{
    const QString key = alias.toLower();
    if (Aliases().contains(key))
        return Aliases().value(key);
    // One built-in alias name falls back to a file of the same name under the program home.
    if (key == QLatin1String("zazaza"))
        return ProgramHome::Path() + QStringLiteral("zazaza.db");
    return QString();
}

TDatabase::TDatabase(QObject* owner) : TComponent(owner) {}

TDatabase::~TDatabase()
{
    if (TSession* s = Session())
        s->RemoveDatabase(this);
    Close();
}

// Only an alias yields a file name. Without one the database is in memory and this returns empty.
QString TDatabase::FileName() const
{
    if (!FAliasName.isEmpty())
        return AliasPath(FAliasName);
    return QString();
}

// An explicit directory wins. Otherwise it is the alias file's folder with a trailing slash, or
// empty.
QString TDatabase::Directory() const
{
    if (!FDirectory.isEmpty())
        return FDirectory;
    const QString file = FileName();
    if (file.isEmpty())
        return QString();
    return QFileInfo(file).absolutePath() + QLatin1Char('/');
}

TSession* TDatabase::Session() const { return TSession::Find(FSessionName); }

void TDatabase::Open()
{
    if (FConnection.IsOpen())
        return;
    TSession* session = Session();
    // A named session that cannot be found is an error. An empty session name just means no
    // session.
    if (!session && !FSessionName.isEmpty())
        throw EDatabaseError(QStringLiteral("Session '%1' not found").arg(FSessionName));
    if (session && !session->Active())
        session->Open();
    QString path;
    if (!FAliasName.isEmpty()) {
        path = AliasPath(FAliasName);
        if (path.isEmpty())
            throw EDatabaseError(QStringLiteral("Unknown alias: %1").arg(FAliasName));
        // The alias file's folder is created so that SQLite can create the file.
        QDir().mkpath(QFileInfo(path).absolutePath());
    } else {
        path = QStringLiteral(":memory:");
    }
    FConnection.Open(path);
    try {
        // A file that is not a database fails here, not at the first query.
        FConnection.Exec(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    } catch (...) {
        FConnection.Close();
        throw;
    }
    // Attachments belong to the previous connection, so the schema map starts empty.
    FAttached.clear();
    if (session)
        session->AddDatabase(this);
}

void TDatabase::Close()
{
    FConnection.Close();
    FAttached.clear();
}

TSqliteConnection& TDatabase::Connection()
{
    Open();
    return FConnection;
}

QString TDatabase::AttachFile(const QString& path)
{
    // The path is cleaned and made absolute, so different spellings of one file reuse one
    // attachment.
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (FAttached.contains(clean))
        return FAttached.value(clean);
    // Schema names are numbered by count, giving file1, file2 and so on.
    const QString schema = QStringLiteral("file%1").arg(FAttached.size() + 1);
    TSqlStatement st(Connection().Handle(), QStringLiteral("ATTACH DATABASE ?1 AS ") + QuoteIdent(schema));
    st.Bind(1, clean);
    st.Step();
    FAttached.insert(clean, schema);
    return schema;
}

// A name containing '/' supplies its own folder. With an alias database and no folder, a plain
// name maps to main, such as "orders" to main.orders. A ".db" name also maps to main when such a
// table exists there; otherwise the file is attached from Directory(). A database without an alias
// always attaches the file, adding ".db" if missing.
TTableRef TDatabase::ResolveTable(const QString& tableName, const QString& folder)
{
    QString name = tableName.trimmed();
    QString dir = folder;
    if (name.contains(QLatin1Char('/'))) {
        const QFileInfo info(name);
        dir = info.absolutePath() + QLatin1Char('/');
        name = info.fileName();
    }
    const bool fileForm = name.endsWith(QStringLiteral(".db"), Qt::CaseInsensitive);
    const QString stem = StripDbExtension(name);
    const bool folderDatabase = FAliasName.isEmpty();
    if (dir.isEmpty() && !folderDatabase) {
        TTableRef main{QStringLiteral("main"), stem};
        if (!fileForm || TableExists(main))
            return main;
        dir = Directory();
    }
    if (dir.isEmpty())
        dir = Directory();
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    const QString file = dir + (fileForm ? name : name + QStringLiteral(".db"));
    return TTableRef{AttachFile(file), stem};
}

bool TDatabase::TableExists(const TTableRef& ref)
{
    // Views count as tables, and the name matches regardless of case.
    TSqlStatement st(Connection().Handle(),
                     QStringLiteral("SELECT 1 FROM %1.sqlite_master WHERE type IN ('table','view') "
                                    "AND name = ?1 COLLATE NOCASE")
                         .arg(QuoteIdent(ref.Schema)));
    st.Bind(1, ref.Table);
    return st.Step();
}

QStringList TDatabase::TableNames()
{
    QStringList out;
    // Only the main schema is listed. The underscore is escaped because it is a LIKE wildcard, so
    // only names that really start with "sqlite_" are left out.
    TSqlStatement st(Connection().Handle(),
                     QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                    "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name"));
    while (st.Step())
        out << st.Column(0).toString();
    return out;
}

void TDatabase::StartTransaction()
{
    // Nested transactions are refused. Commit and Rollback below do nothing when no transaction is
    // active.
    if (InTransaction())
        throw EDatabaseError(QStringLiteral("A transaction is already active."));
    Connection().Exec(QStringLiteral("BEGIN"));
}

void TDatabase::Commit()
{
    if (InTransaction())
        Connection().Exec(QStringLiteral("COMMIT"));
}

void TDatabase::Rollback()
{
    if (InTransaction())
        Connection().Exec(QStringLiteral("ROLLBACK"));
}
