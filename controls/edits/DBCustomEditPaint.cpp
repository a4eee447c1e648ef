// The data-aware edit paints its display text itself while it is not being edited and the
// field is not left-aligned (or when it cannot edit text, or its grid has the focus).
#include "controls/edits/DBCustomEdit.h"
#include "controls/edits/HostGrid.h"
#include "controls/grid/WriteText.h"

#include "platform/db/Field.h"
#include "platform/widgets/Drawing.h"
#include "platform/widgets/FontMeasurer.h"
#include "platform/widgets/SystemColors.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

QRect TdaDBCustomEdit::GetEditRect() const
{
    QRect r = EditWidget()->rect();
    if (GetButtonWidth() > 0 && GetShowButton())
        r.setRight(r.right() - GetButtonWidth());
    return r;
}

int TdaDBCustomEdit::GetTextRight() const { return EditWidget()->width() - 1; }

// The text goes through the grid's text writer, over what is already painted: (X, Y) is the
// text's top-left corner, and with WordWrap the text breaks at words.
void TdaDBCustomEdit::PaintText(QPainter& Canvas, const QRect& Rect, int X, int Y, const QString& Text)
{
    const unsigned flags = wtKeepPixels | (WordWrap() ? unsigned(wtWordBreak) : 0u);
    WriteText(Canvas, Rect, X - Rect.left(), flags, taLeftJustify, Text, Y - Rect.top(), Canvas.font(),
              Canvas.pen().color(), Canvas.brush().color());
}

bool TdaDBCustomEdit::PaintsItself() const
{
    const IHostGrid* grid = HostGrid();
    const bool gridFocused = grid && grid->IsDataGrid() && grid->GridFocused();
    return !((FFieldAlignment == taLeftJustify || FFocused) && CanEditText() && !gridFocused);
}

bool TdaDBCustomEdit::PaintSelf(QWidget* widget, QPaintEvent*)
{
    if (!PaintsItself())
        return false;
    IHostGrid* grid = HostGrid();
    const bool gridFocused = grid && grid->GridFocused();
    const QPalette& pal = widget->palette();
    QPainter canvas(widget);
    canvas.setFont(widget->font());

    // The frame as the style draws an edit's, then the edit's colour inside it.
    QStyleOptionFrame frame;
    frame.initFrom(widget);
    frame.lineWidth = HasBorder() ? widget->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, widget) : 0;
    frame.midLineWidth = 0;
    frame.state |= QStyle::State_Sunken;
    widget->style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &canvas, widget);

    // Colours: disabled text in clInactiveCaption; inside a grid the grid's font colour.
    QColor textColor;
    if (!isEnabled() && pal.color(QPalette::Base) != SysColor(TSysColor::clInactiveCaption, pal))
        textColor = SysColor(TSysColor::clInactiveCaption, pal);
    else if (grid && grid->IsDataGrid())
        textColor = grid->GridFontColor();
    else
        textColor = pal.color(QPalette::Text);

    QString text = IsMemoField() ? Field()->AsString() : Text();
    if (!PasswordChar().isNull())
        text = QString(text.size(), PasswordChar());

    const bool highlight = (!CanEditText() && FFocused) || (grid && grid->IsDataGrid() && gridFocused);
    const int border = HasBorder() ? frame.lineWidth : 0;
    QRect rect = GetEditRect().adjusted(border, border, -border, -border);
    if (highlight) {
        canvas.fillRect(rect, SysColor(TSysColor::clHighlight, pal));
        textColor = SysColor(TSysColor::clHighlightText, pal);
    }

    int c;
    if (gridFocused || (grid && grid->IsDataGrid() && FFocused))
        c = HasBorder() ? 3 : 2;
    else
        c = 1;
    const int textWidth = TextWidth(canvas.font(), text);
    int left;
    switch (FFieldAlignment) {
    case taRightJustify:
        left = (GetShowButton() ? GetTextRight() : RectRight(rect)) - textWidth - c - 2;
        break;
    case taCenter:
        left = (rect.left() + RectRight(rect) - textWidth) / 2 - 1;
        break;
    default:
        left = rect.left() + c;
        break;
    }
    // Vertically the text sits where the edit itself puts it while editing: centred.
    const QFontMetrics metrics(canvas.font());
    const int top = rect.top() + (rect.height() - metrics.height()) / 2;
    canvas.setPen(textColor);
    PaintText(canvas, rect, left, top, text);
    if (highlight) {
        QRect focus = GetEditRect().adjusted(1, 1, 0, HasBorder() ? -1 : 0);
        DrawFocusRect(canvas, focus, SysColor(TSysColor::clHighlightText, pal));
    }
    return true;
}
