// TdaDBCustomDateTimePicker: layout and painting, and its drop-down button.
#include "controls/datetime/DBDateTimePicker.h"
#include "controls/edits/HostGrid.h"
#include "data/DrawHelpers.h"
#include "platform/db/Field.h"
#include "platform/widgets/Drawing.h"
#include "platform/widgets/SystemMetrics.h"

#include <QPainter>
#include <QStyleOption>

namespace {
int FrameWidth(const QWidget* w, TBorderStyle border)
{
    // Two pixels for a single border, none otherwise.
    return border == bsSingle ? 2 : 0;
}
}

TdaDateComboButton::TdaDateComboButton(TdaDBCustomDateTimePicker* Picker, QWidget* Parent)
    : QAbstractButton(Parent), FPicker(Picker)
{
    // The button never takes focus, so clicking it leaves focus with the picker.
    setFocusPolicy(Qt::NoFocus);
}

// As wide as a vertical scroll bar but at least 15 pixels, 17 high.
QSize TdaDateComboButton::sizeHint() const { return QSize(qMax(GetSystemMetrics(SM_CXVSCROLL), 15), 17); }

void TdaDateComboButton::paintEvent(QPaintEvent*)
{
    // The library's drop-down arrow button: raised, or flat and pushed while held down.
    QPainter p(this);
    DrawComboArrowButton(p, rect(), isDown() ? cbsDown : cbsUp, FPicker->isEnabled(), 0);
}

void TdaDBCustomDateTimePicker::PositionButton()
{
    const int frame = FrameWidth(this, FBorderStyle);
    const int bw = qMax(GetSystemMetrics(SM_CXVSCROLL), 15);
    // The panel sits at the right edge inside the frame and spans the inner height. For example,
    // 120 wide, 24 high, single border, bar width 17: x = 120 − 2 − 17 = 101, y = 2, height 20.
    FButtonPanel->setGeometry(width() - frame - bw, frame, bw, qMax(0, height() - 2 * frame));
    FButton->setGeometry(0, 0, bw, FButtonPanel->height());
    // Hidden when ShowButton is off or the model is a time kind, which never drops down.
    FButtonPanel->setVisible(FShowButton && !FModel.IsTimeKind());
}

int TdaDBCustomDateTimePicker::GetButtonWidth() const { return FButtonPanel ? FButtonPanel->width() : 0; }

int TdaDBCustomDateTimePicker::GetTextRight() const
{
    // One pixel left of a visible button panel; otherwise the inner right edge of the frame.
    return FButtonPanel && !FButtonPanel->isHidden() ? FButtonPanel->x() - 1 : width() - FrameWidth(this, FBorderStyle);
}

int TdaDBCustomDateTimePicker::TextLeft() const
{
    const int frame = FrameWidth(this, FBorderStyle);
    // The margin is 1 with a border and 2 without, plus 1 inside a grid.
    int margin = FBorderStyle == bsSingle ? 1 : 2;
    if (HostGrid())
        margin += 1;
    TField* f = Field();
    // Alignment follows the bound field; unbound text is left-justified.
    const TAlignment align = f ? f->Alignment() : taLeftJustify;
    const int textWidth = QFontMetrics(font()).horizontalAdvance(FModel.Text());
    // Worked example: text right edge 100, text width 60, single border, no grid. Right-justified
    // gives 100 − 60 − 1 = 39. Centred gives (2 + 100 − 60) / 2 = 21. Left-justified gives 2 + 1 =
    // 3.
    if (align == taRightJustify)
        return GetTextRight() - textWidth - margin;
    if (align == taCenter)
        return (frame + GetTextRight() - textWidth) / 2;
    return frame + margin;
}

QSize TdaDBCustomDateTimePicker::sizeHint() const
{
    const QFontMetrics fm(font());
    const int frame = FrameWidth(this, FBorderStyle);
    // The width fits a long sample date-time string plus both frames, 6 pixels of padding and the
    // button; the height is at least 21.
    return QSize(fm.horizontalAdvance(QStringLiteral("00/00/0000 00:00:00 AM")) + 2 * frame + 6
                     + qMax(GetSystemMetrics(SM_CXVSCROLL), 15),
                 qMax(fm.height() + 2 * frame + 4, 21));
}

QSize TdaDBCustomDateTimePicker::minimumSizeHint() const
{
    // The narrowest useful width is the button plus 20 pixels.
    return QSize(qMax(GetSystemMetrics(SM_CXVSCROLL), 15) + 20, sizeHint().height());
}

void TdaDBCustomDateTimePicker::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    PaintTo(p);
}

void TdaDBCustomDateTimePicker::PaintTo(QPainter& p)
{
    const int frame = FrameWidth(this, FBorderStyle);
    const QPalette& pal = palette();
    p.fillRect(rect(), pal.color(QPalette::Base));
    if (FBorderStyle == bsSingle)
        DrawEdge(p, rect(), edSunken, AllSides, pal);   // the edit's well
    // The text is clipped to the area left of the button, so long text never draws over it.
    const QRect textArea(frame, frame, qMax(0, GetTextRight() - frame), height() - 2 * frame);
    p.save();
    p.setClipRect(textArea);
    p.setFont(font());
    const QFontMetrics fm(font());
    const QString& text = FModel.Text();
    const int x = TextLeft();
    // The baseline centres one line of the font vertically.
    const int baseline = (height() - fm.height()) / 2 + fm.ascent();
    const QColor textColor = isEnabled() ? pal.color(QPalette::Text) : pal.color(QPalette::Disabled, QPalette::Text);
    p.setPen(textColor);
    p.drawText(x, baseline, text);
    // The selected element is redrawn over the plain text in highlight colours, and only while the
    // control has focus.
    if (hasFocus() && FModel.SelLength() > 0) {
        const int sx = x + fm.horizontalAdvance(text.left(FModel.SelStart()));
        const QString sel = text.mid(FModel.SelStart(), FModel.SelLength());
        const QRect selRect(sx, (height() - fm.height()) / 2, fm.horizontalAdvance(sel), fm.height());
        p.fillRect(selRect, pal.color(QPalette::Highlight));
        p.setPen(pal.color(QPalette::HighlightedText));
        p.drawText(sx, baseline, sel);
    }
    if (hasFocus() && FModel.CaretShown()) {
        // The caret is a vertical line at the selection start, one font height tall.
        const int cx = x + fm.horizontalAdvance(text.left(FModel.SelStart()));
        p.setPen(textColor);
        p.drawLine(cx, (height() - fm.height()) / 2, cx, (height() + fm.height()) / 2 - 1);
    }
    p.restore();
}
