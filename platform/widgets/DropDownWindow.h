#pragma once
// One drop-down window for every drop-down (combo lists, the lookup combo's grid, the
// picker's calendar): a Qt::Popup frame shown without activation next to its owner.
//
// - Placement is a pure function (DropDownPosition) against the work area of the owner's
//   screen: below the owner, above it when there is no room below, right-aligned with the
//   owner when it would leave the right edge. Controls with their own placement rules
//   compute a position themselves with DropDownArea() and call ShowAt().
// - A mouse press outside the window (including one on the owner or its button) closes it
//   and is delivered to the owner as a TCancelModeEvent carrying this window as sender and
//   the press's global position; the press is not replayed to the widget under the mouse.
// - Keys typed while the window is down reach the owner (its KeyDown / KeyPress), as if the
//   focus had stayed in the owner's edit; the owner passes keys on to the window's content
//   with SendKey.
// - Hidden() is emitted whenever the window closes, by any route.
#include <QEvent>
#include <QFrame>
#include <QPointer>

class QKeyEvent;

// Sent to the owner when a mouse press lands outside its open drop-down.
class TCancelModeEvent : public QEvent {
public:
    static QEvent::Type EventType();
    TCancelModeEvent(QObject* sender, const QPoint& globalPos) : QEvent(EventType()), Sender(sender), GlobalPos(globalPos) {}
    QObject* Sender;
    QPoint GlobalPos;
};

enum class TDropDownAlign { Left, Right };

// Top-left corner of a drop-down of `size` for an owner at `owner` (global coordinates) in
// the work area `area`. Below: y = owner bottom + 1 - overlap; when the bottom would pass
// the area's bottom and there is room above, y = owner top - height. Left alignment starts
// at the owner's left edge; right alignment (and a left-aligned one that would pass the
// area's right edge) puts the right edge on the owner's right edge. Finally kept inside
// the area's left edge.
QPoint DropDownPosition(const QRect& owner, const QSize& size, const QRect& area,
                        TDropDownAlign align = TDropDownAlign::Left, int overlap = 0);
// The work area of the screen that shows `owner` (the primary screen's when none).
QRect DropDownArea(const QWidget* owner);

class TDropDownWindow : public QFrame {
    Q_OBJECT
public:
    // The window belongs to `owner`'s top-level window; `owner` gets the keys and the
    // cancel-mode events.
    explicit TDropDownWindow(QWidget* owner);
    ~TDropDownWindow() override;

    QWidget* Owner() const { return FOwner; }
    // Where forwarded keys go (default: the owner's focus proxy, or the owner).
    void SetKeyTarget(QWidget* target) { FKeyTarget = target; }
    QWidget* KeyTarget() const;

    // Shows the window at a global position without activating it.
    void ShowAt(const QPoint& globalPos);
    // Shows it next to the owner with DropDownPosition.
    void DropDownBy(TDropDownAlign align = TDropDownAlign::Left, int overlap = 0);
    void CloseUp();
    bool IsDropped() const { return isVisible(); }

    // Delivers a key to a widget inside the window (the owner's forwarding); answers whether
    // it was accepted.
    bool SendKey(QWidget* target, QKeyEvent& event);

signals:
    void Hidden();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Watch(QObject* object);
    bool ForwardKey(QKeyEvent* event);

    QPointer<QWidget> FOwner;
    QPointer<QWidget> FKeyTarget;
    bool FSending = false;
};
