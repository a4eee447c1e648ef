#pragma once
// TdaColumn: what the data grid keeps per data column (the field it shows and the text of
// its footer cell); TdaIButton: the optional button in the grid's top-left corner.
#include <QPointer>
#include <QString>
#include <QToolButton>

class TdaCustomDBGrid;

class TdaColumn {
public:
    TdaColumn(TdaCustomDBGrid* grid, const QString& fieldName, bool isDefault = false)
        : FGrid(grid), FFieldName(fieldName), FDefault(isDefault) {}
    TdaCustomDBGrid* Grid() const { return FGrid; }
    QString FieldName() const { return FFieldName; }
    QString FooterValue() const { return FFooterValue; }
    // A real column repaints the footer band when its text changes; the default column
    // (answered for names that have no column) keeps nothing.
    void SetFooterValue(const QString& value);
    // The column's `Selected` line says "T" (never for the default column).
    bool ReadOnly() const;

private:
    TdaCustomDBGrid* FGrid;
    QString FFieldName;
    QString FFooterValue;
    bool FDefault;
};

class TdaIButton : public QToolButton {
    Q_OBJECT
public:
    explicit TdaIButton(TdaCustomDBGrid* grid);
    ~TdaIButton() override;
    TdaCustomDBGrid* Grid() const { return FGrid; }
    // The button keeps to the grid's corner: left and top never above 0.
    void SetBounds(int left, int top, int width, int height);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPointer<TdaCustomDBGrid> FGrid;
};
