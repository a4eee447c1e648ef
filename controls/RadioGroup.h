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
    QRadioButton* Button(int index) const;

signals:
    // The user (or Click()) chose an item.
    void Click();

private:
    QButtonGroup* FGroup;
};
