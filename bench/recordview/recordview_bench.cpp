// The "Default Tags" record-view dialog against Qt's own means on the same SQLite file, in
// the same run:
// - building: the dialog built and shown over an open query (16 labelled edits in rows, the
//   navigator, OK and Cancel), then closed, against a QWidget with a QFormLayout of 16
//   QLineEdits mapped by QDataWidgetMapper over a selected QSqlTableModel;
// - walking: with the dialog open, its navigator's Next button clicked through 10,000
//   records (the 16 bound edits follow each move) against QDataWidgetMapper::toNext.
#include "bench/support/BenchMain.h"
#include "controls/edits/DBCustomEdit.h"
#include "controls/navigator/DBNavigator.h"
#include "controls/navigator/NavButton.h"
#include "controls/recordview/RecordViewDialog.h"
#include "controls/recordview/RecordViewForm.h"
#include "data/DaDataSource.h"
#include "data/DaQuery.h"
#include "platform/db/Database.h"
#include "platform/db/Session.h"
#include "platform/db/Sqlite.h"

#include <QDataWidgetMapper>
#include <QFormLayout>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlTableModel>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The fastest repetition is the figure: the machine is shared, and load only slows a run.
double Fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

constexpr int kRows = 10000;

// Field, display width, label.
struct TColumn {
    const char* Field;
    int Width;
    const char* Label;
};
constexpr TColumn kColumns[16] = {
    {"Generator", 50, "Generator"}, {"Sbots", 20, "Search bots"},   {"Rating", 30, "Rating"},
    {"Distribution", 30, "Distribution"}, {"Copyright", 50, "Copyright"}, {"Author", 50, "Author"},
    {"Classification", 50, "Site Classification"}, {"Language", 50, "Language"}, {"Replyto", 40, "Replyto"},
    {"refresh", 50, "Refresh"}, {"Expires", 50, "Expires"}, {"RSAC", 255, "RSAC"}, {"SSURF", 255, "SSURF"},
    {"WEBURBIA", 255, "WEBURBIA"}, {"LINK", 255, "LINK Help"}, {"REL", 255, "Link Contents"},
};

QTemporaryDir& Dir()
{
    static QTemporaryDir dir;
    return dir;
}

QString DbFile() { return Dir().filePath(QStringLiteral("recordview.db")); }

QString LastValue(int column) { return QStringLiteral("%1 of row %2").arg(QLatin1String(kColumns[column].Field)).arg(kRows); }

void MakeDatabase()
{
    static bool made = false;
    if (made)
        return;
    made = true;
    TSqliteConnection c;
    c.Open(DbFile());
    QString create = QStringLiteral("CREATE TABLE DefaultTags (Id INTEGER PRIMARY KEY");
    QString values = QStringLiteral("i");
    for (const TColumn& col : kColumns) {
        create += QStringLiteral(", %1 VARCHAR(%2)").arg(QLatin1String(col.Field)).arg(col.Width);
        values += QStringLiteral(", '%1 of row ' || i").arg(QLatin1String(col.Field));
    }
    c.Exec(create + QLatin1Char(')'));
    c.Exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                          "INSERT INTO DefaultTags SELECT %2 FROM n")
               .arg(kRows)
               .arg(values));
}

// The query, its data source and the dialog with the "Default Tags" settings, not modal so
// that it stays open while the benchmark works.
struct TOurs {
    TSession Session;
    TDatabase Db;
    TdaQuery Query;
    TdaDataSource Source;
    QWidget Owner;
    std::unique_ptr<TdaRecordViewDialog> Dialog;

