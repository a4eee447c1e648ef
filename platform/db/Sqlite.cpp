/*
 * Wraps SQLite's C API for the database layer: it maps result codes to the program's exception
 * classes, quotes identifiers, and opens connections with fixed settings and a Unicode-aware
 * upper(). TTransaction scopes a savepoint on a connection: it rolls back on destruction unless
 * Commit was called. TSqlStatement prepares one statement on a connection's raw handle, binds
 * QVariant values, steps, and converts column values back to QVariant. The statement keeps only
 * the raw handle, so its connection must stay open while it is used.
 */
#include "platform/db/Sqlite.h"

#include <sqlite3.h>

#include <atomic>
#include <string>

[[noreturn]] void RaiseSqliteError(sqlite3* db, int rc)
{
    // Masking with 0xff reduces an extended code such as SQLITE_BUSY_TIMEOUT to its primary code
    // SQLITE_BUSY.
    const int primary = rc & 0xff;
    if (primary == SQLITE_CONSTRAINT) {
        // With a connection, the extended code comes from it; without one, rc is used as is.
        const int ext = db ? sqlite3_extended_errcode(db) : rc;
        if (ext == SQLITE_CONSTRAINT_NOTNULL)
            throw EDBEngineError(QStringLiteral("Field value required."));
        if (ext == SQLITE_CONSTRAINT_CHECK) {
            // A named check carries its own message as its name.
            const QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
            const QString prefix = QStringLiteral("CHECK constraint failed: ");
            // A check named "Amount must be positive." fails with "CHECK constraint failed: Amount
            // must be positive.", and only the name is thrown.
            if (msg.startsWith(prefix) && msg.endsWith(QLatin1Char('.')))
                throw EDBEngineError(msg.mid(prefix.size()));
            throw EDBEngineError(QStringLiteral("Field value out of bounds."));
        }
        // Any other constraint code, such as unique or primary key, becomes EKeyViolation.
        throw EKeyViolation(QStringLiteral("Key violation."));
    }
    // The connection's message is preferred; an empty one falls back to the generic text for rc.
    QString text = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    if (text.isEmpty())
        text = QString::fromUtf8(sqlite3_errstr(rc));
    // BUSY arrives only after the busy timeout set at Open has run out.
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        throw EDatabaseLocked(text);
    throw EDBEngineError(text);
}

