/*
 * Builds the OK, Cancel and Help buttons of dialogs. CreateDialogButton checks the kind, sizes the
 * button for the form's vertical DPI and, when GlobalIntl asks for glyph buttons, adds the style's
 * icon and the dialog font style. It then sets the caption and modal result, and wires the click
 * to end a QDialog. The icons are read through DialogButtonIcon, which keeps each one on the style
 * object once decoded.
 */
#include "data/DialogButton.h"

#include "data/Intl.h"
#include "platform/Exception.h"
#include "platform/Services.h"

#include <QDialog>
#include <QIcon>
#include <QVariant>
#include <QShortcut>
#include <QStyle>

namespace {
// The style's standard icon of a dialog button kind. Reading one decodes its pictures from
// files each time, so each style keeps the ones it gave as properties of its own (they go
// with the style).
QIcon DialogButtonIcon(QStyle* Style, int Kind, const QWidget* Button)
{
    static const QStyle::StandardPixmap icons[] = {QStyle::SP_DialogOkButton, QStyle::SP_DialogCancelButton,
                                                   QStyle::SP_DialogHelpButton};
    static const char* const names[] = {"brevinDialogIconOK", "brevinDialogIconCancel", "brevinDialogIconHelp"};
    // Kind is 1..3 here, because CreateDialogButton checks the range first, so Kind - 1 indexes
    // both tables in step.
    const char* name = names[Kind - 1];
    const QVariant kept = Style->property(name);
    // A property that was never set gives an invalid QVariant, which cannot convert, so the first
    // call for each style and kind falls through and stores the icon.
    if (kept.canConvert<QIcon>())
        return kept.value<QIcon>();
    const QIcon icon = Style->standardIcon(icons[Kind - 1], nullptr, Button);
    Style->setProperty(name, QVariant::fromValue(icon));
    return icon;
}
}

TDialogButtonSize DialogButtonSize(bool Glyph, int PixelsPerInch)
{
    // At 144 pixels per inch: width 77 * 144 / 96 = 115, height 24 * 144 / 96 = 36, or 27 * 144 /
    // 96 = 40 with a glyph, with the fractions truncated.
    return {77 * PixelsPerInch / 96, (Glyph ? 27 : 24) * PixelsPerInch / 96};
}

QPushButton* CreateDialogButton(QWidget* Form, int Kind)
{
    if (Kind < dbkOK || Kind > dbkHelp)
        throw Exception(QStringLiteral("Unknown dialog button kind %1").arg(Kind));
    const TdaIntl* intl = GlobalIntl();
    const bool glyph = intl->OKCancelBitmapped;

    auto* button = new QPushButton(Form);
    button->setVisible(false);
    // Without a form, or with a non-positive DPI, the sizes fall back to the 96-pixel base.
    const int ppi = Form ? Form->logicalDpiY() : 96;
    const TDialogButtonSize size = DialogButtonSize(glyph, ppi > 0 ? ppi : 96);
    button->resize(size.Width, size.Height);
    button->setMinimumSize(size.Width, size.Height);

    if (glyph) {
        button->setIcon(DialogButtonIcon(button->style(), Kind, button));
        QFont font = button->font();
        font.setBold(intl->DialogFontStyle & fsBold);
        font.setItalic(intl->DialogFontStyle & fsItalic);
        font.setUnderline(intl->DialogFontStyle & fsUnderline);
        font.setStrikeOut(intl->DialogFontStyle & fsStrikeOut);
        button->setFont(font);
    }

    int modalResult = mrNone;
    switch (Kind) {
    case dbkOK:
        button->setText(intl->BtnOKCaption);
        modalResult = mrOk;
        break;
    case dbkCancel:
        button->setText(intl->BtnCancelCaption);
        modalResult = mrCancel;
        // Escape on the form works like a click on this button.
        QObject::connect(new QShortcut(QKeySequence(Qt::Key_Escape), button), &QShortcut::activated, button,
                         &QPushButton::click);
        break;
    default:
        button->setText(QStringLiteral("Help"));
        break;
    }
    button->setProperty("ModalResult", modalResult);
    // Only OK and Cancel on a QDialog end the dialog; on any other form the click only leaves the
    // result in the property.
    if (modalResult != mrNone)
        if (auto* dialog = qobject_cast<QDialog*>(Form))
            QObject::connect(button, &QPushButton::clicked, dialog, [dialog, modalResult] { dialog->done(modalResult); });
    return button;
}
