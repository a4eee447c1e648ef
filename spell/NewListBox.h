#pragma once
// TNewListBox: the suggestion list of the spelling dialogs, with a change event that every
// click leaving an item selected fires.
#include <QListWidget>
#include <functional>

class TNewListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TNewListBox(QWidget* parent = nullptr);

    std::function<void(QObject* sender)> OnChange;
    // Fires OnChange when it is assigned.
    virtual void Change();
    // The inherited click, then Change when an item is selected.
    virtual void Click();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    int FItemIndex = -1;   // remembered index; never changes
};