QString QuoteIdent(const QString& name)
{
    QString q = name;
    // my"col becomes "my""col".
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// ---- connection ---------------------------------------------------------------------------

namespace {
// upper(X) for every letter, not only ASCII: the filters that compare upper(field) with a
// value upper-cased in the program must agree with it on "é" and "ß" alike.
void UnicodeUpper(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    // A NULL argument gives NULL, as the built-in upper does.
    if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const int bytes = sqlite3_value_bytes(argv[0]);
    if (!text) {
        sqlite3_result_null(context);
        return;
    }
    // One pass for ASCII text (the common case). A short text is upper-cased on the stack and
    // copied into the result register, whose buffer SQLite keeps from row to row, so a scan
    // allocates nothing per row; a long one goes straight into a buffer SQLite takes over. The
    // first byte above 0x7F hands the text to the letter-aware path.
    char local[256];
    // Strictly less than the buffer size leaves room for the terminator.
    const bool onStack = bytes < int(sizeof local);
    auto* ascii = onStack ? local : static_cast<char*>(sqlite3_malloc(bytes + 1));
    if (!ascii) {
        sqlite3_result_error_nomem(context);
        return;
    }
    int i = 0;
    for (; i < bytes; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80)
            break;
        // The unsigned compare tests 'a'..'z' in one step: bytes below 'a' wrap to large values.
        ascii[i] = static_cast<char>(c - 'a' < 26u ? c - ('a' - 'A') : c);
    }
    if (i == bytes) {
        // sqlite3_malloc was given bytes+1, so the terminator always fits.
        ascii[bytes] = '\0';
        // SQLITE_TRANSIENT makes SQLite copy the stack buffer; the heap buffer is handed over with
        // sqlite3_free as its destructor.
        if (onStack)
            sqlite3_result_text(context, ascii, bytes, SQLITE_TRANSIENT);
        else
            sqlite3_result_text(context, ascii, bytes, sqlite3_free);
        return;
    }
    if (!onStack)
        sqlite3_free(ascii);
    // toUpper may change the length, e.g. "ß" becomes "SS", so the result is rebuilt from the
    // text.
    const QByteArray out = QString::fromUtf8(text, bytes).toUpper().toUtf8();
    sqlite3_result_text(context, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}
} // namespace

TSqliteConnection::~TSqliteConnection() { Close(); }

void TSqliteConnection::Open(const QString& path)
{
    // Reopening first releases any handle already held.
    Close();
    sqlite3* db = nullptr;
    const QByteArray utf8 = path.toUtf8();
    int rc = sqlite3_open_v2(utf8.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        QString text = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        // SQLite can return a handle even when the open fails, so it is closed here.
        sqlite3_close(db);
        throw EDBEngineError(QStringLiteral("Cannot open database \"%1\": %2").arg(path, text));
    }
    // Extended codes let RaiseSqliteError tell a NOT NULL failure from a CHECK failure.
    sqlite3_extended_result_codes(db, 1);
    // A double-quoted word must name a column, never silently become a string.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    // Waits up to 2000 ms on a locked database before reporting BUSY.
    sqlite3_busy_timeout(db, 2000);
    // Registering a one-argument "upper" on this connection replaces the built-in one for every
    // statement it prepares.
    sqlite3_create_function_v2(db, "upper", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, UnicodeUpper, nullptr,
                               nullptr, nullptr);
    FDb = db;
    FPath = path;
}

void TSqliteConnection::Close()
{
    if (FDb) {
        // close_v2 defers the actual close until statements still open on the handle are
        // finalized.
        sqlite3_close_v2(FDb);
        FDb = nullptr;
    }
}

void TSqliteConnection::Exec(const QString& sql)
{
    if (!FDb)
        throw EDatabaseError(QStringLiteral("Database is not open."));
    char* err = nullptr;
    const int rc = sqlite3_exec(FDb, sql.toUtf8().constData(), nullptr, nullptr, &err);
    // The returned message is dropped; RaiseSqliteError reads it again from the connection.
    sqlite3_free(err);
    if (rc != SQLITE_OK)
        RaiseSqliteError(FDb, rc);
}

// Counts rows changed by the most recent statement only; 0 when no connection is open.
int TSqliteConnection::Changes() const { return FDb ? sqlite3_changes(FDb) : 0; }
qint64 TSqliteConnection::LastInsertRowId() const { return FDb ? sqlite3_last_insert_rowid(FDb) : 0; }
bool TSqliteConnection::InTransaction() const { return FDb && !sqlite3_get_autocommit(FDb); }

// ---- transaction --------------------------------------------------------------------------

TTransaction::TTransaction(TSqliteConnection& connection) : FConnection(connection)
{
    // The counter is shared by all connections, so nested scopes get distinct names such as sp1
    // and sp2.
    static std::atomic<int> counter{0};
    FSavepoint = QStringLiteral("sp%1").arg(++counter);
    // Outside a transaction a SAVEPOINT starts one, and releasing that outermost savepoint commits
    // it.
    FConnection.Exec(QStringLiteral("SAVEPOINT ") + FSavepoint);
}

TTransaction::~TTransaction()
{
    if (FDone)
        return;
    try {
        // ROLLBACK TO undoes the work but keeps the savepoint, so RELEASE must follow; errors are
        // swallowed so the destructor never throws.
        FConnection.Exec(QStringLiteral("ROLLBACK TO ") + FSavepoint);
        FConnection.Exec(QStringLiteral("RELEASE ") + FSavepoint);
    } catch (...) {
    }
}

void TTransaction::Commit()
{
    FConnection.Exec(QStringLiteral("RELEASE ") + FSavepoint);
    // Set only after RELEASE succeeds, so a failed commit still rolls back on destruction.
    FDone = true;
}

// ---- statement ----------------------------------------------------------------------------

TSqlStatement::TSqlStatement(sqlite3* db, const QString& sql) : FDb(db)
{
    if (!db)
        throw EDatabaseError(QStringLiteral("Database is not open."));
    const QByteArray utf8 = sql.toUtf8();
    const char* tail = nullptr;
    // The byte length is passed, and tail points into utf8, which must live until the tail is
    // copied.
    const int rc = sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &FStmt, &tail);
    if (rc != SQLITE_OK) {
        // For text with only blanks or comments prepare succeeds and FStmt stays null, which
        // IsEmpty reports.
        sqlite3_finalize(FStmt);
        FStmt = nullptr;
        RaiseSqliteError(db, rc);
    }
    // The remaining bytes become the tail: "SELECT 1; SELECT 2" leaves " SELECT 2".
    if (tail)
        FTail = QString::fromUtf8(tail, int(utf8.constData() + utf8.size() - tail));
}

