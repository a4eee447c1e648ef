// The lookup combo's painting: the arrow button, the combo itself while its text is not
// editable (a drop-down list shows its value, highlighted when focused), and the combo as
// an image in a grid cell.
#include "controls/lookup/DBLookupCombo.h"
#include "controls/edits/HostGrid.h"
#include "data/DrawHelpers.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/widgets/Drawing.h"
#include "platform/widgets/SystemColors.h"

#include <QPainter>
#include <QStyleOptionFrame>

// Uses flag 0 (the live button, not a copy); returning true tells the button to skip its own
// painting.
bool TdaDBCustomLookupCombo::PaintButton(QPainter& Canvas, const QRect& Rect, int ButtonState)
{
    DrawComboArrowButton(Canvas, Rect, ButtonState, isEnabled(), 0);
    return true;
}

QPixmap TdaDBCustomLookupCombo::GetButtonGlyph() const
{
    // The glyph is always drawn enabled and in the up state, at the live button's size, on a
    // transparent background.
    QPixmap glyph(FButton->size());
    glyph.fill(Qt::transparent);
    QPainter p(&glyph);
    DrawComboArrowButton(p, glyph.rect(), cbsUp, true, 0);
    return glyph;
}

void TdaDBCustomLookupCombo::PaintText(QPainter& Canvas, const QRect& Rect, const QString& Text, bool Copy)
{
    // The pen colour is chosen in order: palette text, then the host grid's font colour, then gray
    // text when disabled, unless the base colour is gray text already.
    const QPalette pal = palette();
    QColor fontColor = pal.color(QPalette::Text);
    if (IHostGrid* grid = HostGrid())
        fontColor = grid->GridFontColor();
    if (!isEnabled() && pal.color(QPalette::Base) != SysColor(TSysColor::clGrayText, pal))
        fontColor = SysColor(TSysColor::clGrayText, pal);
    // A copy is never highlighted; a live combo is only when focused and either a drop-down list
    // or sitting in a host grid.
    const bool highlight = !Copy && EditFocused() && (Style() == csDropDownList || HostGrid());
    // Example: outside a grid the inset is 1, so Rect left 0 and width 100 with 50 pixels of text
    // gives a text box at x 2, width min(52, 98) = 52.
    const int inset = HostGrid() ? (HasBorder() ? 3 : 2) : 1;
    const QFontMetrics fm(font());
    const int textWidth = fm.horizontalAdvance(Text);
    const QRect textRect(Rect.left() + inset + 1, Rect.top() + (Rect.height() - fm.height()) / 2,
                         std::min(textWidth + 2, Rect.width() - inset - 1), fm.height());
    // Empty text gets no fill, but the focus rectangle below is still drawn when highlighted.
    if (highlight && !Text.isEmpty()) {
        Canvas.fillRect(textRect.adjusted(-1, 0, 1, 0), SysColor(TSysColor::clHighlight, pal));
        fontColor = SysColor(TSysColor::clHighlightText, pal);
    }
    Canvas.setPen(fontColor);
    Canvas.setFont(font());
    Canvas.drawText(textRect.adjusted(1, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, Text);
    if (highlight)
        DrawFocusRect(Canvas, textRect.adjusted(-1, 0, 1, 0), SysColor(TSysColor::clHighlight, pal));
}

bool TdaDBCustomLookupCombo::PaintSelf(QWidget* widget, QPaintEvent*)
{
    // Returning false lets the platform edit paint itself whenever the text can be typed into.
    if (FCore->IsTextEditable())
        return false;
    QPainter p(widget);
    QStyleOptionFrame frame;
    frame.initFrom(widget);
    frame.rect = widget->rect();
    // Without a border the line width is 0, so the text area below is the whole widget.
    frame.lineWidth = HasBorder() ? widget->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, widget) : 0;
    frame.state |= QStyle::State_Sunken;
    if (HasBorder())
        widget->style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &p, widget);
    else
        p.fillRect(widget->rect(), palette().color(QPalette::Base));
    QRect inside = widget->rect().adjusted(frame.lineWidth, frame.lineWidth, -frame.lineWidth, -frame.lineWidth);
    // The text stops 2 pixels left of the button panel.
    if (ShowButton())
        inside.setRight(FButtonPanel->geometry().left() - 2);
    PaintText(p, inside, Text(), false);
    return true;
}

// The text starts as the edit text and is replaced by the field's display text when bound; a
// failed or null lookup leaves it empty.
void TdaDBCustomLookupCombo::PaintCopy(QPainter& Canvas, const QRect& Rect)
{
    // The field's display text, looked up through the display field when it is not the key.
    QString text = Text();
    if (TField* field = Field()) {
        text = field->DisplayText();
        const TdaLookupListCore& list = FGrid->Values();
        TDataSet* table = LookupTable();
        if (list.DisplayField() && list.KeyField() && list.DisplayField() != list.KeyField() && !field->IsNull() && table
            && table->Active()) {
            const QVariant shown = table->Lookup(list.KeyField()->FieldName(), field->AsString(),
                                                 list.DisplayField()->FieldName());
            text = shown.isValid() && !shown.isNull() ? shown.toString() : QString();
        }
    }
    // Save and restore keep the pen and font set by PaintText from reaching the caller's painter.
    Canvas.save();
    Canvas.fillRect(Rect, palette().color(QPalette::Base));
    // The frame is only drawn outside a host grid.
    if (HasBorder() && !HostGrid())
        DrawSides(Canvas, Rect, SysColor(TSysColor::clWindowFrame), SysColor(TSysColor::clWindowFrame),
                  TSides{sdLeft, sdTop, sdRight, sdBottom});
    QRect inside = Rect;
    if (ShowButton()) {
        const int w = FButton->width();
        // The button is drawn at the right edge with the live button's width and the full cell
        // height; the text area ends one pixel left of it.
        const QRect button(Rect.right() - w + 1, Rect.top(), w, Rect.height());
        DrawComboArrowButton(Canvas, button, cbsUp, isEnabled(), csPaintCopy);
        inside.setRight(button.left() - 1);
    }
    PaintText(Canvas, inside, text, true);
    Canvas.restore();
}
