#pragma once
// TLxSplitter: two panes, upper-left and lower-right, separated by a bar the user drags.
// The bar position is kept in pixels, or as a percentage of the splitter's extent that
// survives resizing, clamped to a minimum and a maximum; OnChanging may refuse a new
// position. While dragging, a patterned drag bar (an overlay widget) follows the mouse and
// the position is set on release, or with RealTimeDrag the panes follow at once.
// The panes are bordered panels; which controls belong to which pane can be read and
// written as name lists ("UpperLeftControls", "LowerRightControls"), resolved on Loaded().
#include "layout/LxPanel.h"
#include "layout/SplitterMath.h"

#include <QPointer>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>

enum TSelectedPane { spUpperLeft, spLowerRight };

class TLxSplitter;

class TLxSplitterPane : public TLxCustomPanel {
    Q_OBJECT
public:
    explicit TLxSplitterPane(TLxSplitter* splitter);
    TLxSplitter* Splitter() const { return FSplitter; }
    void setVisible(bool visible) override;  // re-lays the splitter out

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    friend class TLxSplitter;
    TLxSplitter* FSplitter;
};

// The look and visibility of one pane, forwarded to it.
class TLxPaneData {
public:
    explicit TLxPaneData(TLxSplitterPane* pane) : FPane(pane) {}
    QColor BorderColor() const { return FPane->BorderColor(); }
    void SetBorderColor(const QColor& v) { FPane->SetBorderColor(v); }
    TFrameStyle BorderInner() const { return FPane->BorderInner(); }
    void SetBorderInner(TFrameStyle v) { FPane->SetBorderInner(v); }
    TFrameStyle BorderOuter() const { return FPane->BorderOuter(); }
    void SetBorderOuter(TFrameStyle v) { FPane->SetBorderOuter(v); }
    int BorderWidth() const { return FPane->BorderWidth(); }
    void SetBorderWidth(int v) { FPane->SetBorderWidth(v); }
    QColor Color() const { return FPane->Color(); }
    void SetColor(const QColor& v) { FPane->SetColor(v); }
    bool Visible() const;
    void SetVisible(bool v) { FPane->setVisible(v); }

private:
    TLxSplitterPane* FPane;
};

class TLxSplitter : public TLxCustomPanel {
    Q_OBJECT
public:
    using TNotifyEvent = TLxCustomPanel::TNotifyEvent;

    explicit TLxSplitter(QWidget* parent = nullptr);
    ~TLxSplitter() override;

    TOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TOrientation value);
    int Position() const { return FPosition; }
    void SetPosition(int value);
    int PositionMin() const { return FPositionMin; }
    void SetPositionMin(int value);
    int PositionMax() const { return FPositionMax; }
    void SetPositionMax(int value);
    int Percent() const { return FPercent; }
    void SetPercent(int value);
    int PercentMin() const { return FPercentMin; }
    void SetPercentMin(int value);
    int PercentMax() const { return FPercentMax; }
    void SetPercentMax(int value);
    bool UsePercent() const { return FUsePercent; }
    void SetUsePercent(bool value);
    int SplitterWidth() const { return FSplitterWidth; }
    void SetSplitterWidth(int value);
    TSplitterStyle SplitterStyle() const { return FSplitterStyle; }
    void SetSplitterStyle(TSplitterStyle value);
    bool RealTimeDrag() const { return FRealTimeDrag; }
    void SetRealTimeDrag(bool value) { FRealTimeDrag = value; }
    bool LockBar() const { return FLockBar; }
    void SetLockBar(bool value);
    TSelectedPane SelectedPane() const { return FSelectedPane; }
    void SetSelectedPane(TSelectedPane value) { FSelectedPane = value; }

    TLxPaneData& UpperLeft() { return FUpperLeftData; }
    TLxPaneData& LowerRight() { return FLowerRightData; }
    TLxSplitterPane* UpperLeftPane() const { return FUpperLeft; }
    TLxSplitterPane* LowerRightPane() const { return FLowerRight; }

    TPositionChangingEvent OnChanging;
    TNotifyEvent OnChange;

    // The bar rectangle of the last layout, and its stored form ("BarSize": left, top,
    // right, bottom).
    QRect BarRect() const { return FBarRect; }
    std::array<int, 4> BarSize() const;
    void SetBarSize(const std::array<int, 4>& ltrb);
    // Names of each pane's child controls in child order, and the names to move into the
    // panes on Loaded().
    QStringList UpperLeftControls() const;
    QStringList LowerRightControls() const;
    void SetUpperLeftControls(const QStringList& names);
    void SetLowerRightControls(const QStringList& names);
    void BeginLoading() { FLoading = true; }
    bool IsLoading() const { return FLoading; }
    void Loaded();

    void ShowControl(QWidget* control);
    void LayoutPanes();

    bool Dragging() const { return FDragging; }
    // Where the drag bar is shown, empty when it is not.
    QRect DragBarRect() const;
    // The 8 x 8 drag bar pattern: black where x + y is even (the pixels the bar darkens),
    // transparent elsewhere.
    static QImage DragPattern();

    void Paint(QPainter& canvas) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void BorderChanged() override;
    virtual void Resize();
    virtual bool DoChanging(int newPos);
    virtual void DoChange();

private:
    int Extent() const { return FOrientation == orHorizontal ? width() : height(); }
    int Along(const QPointF& p) const { return int(FOrientation == orHorizontal ? p.x() : p.y()); }
    bool UpperLeftVisible() const;
    bool LowerRightVisible() const;
    int Clamp(int position) const;
    // Sets the position; false when OnChanging refused it.
    bool ApplyPosition(int position, bool force);
    int LimitFromPercent(int percent, int none) const;
    void ShowDragBar(int position);
    void HideDragBar();
    void UpdateCursor(const QPointF& at);
    void MoveNamedControls(const QStringList& names, TLxSplitterPane* pane);

    TLxSplitterPane* FUpperLeft;
    TLxSplitterPane* FLowerRight;
    TLxPaneData FUpperLeftData;
    TLxPaneData FLowerRightData;
    QWidget* FDragBar;

    TOrientation FOrientation = orHorizontal;
    int FPosition = 100;
    int FPositionMin = -1;
    int FPositionMax = -1;
    int FPercent = 50;
    int FPercentMin = 0;
    int FPercentMax = 100;
    bool FUsePercent = false;
    int FSplitterWidth = 4;
    TSplitterStyle FSplitterStyle = ssStandard;
    bool FRealTimeDrag = false;
    bool FLockBar = false;
    TSelectedPane FSelectedPane = spUpperLeft;

    QRect FBarRect;
    bool FDragging = false;
    int FPressPosition = 0;
    int FDragOffset = 0;
    int FLastDragPosition = 0;
    bool FResizing = false;
    bool FReparenting = false;
    bool FLoading = false;
    std::optional<QStringList> FUpperLeftNames, FLowerRightNames;
};
