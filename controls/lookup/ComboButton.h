#pragma once
// TdaComboButton: the lookup combo's arrow button. A press asks the combo to drop its list
// down (or to close it taking the chosen row); the arrow is painted by the combo's
// PaintButton, which draws the shared drop-down arrow.
#include <QAbstractButton>

class TdaDBCustomLookupCombo;

class TdaComboButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit TdaComboButton(TdaDBCustomLookupCombo* combo, QWidget* parent);
    QSize sizeHint() const override;
    // 0 up, 1 hot, 2 down (the drawing helpers' button states).
    int ButtonState() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    TdaDBCustomLookupCombo* FCombo;
    bool FHot = false;
};
