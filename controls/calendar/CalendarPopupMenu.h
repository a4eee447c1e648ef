#pragma once
// TCalendarPopupMenu: the calendar's year and month menus. A popup of its own (a QMenu has no
// column breaks): items in columns, a new column at each item with BarBreak, drawn by the
// style as menu items. Popup runs modally until the menu closes, with IsPopping set all the
// while, so that a click arriving during or right after it does not open the menu again.
//
// A press outside the menu closes it; when that press lands on the widget given with
// SetReplayTarget it is delivered there once the menu is closed (as the platform's menus let
// the click through), so a click on the title that opened the menu closes it and the title
// sees the click.
#include "controls/calendar/CalendarTypes.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

class QEventLoop;

class TCalendarPopupMenu : public QWidget {
    Q_OBJECT
public:
    enum TAlignment { paLeft, paRight };

    explicit TCalendarPopupMenu(QWidget* owner);
    ~TCalendarPopupMenu() override;

    void SetItems(std::vector<TCalendarMenuItem> items);
    const std::vector<TCalendarMenuItem>& Items() const { return FItems; }
    void Clear() { SetItems({}); }
    void SetAlignment(TAlignment a) { FAlignment = a; }
    TAlignment Alignment() const { return FAlignment; }
    // Runs for the chosen item after Popup has returned (RunChoice).
    std::function<void(const TCalendarMenuItem&)> OnClick;
    void SetReplayTarget(QWidget* target) { FReplayTarget = target; }

    // Shows the menu at a global point (its left edge there, or its right edge with
    // paRight) and returns when it closes.
    void Popup(int X, int Y);
    bool IsPopping() const { return FPopping; }
    // Runs OnClick for the item chosen in the last Popup, if any (once).
    void RunChoice();
    // Delivers the press that closed the last Popup to the replay target, if it lies there.
    void ReplayClosingPress();

    // Choosing and closing from code (keys and tests).
    int HighlightedIndex() const { return FHighlighted; }
    void Highlight(int index);
    void Choose(int index);
    QRect ItemRect(int index) const;
    int ColumnCount() const;
    // The column each item lies in (separators included).
    int ColumnOf(int index) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Relayout();
    int ItemAt(const QPoint& p) const;
    bool Selectable(int index) const;
    void Step(int direction);
    void StepColumn(int direction);

    std::vector<TCalendarMenuItem> FItems;
    std::vector<QRect> FRects;
    QSize FSize;
    TAlignment FAlignment = paLeft;
    int FHighlighted = -1;
    int FChosen = -1;
    bool FPopping = false;
    bool FPressInside = false;
    QPointer<QWidget> FReplayTarget;
    bool FHasClosingPress = false;
    QPoint FClosingPress;   // global
    Qt::KeyboardModifiers FClosingModifiers;
    QEventLoop* FLoop = nullptr;   // the loop of a running Popup
};
