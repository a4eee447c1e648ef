/*
 * Builds a font dialog that also chooses a colour. It embeds a QFontDialog as a plain child
 * widget, with no buttons of its own and without the native dialog. Below it sit a combo of
 * sixteen named basic colours and one OK/Cancel box that closes the outer dialog. SelectedFont and
 * SelectedColor read the chooser and the combo, so they give the user's choice once the dialog has
 * been run.
 */
#include "platform/FontColorDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

QList<QPair<QString, QColor>> TFontColorDialog::BasicColors()
{
    return {{QStringLiteral("Black"), QColor(0, 0, 0)},       {QStringLiteral("Maroon"), QColor(128, 0, 0)},
            {QStringLiteral("Green"), QColor(0, 128, 0)},     {QStringLiteral("Olive"), QColor(128, 128, 0)},
            {QStringLiteral("Navy"), QColor(0, 0, 128)},      {QStringLiteral("Purple"), QColor(128, 0, 128)},
            {QStringLiteral("Teal"), QColor(0, 128, 128)},    {QStringLiteral("Gray"), QColor(128, 128, 128)},
            {QStringLiteral("Silver"), QColor(192, 192, 192)}, {QStringLiteral("Red"), QColor(255, 0, 0)},
            {QStringLiteral("Lime"), QColor(0, 255, 0)},      {QStringLiteral("Yellow"), QColor(255, 255, 0)},
            {QStringLiteral("Blue"), QColor(0, 0, 255)},      {QStringLiteral("Fuchsia"), QColor(255, 0, 255)},
            {QStringLiteral("Aqua"), QColor(0, 255, 255)},    {QStringLiteral("White"), QColor(255, 255, 255)}};
}

TFontColorDialog::TFontColorDialog(const QFont& font, const QColor& color, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FontDialog"));
    setWindowTitle(QStringLiteral("Font"));
    FontChooser = new QFontDialog(font, this);
    FontChooser->setObjectName(QStringLiteral("FontChooser"));
    // NoButtons leaves OK and Cancel to the outer dialog, and the non-native dialog is needed for
    // it to be embedded as a widget.
    FontChooser->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    // Qt::Widget makes the chooser a child widget laid out inside this dialog rather than a
    // separate window.
    FontChooser->setWindowFlags(Qt::Widget);
    FontChooser->setCurrentFont(font);

    ColorCombo = new QComboBox(this);
    ColorCombo->setObjectName(QStringLiteral("ColorCombo"));
    auto swatch = [](const QColor& c) {
        QPixmap p(16, 12);
        p.fill(c);
        return QIcon(p);
    };
    int current = -1;
    for (const auto& [name, c] : BasicColors()) {
        // rgb() ignores alpha, so a half-transparent red still selects Red. The sixteen colours
        // all differ, so at most one matches.
        if (c.rgb() == color.rgb())
            current = ColorCombo->count();
        ColorCombo->addItem(swatch(c), name, c);
    }
    // A valid colour that is not in the list is added as an extra item named by its hex form, for
    // example "#123456", so it is kept.
    if (current < 0 && color.isValid()) {
        current = ColorCombo->count();
        ColorCombo->addItem(swatch(color), color.name(), color);
    }
    // An invalid colour selects the first item, Black.
    ColorCombo->setCurrentIndex(current < 0 ? 0 : current);

    auto* colorLabel = new QLabel(QStringLiteral("&Color:"), this);
    colorLabel->setBuddy(ColorCombo);
    auto* colorRow = new QHBoxLayout;
    colorRow->addWidget(colorLabel);
    colorRow->addWidget(ColorCombo);
    colorRow->addStretch(1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("FontButtons"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* box = new QVBoxLayout(this);
    box->addWidget(FontChooser);
    box->addLayout(colorRow);
    box->addWidget(buttons);
}

QFont TFontColorDialog::SelectedFont() const { return FontChooser->currentFont(); }

// Reads the QColor stored as each item's data by addItem.
QColor TFontColorDialog::SelectedColor() const { return ColorCombo->currentData().value<QColor>(); }
