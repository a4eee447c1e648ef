#pragma once
// The about box: program name, build line and a Close button.
#include <QDialog>

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);
    static QString BuildLine();
};
