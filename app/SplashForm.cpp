/*
 * Builds a frameless splash window with one centred title label on a dark background, shown
 * without taking focus.
 */
#include "app/SplashForm.h"

#include <QLabel>
#include <QVBoxLayout>

TSplashForm::TSplashForm(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("SplashForm"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("<h1>Brevin 2.5</h1><p>Loading your sites...</p>"), this);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    // The type selector matches this class because Q_OBJECT gives it its class name for style
    // sheets.
    setStyleSheet(QStringLiteral("TSplashForm { background: #1f3b5a; } QLabel { color: white; }"));
    resize(360, 180);
}
