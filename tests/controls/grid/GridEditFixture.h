#pragma once
// A data grid on a shown, active form over a live query of three tags (Tag is the key, 25
// characters; Value 55; Code 10 with the picture "##-##" used in the grid; Qty a number),
// measured with fixed figures, with scripted services. Keys go to whatever has the focus,
// as typing does.
#include "controls/grid/DaInplaceEdit.h"
#include "controls/grid/DBGrid.h"
#include "data/DaDataSource.h"
#include "data/DaQuery.h"
#include "platform/widgets/FontMeasurer.h"
#include "tests/platform/db/DbFixture.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/WidgetEvents.h"

#include <QApplication>

class GridEditTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        Exec(QStringLiteral("CREATE TABLE Tags (Tag VARCHAR(25) PRIMARY KEY, Value VARCHAR(55), Code VARCHAR(10), "
                            "Qty INTEGER)"));
        Exec(QStringLiteral("INSERT INTO Tags VALUES ('author', 'Ann', '12-34', 1), ('owner', 'Bob', NULL, 2), "
                            "('team', 'Web', NULL, 3)"));
        Q = std::make_unique<TdaQuery>();
        Q->SetDatabaseName(QStringLiteral("testdb"));
        Q->SetSessionName(QStringLiteral("TestSession"));
        Q->SetSQLText(QStringLiteral("SELECT * FROM Tags"));
        Q->SetRequestLive(true);
        Q->PictureMasks().Add(QStringLiteral("Code\t##-##\tT\tT"));
        Src.SetDataSet(Q.get());
        Grid = Form.Add(new TdaDBGrid);
        Grid->setMinimumSize(600, 120);
        Grid->SetDataSource(&Src);
        Form.Show();
        Q->Open();
        QApplication::processEvents();
        widgettest::FocusTo(Grid);
    }
    void TearDown() override
    {
        Form.form.hide();
        delete Grid;
        Grid = nullptr;
        Q.reset();
        DbTest::TearDown();
    }
    // A key to the focus widget (the grid or its editor).
    void Press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = QString())
    {
        widgettest::KeyToFocus(key, mods, text);
        QApplication::processEvents();
    }
    void Type(const QString& text) { widgettest::Type(Grid, text); }
    // The current data column (0 = Tag).
    int Column() const { return Grid->Col() - Grid->IndicatorOffset(); }
    TdaInplaceEdit* Editor() const { return Grid->InplaceEdit(); }
    bool EditorOpen() const { return Editor() && Editor()->isVisible(); }
    // The rows as SQLite holds them, "Tag|Value|Code|Qty" in rowid order.
    QStringList Stored()
    {
        QStringList rows;
        auto q = Query(QStringLiteral("SELECT Tag, Value, Code, Qty FROM Tags ORDER BY rowid"));
        q->Open();
        for (; !q->Eof(); q->Next())
            rows << QStringList{q->Fields(0)->AsString(), q->Fields(1)->AsString(), q->Fields(2)->AsString(),
                                q->Fields(3)->AsString()}
                        .join(QLatin1Char('|'));
        return rows;
    }
    const QStringList Original{"author|Ann|12-34|1", "owner|Bob||2", "team|Web||3"};

    TScriptedScope Scripted;
    TFixedFontMeasurer Measure{7, 13};
    TFontMeasurerScope MeasureScope{Measure};
    widgettest::TForm Form;
    TdaDataSource Src;
    std::unique_ptr<TdaQuery> Q;
    TdaDBGrid* Grid = nullptr;
};
