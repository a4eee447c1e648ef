#pragma once
// TdaSpeedButton: a light push button that shows one glyph of an image list, optionally with
// its caption under the glyph, framed or flat (a flat button shows an edge only while the
// mouse is over it). It never takes the focus. A click fires OnClick (Click() is the hook
// descendants extend); a double click counts as a second click.
#include "platform/ImageList.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QShortcut;

class TdaSpeedButton : public QWidget {
    Q_OBJECT
public:
    explicit TdaSpeedButton(QWidget* Parent = nullptr);
    ~TdaSpeedButton() override;

    virtual int GetImageIndex() const { return FImageIndex; }
    virtual void SetImageIndex(int Value);
    TImageList* ImageList() const { return FImageList; }
    void SetImageList(TImageList* Value);
    int Margin() const { return FMargin; }
    void SetMargin(int Value);
    int NumGlyphs() const { return FNumGlyphs; }
    void SetNumGlyphs(int Value);
    bool ShowText() const { return FShowText; }
    void SetShowText(bool Value);
    int Spacing() const { return FSpacing; }
    void SetSpacing(int Value);
    bool Flat() const { return FFlat; }
    void SetFlat(bool Value);
    // The caption; an "&" before a letter makes it the button's accelerator (Alt+letter
    // clicks an enabled button).
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& Value);
    // The hint shows as the tool tip while ShowHint is on.
    QString Hint() const { return FHint; }
    virtual void SetHint(const QString& Value);
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool Value);
    // The button's own Enabled property (its parent may still disable it).
    bool Enabled() const { return parentWidget() ? isEnabledTo(parentWidget()) : isEnabled(); }
    void SetEnabled(bool Value) { setEnabled(Value); }
    // The Visible property: shown when the parent shows.
    bool Visible() const { return !isHidden(); }
    void SetVisible(bool Value) { setVisible(Value); }

    bool MouseInside() const { return FMouseInside; }
    // The left button went down on the button and has not been released.
    bool LeftButtonDown() const { return FLeftDown; }
    // Pressed look: the left button is held down on the button and the mouse is inside.
    bool Pressed() const { return FLeftDown && FMouseInside; }
    // The glyph the current state draws (SpeedButtonGlyphIndex of the stored ImageIndex).
    int StateGlyphIndex() const;
    int StoredImageIndex() const { return FImageIndex; }

    // Fires OnClick. Descendants add their action after it.
    virtual void Click();

    std::function<void(TdaSpeedButton* Sender)> OnClick;
    std::function<void(TdaSpeedButton* Sender, Qt::MouseButton Button, QPoint Pos)> OnMouseDown;
    std::function<void(TdaSpeedButton* Sender, Qt::MouseButton Button, QPoint Pos)> OnMouseUp;
    std::function<void(TdaSpeedButton* Sender, QPoint Pos)> OnMouseMove;

    // Whether the button is painted as a window being designed (always false at run time);
    // the flat edge then shows without the mouse.
    static constexpr bool Designing = false;

protected:
    // The platform's handlers; each repaints after the inherited step.
    virtual void MouseEnter();
    virtual void MouseLeave();
    virtual void MouseDown(Qt::MouseButton Button, QPoint Pos);
    // Fires the event and, when the left button is released over the button, the click.
    virtual void MouseUp(Qt::MouseButton Button, QPoint Pos);

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void UpdateShortcut();
    void MouseInsideChanged(bool Inside);

    int FImageIndex = -1;
    QPointer<TImageList> FImageList;
    int FMargin = -1;
    int FNumGlyphs = 1;
    int FSpacing = 4;
    bool FFlat = false;
    bool FShowText = false;
    bool FMouseInside = false;
    bool FLeftDown = false;
    QString FCaption;
    QString FHint;
    bool FShowHint = true;
    QShortcut* FShortcut = nullptr;
};
