#pragma once
// TLxCustomPanel / TLxPanel: a panel with a configurable black frame, outer border, border
// width and inner border, and a caption aligned horizontally and vertically. Child widgets
// are kept inside frame, borders and border width: the contents margins follow
// AdjustBorderRect, so a Qt layout set on the panel respects them.
#include "layout/Borders.h"
#include "layout/PanelGeometry.h"

#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>

class TLxCustomPanel : public QWidget {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(QObject* Sender)>;

    explicit TLxCustomPanel(QWidget* parent = nullptr);

    TFrameStyle BorderOuter() const { return FSpec.BorderOuter; }
    void SetBorderOuter(TFrameStyle value);
    TFrameStyle BorderInner() const { return FSpec.BorderInner; }
    void SetBorderInner(TFrameStyle value);
    TSides BorderSides() const { return FSpec.BorderSides; }
    void SetBorderSides(TSides value);
    TSides FrameSides() const { return FSpec.FrameSides; }
    void SetFrameSides(TSides value);
    int BorderWidth() const { return FSpec.BorderWidth; }
    void SetBorderWidth(int value);
    int BevelWidth() const { return FSpec.BevelWidth; }
    void SetBevelWidth(int value);
    const TBorderSpec& BorderSpec() const { return FSpec; }

    // Colours; unset ones follow the palette (clBtnFace, clBtnHighlight, clBtnShadow).
    QColor BorderColor() const;
    void SetBorderColor(const QColor& value);
    QColor BorderHighlight() const;
    void SetBorderHighlight(const QColor& value);
    QColor BorderShadow() const;
    void SetBorderShadow(const QColor& value);
    QColor Color() const;
    void SetColor(const QColor& value);

    // Horizontal caption alignment: Qt::AlignLeft, Qt::AlignRight or Qt::AlignHCenter.
    Qt::Alignment Alignment() const { return FAlignment; }
    void SetAlignment(Qt::Alignment value);
    TAlignmentVertical AlignmentVertical() const { return FAlignmentVertical; }
    void SetAlignmentVertical(TAlignmentVertical value);
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& value);

    virtual void AdjustBorderRect(QRect& rect, bool withBorderWidth) const;
    // The area children are laid out in: inside frame, borders and border width.
    QRect GetClientRect() const;

    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

    // Paints the panel onto any painter whose origin is the panel's top-left corner.
    virtual void Paint(QPainter& canvas);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    virtual void DoMouseEnter();
    virtual void DoMouseLeave();

    // A border setting changed: children move inside the new client rectangle, repaint.
    virtual void BorderChanged();

private:
    void Realign();

    TBorderSpec FSpec;
    QColor FBorderColor, FBorderHighlight, FBorderShadow, FColor;
    Qt::Alignment FAlignment = Qt::AlignHCenter;
    TAlignmentVertical FAlignmentVertical = avCenter;
    QString FCaption;
};

class TLxPanel : public TLxCustomPanel {
    Q_OBJECT
public:
    using TLxCustomPanel::TLxCustomPanel;
};