    TOurs()
    {
        MakeDatabase();
        TDatabase::SetAliasPath(QStringLiteral("rvdb"), DbFile());
        Session.SetSessionName(QStringLiteral("RvSession"));
        Db.SetAliasName(QStringLiteral("rvdb"));
        Db.SetDatabaseName(QStringLiteral("rvdb"));
        Db.SetSessionName(QStringLiteral("RvSession"));
        Db.SetLoginPrompt(false);
        Db.Open();
        Query.SetDatabaseName(QStringLiteral("rvdb"));
        Query.SetSessionName(QStringLiteral("RvSession"));
        Query.SetSQLText(QStringLiteral("SELECT * FROM DefaultTags"));
        Query.SetRequestLive(true);
        Query.Open();
        Source.SetDataSet(&Query);
        Dialog = std::make_unique<TdaRecordViewDialog>(&Owner);
        Dialog->Caption = QStringLiteral("Default Tags");
        Dialog->Style = rvsHorizontal;
        Dialog->FormPosition = {100, 75, 500, 400};
        Dialog->Options.Exclude(rvoModalForm);
        for (const TColumn& col : kColumns)
            Dialog->Selected.Add(QStringLiteral("%1\t%2\t%3")
                                     .arg(QLatin1String(col.Field))
                                     .arg(col.Width)
                                     .arg(QLatin1String(col.Label)));
        Dialog->SetDataSource(&Source);
    }
    ~TOurs()
    {
        Close();
        Dialog.reset();
        Source.SetDataSet(nullptr);
    }
    void Close()
    {
        if (Dialog->Form()) {
            Dialog->CloseWithCancel();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    QString Text(int column) const
    {
        auto* edit = dynamic_cast<TdaDBEdit*>(Dialog->Form()->ControlOfField(QLatin1String(kColumns[column].Field)));
        return edit ? edit->Text() : QString();
    }
    TdaNavButton* NextButton() const
    {
        for (TdaNavButton* b : Dialog->Form()->Navigator()->ButtonList())
            if (b->Style() == nbsNext)
                return b;
        return nullptr;
    }
};

// Qt's model and mapper over the same file.
struct TPeer {
    QSqlDatabase Db;
    std::unique_ptr<QSqlTableModel> Model;

    TPeer()
    {
        MakeDatabase();
        Db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("mapper"));
        Db.setDatabaseName(DbFile());
        Db.open();
        Model = std::make_unique<QSqlTableModel>(nullptr, Db);
        Model->setTable(QStringLiteral("DefaultTags"));
        Model->select();
        while (Model->canFetchMore())
            Model->fetchMore();
    }
    ~TPeer()
    {
        Model.reset();
        Db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("mapper"));
    }
};

// A form of 16 labelled line edits mapped to the model's columns.
struct TPeerForm {
    QWidget Window;
    QDataWidgetMapper Mapper;
    QLineEdit* Edits[16];

    explicit TPeerForm(QSqlTableModel& model)
    {
        Window.setWindowTitle(QStringLiteral("Default Tags"));
        Window.setGeometry(100, 75, 500, 400);
        auto* layout = new QFormLayout(&Window);
        Mapper.setModel(&model);
        for (int i = 0; i < 16; ++i) {
            Edits[i] = new QLineEdit(&Window);
            Edits[i]->setMaxLength(kColumns[i].Width);
            layout->addRow(QLatin1String(kColumns[i].Label), Edits[i]);
            Mapper.addMapping(Edits[i], model.fieldIndex(QLatin1String(kColumns[i].Field)));
        }
        Mapper.toFirst();
    }
};

void BM_BuildDefaultTagsDialog(benchmark::State& state)
{
    TOurs ours;
    for (auto _ : state) {
        ours.Dialog->Execute();
        QCoreApplication::processEvents();
        ours.Close();
    }
    ours.Dialog->Execute();
    if (ours.Dialog->Form()->CreatedControls().size() != 16 || ours.Text(0) != QStringLiteral("Generator of row 1"))
        state.SkipWithError("the dialog did not show the record");
}
BENCHMARK(BM_BuildDefaultTagsDialog)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

void BM_BuildMapperForm(benchmark::State& state)
{
    TPeer peer;
    QString first;
    for (auto _ : state) {
        TPeerForm form(*peer.Model);
        form.Window.show();
        QCoreApplication::processEvents();
        first = form.Edits[0]->text();
    }
    if (first != QStringLiteral("Generator of row 1"))
        state.SkipWithError("the mapper did not show the record");
}
BENCHMARK(BM_BuildMapperForm)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

void BM_WalkDefaultTagsDialog(benchmark::State& state)
{
    TOurs ours;
    ours.Dialog->Execute();
    QCoreApplication::processEvents();
    TdaNavButton* next = ours.NextButton();
    if (!next) {
        state.SkipWithError("no Next button");
        return;
    }
    int rows = 0;
    for (auto _ : state) {
        ours.Query.First();
        rows = 1;
        while (!ours.Query.Eof()) {
            next->Click();
            if (!ours.Query.Eof())
                ++rows;
        }
    }
    bool followed = rows == kRows;
    for (int c = 0; c < 16; ++c)
        followed = followed && ours.Text(c) == LastValue(c);
    if (!followed)
        state.SkipWithError("the edits did not follow the walk");
}
BENCHMARK(BM_WalkDefaultTagsDialog)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

void BM_WalkMapperForm(benchmark::State& state)
{
    TPeer peer;
    TPeerForm form(*peer.Model);
    form.Window.show();
    QCoreApplication::processEvents();
    int rows = 0;
    for (auto _ : state) {
        form.Mapper.toFirst();
        rows = 1;
        while (form.Mapper.currentIndex() < peer.Model->rowCount() - 1) {
            form.Mapper.toNext();
            ++rows;
        }
    }
    bool followed = rows == kRows;
    for (int c = 0; c < 16; ++c)
        followed = followed && form.Edits[c]->text() == LastValue(c);
    if (!followed)
        state.SkipWithError("the mapper did not follow the walk");
}
BENCHMARK(BM_WalkMapperForm)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

} // namespace

BREVIN_BENCHMARK_MAIN();
