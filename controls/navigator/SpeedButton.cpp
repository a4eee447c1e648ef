/*
 * Maps Qt widget events onto the speed button's behaviour: press, release, move, enter and leave
 * become the platform's MouseDown, MouseUp, MouseEnter and MouseLeave, each run through
 * RunCommand, and a left release inside an enabled button becomes Click. FLeftDown and
 * FMouseInside are the shared state: Pressed combines them and decides the glyph, the frame and
 * the offset that paintEvent draws through SpeedButtonGeometry. Property setters only store the
 * value and repaint; the caption setter also rebuilds the Alt accelerator.
 */
#include "controls/navigator/SpeedButton.h"

#include "controls/navigator/SpeedButtonLayout.h"
#include "platform/Command.h"
#include "platform/ImageList.h"
#include "platform/widgets/Drawing.h"
#include "platform/widgets/FontMeasurer.h"
#include "platform/widgets/SystemColors.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>

TdaSpeedButton::TdaSpeedButton(QWidget* Parent) : QWidget(Parent)
{
    // The button never takes the focus; mouse tracking delivers move events without a button held,
    // and 25 x 25 is the starting size.
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    resize(25, 25);
}

TdaSpeedButton::~TdaSpeedButton() = default;

void TdaSpeedButton::SetImageIndex(int Value)
{
    // Setting the same value skips the repaint; each setter below follows this pattern.
    if (Value == FImageIndex)
        return;
    FImageIndex = Value;
    update();
}

void TdaSpeedButton::SetImageList(TImageList* Value)
{
    if (Value == FImageList)
        return;
    FImageList = Value;
    update();
}

void TdaSpeedButton::SetMargin(int Value)
{
    if (Value == FMargin)
        return;
    FMargin = Value;
    update();
}

void TdaSpeedButton::SetNumGlyphs(int Value)
{
    if (Value == FNumGlyphs)
        return;
    FNumGlyphs = Value;
    update();
}

void TdaSpeedButton::SetShowText(bool Value)
{
    if (Value == FShowText)
        return;
    FShowText = Value;
    update();
}

void TdaSpeedButton::SetSpacing(int Value)
{
    if (Value == FSpacing)
        return;
    FSpacing = Value;
    update();
}

void TdaSpeedButton::SetFlat(bool Value)
{
    if (Value == FFlat)
        return;
    FFlat = Value;
    update();
}

void TdaSpeedButton::SetCaption(const QString& Value)
{
    if (Value == FCaption)
        return;
    FCaption = Value;
    UpdateShortcut();
    update();
}

void TdaSpeedButton::UpdateShortcut()
{
    const QKeySequence key = QKeySequence::mnemonic(FCaption);
    // A caption without a mnemonic drops the shortcut; a caption with one reuses the existing
    // QShortcut and only changes its key.
    if (key.isEmpty()) {
        delete FShortcut;
        FShortcut = nullptr;
        return;
    }
    if (!FShortcut) {
        FShortcut = new QShortcut(this);
        FShortcut->setContext(Qt::WindowShortcut);
        connect(FShortcut, &QShortcut::activated, this, [this] {
            // Checked when the shortcut fires, so a disabled button ignores its accelerator
            // without the shortcut being removed.
            if (isEnabled())
                RunCommand([this] { Click(); });
        });
    }
    FShortcut->setKey(key);
}

int TdaSpeedButton::StateGlyphIndex() const
{
    return SpeedButtonGlyphIndex(FImageIndex, FNumGlyphs, isEnabled(), Pressed(), FMouseInside);
}

void TdaSpeedButton::SetHint(const QString& Value)
{
    FHint = Value;
    // The hint is kept even while it is not shown, so turning ShowHint on later shows it.
    setToolTip(FShowHint ? FHint : QString());
}

void TdaSpeedButton::SetShowHint(bool Value)
{
    FShowHint = Value;
    setToolTip(FShowHint ? FHint : QString());
}

void TdaSpeedButton::Click()
{
    if (OnClick)
        OnClick(this);
}

void TdaSpeedButton::MouseEnter()
{
    FMouseInside = true;
    update();
}

void TdaSpeedButton::MouseLeave()
{
    FMouseInside = false;
    update();
}

void TdaSpeedButton::MouseDown(Qt::MouseButton Button, QPoint Pos)
{
    if (Button == Qt::LeftButton)
        FLeftDown = true;
    if (OnMouseDown)
        OnMouseDown(this, Button, Pos);
    update();
}

