// Filter texts and raw filter blocks against a small table: a text compiles to a block or to
// nothing, a block is accepted or refused, and running an accepted one over the rows never
// reads outside the block or crashes. The first byte picks the mode; the rest is the input.
#include "data/FilterCompiler.h"
#include "fuzz/HeadlessServices.h"
#include "platform/Exception.h"
#include "platform/db/Database.h"
#include "platform/db/FilterExpression.h"
#include "platform/db/Session.h"
#include "platform/db/Sqlite.h"
#include "platform/db/Table.h"

#include <QTemporaryDir>

#include <cstdint>
#include <memory>

namespace {
struct TFixture {
    QTemporaryDir Dir;
    std::unique_ptr<TSession> Session;
    std::unique_ptr<TDatabase> Db;
    std::unique_ptr<TTable> Table;

    TFixture()
    {
        TDatabase::SetAliasPath(QStringLiteral("fz"), Dir.filePath(QStringLiteral("fz.db")));
        Session = std::make_unique<TSession>();
        Session->SetSessionName(QStringLiteral("FzSession"));
        Db = std::make_unique<TDatabase>();
        Db->SetAliasName(QStringLiteral("fz"));
        Db->SetDatabaseName(QStringLiteral("fz"));
        Db->SetSessionName(QStringLiteral("FzSession"));
        Db->SetLoginPrompt(false);
        Db->Open();
        Db->Connection().Exec(QStringLiteral(
            "CREATE TABLE Kinds (Qty INTEGER, Name VARCHAR(40), Price FLOAT, Paid BOOLEAN, Born DATE, At TIME, "
            "Stamp TIMESTAMP, Cost BCD(10,2), Code SMALLINT, Notes MEMO)"));
        Db->Connection().Exec(QStringLiteral(
            "INSERT INTO Kinds VALUES (10, 'apple', 1.5, 1, '2026-01-02', '10:30:00', '2026-01-02 10:30:00', 12.34, 5, 'x'),"
            "(NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),"
            "(-3, '', 0.0, 0, '1899-12-30', '00:00:00', '0001-01-01 00:00:00', -0.5, -32768, ''),"
            "(2147483647, 'Zeta one', 1e300, 1, '9999-12-31', '23:59:59', '9999-12-31 23:59:59', 99999999.99, 32767, 'y')"));
        Table = std::make_unique<TTable>();
        Table->SetDatabaseName(QStringLiteral("fz"));
        Table->SetSessionName(QStringLiteral("FzSession"));
        Table->SetTableName(QStringLiteral("Kinds"));
        Table->Open();
    }
};

void Run(TTable* table, const QByteArray& block)
{
    QString error;
    const int handle = AddFilterExpression(table, block, 0, &error);
    if (!handle)
        return;
    for (table->First(); !table->Eof(); table->Next())
        (void)table->Fields(0)->AsString();
    table->DropRecordFilter(handle);
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TFixture fixture;
    if (size == 0)
        return 0;
    const QByteArray input(reinterpret_cast<const char*>(data + 1), int(size - 1));
    try {
        if (data[0] & 1) {
            Run(fixture.Table.get(), input);
        } else {
            const QByteArray block = CompileFilterText(QString::fromUtf8(input), fixture.Table.get());
            if (!block.isEmpty()) {
                QString error;
                // A field named on the right of a computed side is looked up only by the
                // engine; any other refusal means the compiler wrote a bad block.
                if (!TFilterExpression::Build(block, fixture.Table.get(), &error) && !error.startsWith(QLatin1String("Field '")))
                    __builtin_trap();
                Run(fixture.Table.get(), block);
            }
        }
    } catch (const Exception&) {
        // Conversion errors of constants are the expected failures.
    }
    return 0;
}
