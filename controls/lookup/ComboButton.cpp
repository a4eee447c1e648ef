/*
 * Paints the lookup combo's arrow button and turns a left press into the combo core's ButtonClick.
 * Painting defers to the combo's PaintButton and falls back to the shared arrow drawing when the
 * combo declines or is absent. The hot and down flags feed ButtonState.
 */
#include "controls/lookup/ComboButton.h"
#include "controls/lookup/DBLookupCombo.h"
#include "data/DrawHelpers.h"
#include "platform/Command.h"

#include <QMouseEvent>
#include <QPainter>

TdaComboButton::TdaComboButton(TdaDBCustomLookupCombo* combo, QWidget* parent) : QAbstractButton(parent), FCombo(combo)
{
    // The button never takes focus, so clicking it leaves the combo's edit focused.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
}

// The width follows the system's vertical scroll bar width, with a minimum of 15 pixels.
QSize TdaComboButton::sizeHint() const { return QSize(std::max(GetSystemMetrics(SM_CXVSCROLL), 15), 17); }

int TdaComboButton::ButtonState() const { return isDown() ? cbsDown : FHot ? cbsHot : cbsUp; }

void TdaComboButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (FCombo && FCombo->PaintButton(p, rect(), ButtonState()))
        return;
    DrawComboArrowButton(p, rect(), ButtonState(), isEnabled(), 0);
}

void TdaComboButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractButton::mousePressEvent(event);
        return;
    }
    // ButtonClick runs inside the press, between setting and clearing the down state, so the arrow
    // shows pressed while the list opens or closes.
    setDown(true);
    update();
    if (FCombo)
        RunCommand([this] { FCombo->Core().ButtonClick(); });
    setDown(false);
    update();
    event->accept();
}

void TdaComboButton::mouseReleaseEvent(QMouseEvent* event)
{
    setDown(false);
    event->accept();
}

void TdaComboButton::enterEvent(QEnterEvent* event)
{
    FHot = true;
    update();
    QAbstractButton::enterEvent(event);
}

void TdaComboButton::leaveEvent(QEvent* event)
{
    FHot = false;
    update();
    QAbstractButton::leaveEvent(event);
}
