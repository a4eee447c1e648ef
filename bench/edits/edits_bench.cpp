// The masked data-aware edit against Qt's own means, in the same run:
// - typing: 10,000 characters of bulletin dates into an edit with the picture
//   "#[#]/#[#]/##[##]" (auto-fill on) against a QLineEdit with a QRegularExpressionValidator
//   of the same shape; the figure is the time per key;
// - refreshing: an edit bound to a field while a 10,000-row query is walked record by record
//   against QDataWidgetMapper with a QLineEdit over QSqlTableModel on the same SQLite file.
#include "bench/support/BenchMain.h"
#include "controls/edits/DBCustomEdit.h"
#include "data/DaDataSource.h"
#include "data/DaQuery.h"
#include "platform/db/Database.h"
#include "platform/db/Session.h"
#include "platform/db/Sqlite.h"

#include <QDataWidgetMapper>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSqlDatabase>
#include <QSqlTableModel>
#include <QTemporaryDir>
#include <algorithm>
#include <vector>

namespace {

// The fastest repetition is the figure: the machine is shared, and load only slows a run.
double Fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

// Number of characters typed per timed run; with the eight keys of the masked run, 1,250 whole
// dates make exactly this many.
constexpr int kChars = 10000;
// Must equal the row count generated in MakeDatabase, since both walk checks compare their counted
// rows and the last row's text against it.
constexpr int kRows = 10000;

// Sends one key press and its release straight to the widget, so the key is fully handled before
// the call returns.
void Press(QWidget* w, QChar c)
{
    // Only '/' and the digits map to keys: a digit becomes Key_0 plus its value, so '5' gives
    // Qt::Key_0 + 5, which is Qt::Key_5. Any other character would yield an unrelated key code.
    const int key = c == QLatin1Char('/') ? Qt::Key_Slash : Qt::Key_0 + (c.unicode() - '0');
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &release);
}

// Types dates until kChars characters went in; `clear` empties the edit after each date.
template <class Clear>
void TypeDates(QWidget* target, const QString& keys, Clear clear)
{
    // The count is checked only between dates, so every date goes in whole and the callback always
    // runs after a complete date.
    int typed = 0;
    while (typed < kChars) {
        for (QChar c : keys) {
            Press(target, c);
            ++typed;
        }
        // Clearing after each date keeps the edit short, so every key costs the same and the total
        // text never grows.
        clear();
    }
}

