/*
 * Keeps and paints the down state of a grouped speed button. Group members are looked up among the
 * parent's direct children, and the base class still fires the click and paints the up state.
 */
#include "controls/richeditor/EditorButton.h"

#include <QPainter>
#include <qdrawutil.h>

TdaEditorButton::TdaEditorButton(QWidget* Parent) : TdaSpeedButton(Parent) {}

void TdaEditorButton::SetDown(bool Value)
{
    if (Value == FDown)
        return;
    FDown = Value;
    // Only a button going down releases the others, and only siblings with the same index; the
    // recursive SetDown(false) returns at once on buttons already up.
    if (FDown && FGroupIndex != 0 && parentWidget()) {
        for (auto* other : parentWidget()->findChildren<TdaEditorButton*>(Qt::FindDirectChildrenOnly))
            if (other != this && other->FGroupIndex == FGroupIndex)
                other->SetDown(false);
    }
    update();
}

void TdaEditorButton::Click()
{
    if (FGroupIndex != 0) {
        if (!FDown)
            SetDown(true);
        else if (FAllowAllUp)
            SetDown(false);
    }
    TdaSpeedButton::Click();
}

void TdaEditorButton::paintEvent(QPaintEvent* event)
{
    // A down button is painted as a sunken panel on the Midlight colour, with its glyph shifted
    // one pixel right and down.
    if (!FDown) {
        TdaSpeedButton::paintEvent(event);
        return;
    }
    QPainter canvas(this);
    const QPalette pal = palette();
    canvas.fillRect(rect(), pal.color(QPalette::Midlight));
    qDrawShadePanel(&canvas, rect(), pal, true, 1);
    if (ImageList()) {
        const QPixmap glyph = ImageList()->Get(StateGlyphIndex());
        if (!glyph.isNull())
            canvas.drawPixmap((width() - glyph.width()) / 2 + 1, (height() - glyph.height()) / 2 + 1, glyph);
    }
}
