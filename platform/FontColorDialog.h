#pragma once
// The font dialog behind Services().FontDialog: Qt's font chooser (every installed font,
// style, size) with a colour row under it, since the font of rich text carries a colour.
#include <QColor>
#include <QDialog>
#include <QFont>

class QComboBox;
class QFontDialog;

class TFontColorDialog : public QDialog {
    Q_OBJECT
public:
    TFontColorDialog(const QFont& font, const QColor& color, QWidget* parent = nullptr);

    QFont SelectedFont() const;
    QColor SelectedColor() const;
    // The colours offered by name (the sixteen basic colours); a colour that is not among
    // them is added as its own entry.
    static QList<QPair<QString, QColor>> BasicColors();

    QFontDialog* FontChooser = nullptr;   // objectName "FontChooser"
    QComboBox* ColorCombo = nullptr;      // "ColorCombo"
};