TSqlStatement::~TSqlStatement() { sqlite3_finalize(FStmt); }

void TSqlStatement::Bind(int index, const QVariant& value)
{
    int rc = SQLITE_OK;
    // Null and invalid QVariants both bind SQL NULL.
    if (value.isNull() || !value.isValid()) {
        rc = sqlite3_bind_null(FStmt, index);
    } else {
        switch (value.typeId()) {
        case QMetaType::Bool:
            rc = sqlite3_bind_int64(FStmt, index, value.toBool() ? 1 : 0);
            break;
        case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong:
        case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
            rc = sqlite3_bind_int64(FStmt, index, value.toLongLong());
            break;
        case QMetaType::Double: case QMetaType::Float:
            rc = sqlite3_bind_double(FStmt, index, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            // SQLITE_TRANSIENT makes SQLite copy the bytes before the local array goes away.
            const QByteArray b = value.toByteArray();
            rc = sqlite3_bind_blob64(FStmt, index, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            // Any other type is bound as text via toString.
            const QByteArray t = value.toString().toUtf8();
            rc = sqlite3_bind_text64(FStmt, index, t.constData(), sqlite3_uint64(t.size()), SQLITE_TRANSIENT,
                                     SQLITE_UTF8);
            break;
        }
        }
    }
    if (rc != SQLITE_OK)
        RaiseSqliteError(FDb, rc);
}

int TSqlStatement::ParamCount() const { return FStmt ? sqlite3_bind_parameter_count(FStmt) : 0; }

QString TSqlStatement::ParamName(int index) const
{
    // A plain "?" has no name and yields an empty string; named ones keep their prefix, e.g.
    // ":cust".
    const char* n = sqlite3_bind_parameter_name(FStmt, index);
    return n ? QString::fromUtf8(n) : QString();
}

bool TSqlStatement::Step()
{
    if (!FStmt)
        return false;
    const int rc = sqlite3_step(FStmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // The statement is reset before the exception leaves, so it can be stepped again from the
    // start.
    sqlite3_reset(FStmt);
    RaiseSqliteError(FDb, rc);
}

void TSqlStatement::Reset()
{
    if (FStmt) {
        sqlite3_reset(FStmt);
        // Bindings are cleared too, so parameters must be bound again before the next Step.
        sqlite3_clear_bindings(FStmt);
    }
}

int TSqlStatement::ColumnCount() const { return FStmt ? sqlite3_column_count(FStmt) : 0; }

static QString Utf8OrEmpty(const char* s) { return s ? QString::fromUtf8(s) : QString(); }

QString TSqlStatement::ColumnName(int i) const { return Utf8OrEmpty(sqlite3_column_name(FStmt, i)); }
QString TSqlStatement::ColumnDeclType(int i) const { return Utf8OrEmpty(sqlite3_column_decltype(FStmt, i)); }
QString TSqlStatement::ColumnTable(int i) const { return Utf8OrEmpty(sqlite3_column_table_name(FStmt, i)); }
QString TSqlStatement::ColumnOrigin(int i) const { return Utf8OrEmpty(sqlite3_column_origin_name(FStmt, i)); }

QVariant TSqlStatement::Column(int i) const
{
    // One call for the column's value; reading it takes no further connection lock (the
    // statement is stepped and read on one thread).
    sqlite3_value* v = sqlite3_column_value(FStmt, i);
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        // Integers always come back as qint64, whatever the declared column type.
        return QVariant(qint64(sqlite3_value_int64(v)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_value_double(v));
    case SQLITE_TEXT: {
        const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
        return QVariant(QString::fromUtf8(p, sqlite3_value_bytes(v)));
    }
    case SQLITE_BLOB: {
        const auto* p = static_cast<const char*>(sqlite3_value_blob(v));
        return QVariant(QByteArray(p, sqlite3_value_bytes(v)));
    }
    default:
        // SQL NULL gives an invalid QVariant.
        return QVariant();
    }
}

bool TSqlStatement::ReadOnly() const
{
    // A statement with no handle, from blank text, counts as read-only.
    return FStmt == nullptr || sqlite3_stmt_readonly(FStmt) != 0;
}