void BM_TypeMaskedEdit(benchmark::State& state)
{
    // The edit lives outside the timed loop; only the key handling and the clears are measured.
    TdaDBEdit edit;
    edit.Loaded();
    // The bracketed digits are optional places in the picture, so a one-digit day or month is
    // accepted.
    edit.PictureObject()->SetPictureMask(QStringLiteral("#[#]/#[#]/##[##]"));
    // Holds the text of the last date typed, taken just before the clear, and checked once timing
    // is over.
    QString last;
    // The picture puts in the "/" after the month itself.
    for (auto _ : state)
        TypeDates(edit.EditWidget(), QStringLiteral("125/2026"), [&] {
            // Read before SetText empties the edit; reading afterwards would always give an empty
            // string and fail the check.
            last = edit.Text();
            edit.SetText(QString());
        });
    // If the picture did not add the month's slash, the run is marked as failed instead of
    // reporting a time for wrong behaviour.
    if (last != QLatin1String("12/5/2026"))
        state.SkipWithError("the picture did not fill the date");
    // kIsRate divides the value by the elapsed seconds and kInvert turns that into seconds per
    // key. For example, 3 iterations of 10,000 keys in 0.6 s give a rate of 50,000 keys per
    // second, reported as 20 µs per key.
    state.counters["per_key"] = benchmark::Counter(double(kChars) * state.iterations(),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// The extra "min" statistic is computed over repetitions, so it appears only when the benchmark is
// run with more than one repetition.
BENCHMARK(BM_TypeMaskedEdit)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

// The same typing through Qt's own edit, where the slashes are typed by hand, nine keys per date.
void BM_TypeLineEditWithValidator(benchmark::State& state)
{
    QLineEdit edit;
    // The validator matches the whole text; a partly typed date is a partial match and is left as
    // intermediate rather than refused, so each single key is let in.
    QRegularExpressionValidator validator(QRegularExpression(QStringLiteral("\\d\\d?/\\d\\d?/\\d\\d(\\d\\d)?")));
    edit.setValidator(&validator);
    // As in the masked run, this holds the text of the last full date before the edit is cleared.
    QString last;
    for (auto _ : state)
        TypeDates(&edit, QStringLiteral("12/5/2026"), [&] {
            last = edit.text();
            edit.setText(QString());
        });
    if (last != QLatin1String("12/5/2026"))
        state.SkipWithError("the validator refused the date");
    state.counters["per_key"] = benchmark::Counter(double(kChars) * state.iterations(),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TypeLineEditWithValidator)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

// ---- walking a query with a bound edit ----

QTemporaryDir& Dir()
{
    // A function-local static, so the folder is created on first use, shared by both walk
    // benchmarks and removed at program exit.
    static QTemporaryDir dir;
    return dir;
}

// Both the library's connection and Qt's SQLite driver open this same file.
QString DbFile() { return Dir().filePath(QStringLiteral("edits.db")); }

void MakeDatabase()
{
    // The table is built once per process, by whichever walk benchmark runs first; a second build
    // would fail on CREATE TABLE.
    static bool made = false;
    if (made)
        return;
    made = true;
    TSqliteConnection c;
    c.Open(DbFile());
    c.Exec(QStringLiteral("CREATE TABLE TagSettings (Id INTEGER PRIMARY KEY, Generator VARCHAR(50), BullText VARCHAR(255))"));
    // The recursive CTE yields i from 1 to kRows, and each row gets Id i and texts ending in i.
    // Row 3, for example, gets 'Bulletin text number 3', so the last row's text ends in the kRows
    // value, which the walk checks expect.
    c.Exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                          "INSERT INTO TagSettings SELECT i, 'Generator ' || i, 'Bulletin text number ' || i FROM n")
               .arg(kRows));
}

void BM_WalkBoundEdit(benchmark::State& state)
{
    MakeDatabase();
    // The alias must be registered before the database below opens under that name; the query then
    // reaches the file through the same alias and session name.
    TDatabase::SetAliasPath(QStringLiteral("editsdb"), DbFile());
    TSession session;
    session.SetSessionName(QStringLiteral("EditsSession"));
    TDatabase db;
    db.SetAliasName(QStringLiteral("editsdb"));
    db.SetDatabaseName(QStringLiteral("editsdb"));
    db.SetSessionName(QStringLiteral("EditsSession"));
    // With the prompt off, Open needs no user input in a benchmark.
    db.SetLoginPrompt(false);
    db.Open();
    TdaQuery query;
    query.SetDatabaseName(QStringLiteral("editsdb"));
    query.SetSessionName(QStringLiteral("EditsSession"));
    query.SetSQLText(QStringLiteral("SELECT * FROM TagSettings"));
    query.SetRequestLive(true);
    query.Open();
    TdaDataSource source;
    source.SetDataSet(&query);
    TdaDBEdit edit;
    edit.SetDataSource(&source);
    edit.SetDataField(QStringLiteral("BullText"));
    // Loaded is called after the data source and field are set, so the binding is in place before
    // the walk starts.
    edit.Loaded();
    int rows = 0;
    for (auto _ : state) {
        rows = 0;
        // Each move to another record is timed together with the bound edit's refresh; the loop
        // ends when Next passes the last record.
        for (query.First(); !query.Eof(); query.Next())
            ++rows;
    }
    // After the walk the edit must still show the last row's text; otherwise the edit did not
    // follow the cursor and the figure is discarded.
    if (rows != kRows || edit.Text() != QStringLiteral("Bulletin text number %1").arg(kRows))
        state.SkipWithError("the edit did not follow the walk");
}
BENCHMARK(BM_WalkBoundEdit)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

void BM_WalkDataWidgetMapper(benchmark::State& state)
{
    MakeDatabase();
    {
        // A named connection leaves Qt's default connection alone; the enclosing block ends before
        // removeDatabase so that no QSqlDatabase, model or query still uses it.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("mapper"));
        db.setDatabaseName(DbFile());
        db.open();
        QSqlTableModel model(nullptr, db);
        model.setTable(QStringLiteral("TagSettings"));
        model.select();
        // The model loads rows in batches, so this loop fetches all of them before timing;
        // rowCount then reports every row and no fetching happens inside the walk.
        while (model.canFetchMore())
            model.fetchMore();
        QLineEdit edit;
        QDataWidgetMapper mapper;
        mapper.setModel(&model);
        // The mapper puts the BullText column of its current row into the line edit on every move.
        mapper.addMapping(&edit, model.fieldIndex(QStringLiteral("BullText")));
        int rows = 0;
        for (auto _ : state) {
            mapper.toFirst();
            // The row reached by toFirst counts as one, so stopping at index rowCount - 1 leaves
            // rows equal to kRows.
            rows = 1;
            while (mapper.currentIndex() < model.rowCount() - 1) {
                mapper.toNext();
                ++rows;
            }
        }
        if (rows != kRows || edit.text() != QStringLiteral("Bulletin text number %1").arg(kRows))
            state.SkipWithError("the mapper did not follow the walk");
    }
    // Called only after the block has destroyed every object using the connection.
    QSqlDatabase::removeDatabase(QStringLiteral("mapper"));
}
BENCHMARK(BM_WalkDataWidgetMapper)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

} // namespace

BREVIN_BENCHMARK_MAIN();
