#pragma once
// The OK, Cancel and Help buttons of the library's dialogs, in the look GlobalIntl sets
// (glyph buttons or plain ones, captions, font style).
#include <QPushButton>

enum : int { dbkOK = 1, dbkCancel = 2, dbkHelp = 3 };

struct TDialogButtonSize {
    int Width = 0;
    int Height = 0;
};

// 77 x 24 at 96 pixels per inch, 27 high with a glyph; scaled by integer division.
TDialogButtonSize DialogButtonSize(bool Glyph, int PixelsPerInch);

// A button owned by and placed on Form, still hidden. OK and Cancel end a QDialog form with
// the modal result mrOk / mrCancel (kept in the button's "ModalResult" property); Cancel is
// also the form's Escape key. Help has no modal result. Raises Exception for another Kind.
QPushButton* CreateDialogButton(QWidget* Form, int Kind);