void TdaSpeedButton::MouseUp(Qt::MouseButton Button, QPoint Pos)
{
    // Computed before FLeftDown is cleared and before OnMouseUp runs. Example: pressed at (5,5) on
    // a 25 x 25 button and released at (30,5), which is outside, so there is no click.
    const bool click = Button == Qt::LeftButton && FLeftDown && rect().contains(Pos);
    if (Button == Qt::LeftButton)
        FLeftDown = false;
    if (OnMouseUp)
        OnMouseUp(this, Button, Pos);
    update();
    if (click && isEnabled())
        Click();
}

void TdaSpeedButton::MouseInsideChanged(bool Inside)
{
    // An unchanged state returns early, so the enter and leave handlers fire once per crossing.
    if (Inside == FMouseInside)
        return;
    RunCommand([&] { Inside ? MouseEnter() : MouseLeave(); });
}

void TdaSpeedButton::mousePressEvent(QMouseEvent* event)
{
    if (!isEnabled())
        return;
    // The inside flag is settled before MouseDown, so its repaint already shows the pressed look.
    MouseInsideChanged(rect().contains(event->position().toPoint()));
    RunCommand([&] { MouseDown(event->button(), event->position().toPoint()); });
}

// A double click arrives as a second press: the release after it clicks once more.
void TdaSpeedButton::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void TdaSpeedButton::mouseReleaseEvent(QMouseEvent* event)
{
    // Not filtered by isEnabled, so a button disabled while held still clears FLeftDown; MouseUp
    // itself refuses the click.
    RunCommand([&] { MouseUp(event->button(), event->position().toPoint()); });
}

void TdaSpeedButton::mouseMoveEvent(QMouseEvent* event)
{
    // While the button holds the mouse Qt sends no enter or leave: follow the pointer.
    if (FLeftDown)
        MouseInsideChanged(rect().contains(event->position().toPoint()));
    if (OnMouseMove)
        OnMouseMove(this, event->position().toPoint());
}

void TdaSpeedButton::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    MouseInsideChanged(true);
}

void TdaSpeedButton::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    MouseInsideChanged(false);
}

void TdaSpeedButton::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // An enabled change swaps between the disabled and normal glyph and colour; a font change
    // alters the caption's size.
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::FontChange)
        update();
}

void TdaSpeedButton::paintEvent(QPaintEvent*)
{
    QPainter canvas(this);
    const QPalette pal = palette();
    const bool pressed = Pressed();
    const QRect client = rect();

    if (!FFlat) {
        canvas.fillRect(client, SysColor(TSysColor::clBtnFace, pal));
        DrawEdge(canvas, client, pressed ? edSunken : edRaised, AllSides, pal);
    } else if ((FMouseInside && isEnabled()) || Designing) {
        DrawEdge(canvas, client, pressed ? edSunkenOuter : edRaisedInner, AllSides, pal);
    }

    const int glyphIndex = StateGlyphIndex();
    TSpeedButtonLook look;
    look.Client = client;
    look.Flat = FFlat;
    look.Pressed = pressed;
    look.Margin = FMargin;
    look.Spacing = FSpacing;
    if (FImageList)
        look.ImageSize = QSize(FImageList->Width(), FImageList->Height());
    look.GlyphDrawn = FImageList && glyphIndex != -1;
    look.CaptionShown = !FCaption.isEmpty() && FShowText;
    QString shown = FCaption;
    // The caption is measured without '&' because drawText with TextShowMnemonic hides it; the
    // full caption is drawn so the accelerator is underlined.
    shown.remove(QLatin1Char('&'));
    if (look.CaptionShown)
        look.CaptionSize = QSize(TextWidth(font(), shown), TextHeight(font()));
    const TSpeedButtonGeometry g = SpeedButtonGeometry(look);

    if (look.GlyphDrawn) {
        const QPixmap glyph = FImageList->Get(glyphIndex);
        // A null pixmap from the list is skipped rather than drawn.
        if (!glyph.isNull())
            canvas.drawPixmap(g.Glyph.topLeft(), glyph);
    }
    if (g.ShowCaption) {
        canvas.setFont(font());
        canvas.setPen(isEnabled() ? SysColor(TSysColor::clBtnText, pal) : SysColor(TSysColor::clGrayText, pal));
        canvas.drawText(g.Caption, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, FCaption);
    }
}
