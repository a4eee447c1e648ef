#pragma once
// Where a window stood (left, top, width, height), remembered between showings; all 0 means
// never stored.
class QWidget;

struct TdaFormPosition {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;

    bool IsStored() const { return Width > 0 && Height > 0; }
    void StoreFrom(const QWidget& Window);
    // Moves and sizes Window to the stored place; nothing when none is stored.
    void ApplyTo(QWidget& Window) const;
};
