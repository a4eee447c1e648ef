#pragma once
// TLxSpacer: an empty gap between toolbar buttons (8 x 29 by default) that may show a groove
// across its middle, horizontal when it is wider than high and vertical otherwise.
#include <QWidget>

class TLxSpacer : public QWidget {
    Q_OBJECT
public:
    explicit TLxSpacer(QWidget* parent = nullptr);

    bool Grooved() const { return FGrooved; }
    void SetGrooved(bool value);

    void Paint(QPainter& canvas);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool FGrooved = false;
};
