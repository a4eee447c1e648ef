/*
 * Copies a window's geometry into the stored fields and back, restoring only once a positive size
 * has been stored.
 */
#include "data/FormPosition.h"

#include <QWidget>

void TdaFormPosition::StoreFrom(const QWidget& Window)
{
    const QRect r = Window.geometry();
    Left = r.left();
    Top = r.top();
    Width = r.width();
    Height = r.height();
}

void TdaFormPosition::ApplyTo(QWidget& Window) const
{
    if (IsStored())
        Window.setGeometry(Left, Top, Width, Height);
}
