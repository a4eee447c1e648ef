#pragma once
// A titled group of radio buttons addressed by item index (-1 = none chosen).
#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent = nullptr);
    int ItemIndex() const;
    // Sets the chosen item without firing Click; -1 clears the choice.
    void SetItemIndex(int index);
    int Count() const;
    // Lays the items out in `columns` columns, filled top to bottom, then left to right.
    void SetColumns(int columns);
    int Columns() const { return FColumns; }
    QRadioButton* Button(int index) const;

signals:
    // The user (or Click()) chose an item.
    void Click();

private:
    QButtonGroup* FGroup;
    int FColumns = 1;
};
