#pragma once
// TdaDBLookupList: a data grid over a lookup table that highlights the record whose key the
// list holds and, when the user picks a row, takes that row's key (written into the list's
// own field when bound). TdaPopupGrid is the same grid as the lookup combo's drop-down: it
// never takes the focus, draws as focused, and works for its combo (the combo's field, the
// combo's edit text). The values live in a TdaLookupListCore; this class is the grid that
// shows them and turns the mouse and keys into picks.
//
// Names: the grid's own DataSource is always the lookup source, so the list's bound field
// is set with SetListDataSource / SetListDataField, and the list's options (column lines,
// row lines, titles) with SetLookupOptions.
#include "controls/grid/CustomDBGrid.h"
#include "controls/lookup/LookupListCore.h"
#include "platform/Timers.h"

#include <memory>

class TdaDBCustomLookupCombo;

class TdaDBLookupList : public TdaCustomDBGrid, protected ILookupRows {
    Q_OBJECT
public:
    explicit TdaDBLookupList(QWidget* parent = nullptr);
    ~TdaDBLookupList() override;

    TdaLookupListCore& Values() { return FValues; }
    TDataSet* LookupTable() const { return FValues.LookupTable(); }
    void SetLookupTable(TDataSet* table) { FValues.SetLookupTable(table); }
    QString LookupField() const { return FValues.LookupField(); }
    void SetLookupField(const QString& text) { FValues.SetLookupField(text); }
    TdaDBLookupListOptions LookupOptions() const { return FValues.Options(); }
    void SetLookupOptions(TdaDBLookupListOptions options);
    void SetLookupUseTFields(bool on);
    TDataSource* ListDataSource() const { return FValues.DataSource(); }
    void SetListDataSource(TDataSource* source) { FValues.SetDataSource(source); }
    QString ListDataField() const { return FValues.FieldLink().FieldName(); }
    void SetListDataField(const QString& name) { FValues.FieldLink().SetFieldName(name); }
    bool ListReadOnly() const { return FValues.FieldLink().ReadOnly(); }
    void SetListReadOnly(bool on) { FValues.FieldLink().SetReadOnly(on); }
    QString KeyValue() const { return FValues.KeyValue; }
    QString DisplayValue() const { return FValues.DisplayText; }

    // One tick of the 60 ms auto-scroll while the mouse selects beyond the rows.
    void AutoScrollTick();
    ITimer& AutoScrollTimer() { return *FScrollTimer; }

    // The grid engine's keys: a navigation key moves the highlighted row (when the list
    // lets it) and chooses the row it lands on; Esc drops the field's pending change.
    void KeyDown(int& Key, TShiftState Shift) override;
    void KeyPress(QChar& Key) override;

protected:
    // The grid engine's hooks.
    void LinkActive(bool active) override;
    void DataChanged() override;
    void Scroll(int distance) override;
    bool HighlightCell(int dataCol, int dataRow, TGridDrawState state) override;
    void BuildColumns() override;
    void LayoutColumns() override;
    void Paint() override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    // ILookupRows
    TDataLink* RowLink() override;
    bool RowsCreated() const override;
    bool RowsVisible() const override;
    void InvalidateRows() override;
    void RebuildColumns() override;

    // The popup grid's own steps around a press and a release.
    virtual void BeforeMouseDown() {}
    virtual void AfterLeftRelease() {}
    // Draws the selected row as focused.
    virtual bool DrawsFocused() const { return hasFocus(); }
    // The data row under a viewport point; -1 for the title row or outside the rows.
    int DataRowAt(const QPoint& pos) const;
    void SelectRowAt(const QPoint& pos);
    // Lays the last column out again (after a resize or the grid's layout).
    void StretchLastColumn();

    TdaLookupListCore FValues;
    std::unique_ptr<ITimer> FScrollTimer;
    QPoint FLastMousePos;
};

class TdaPopupGrid : public TdaDBLookupList {
    Q_OBJECT
public:
    explicit TdaPopupGrid(TdaDBCustomLookupCombo* combo, QWidget* parent = nullptr);
    ~TdaPopupGrid() override;
    TdaDBCustomLookupCombo* Combo() const { return FCombo; }

protected:
    bool RowsCreated() const override;
    bool RowsVisible() const override;
    void BeforeMouseDown() override;
    void AfterLeftRelease() override;
    bool DrawsFocused() const override { return true; }
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    TdaDBCustomLookupCombo* FCombo;
};
