/*
 * Builds the fixed-size "Spelling" dialog by absolute geometry from the column constants below.
 * The constructor creates and places the controls, partly through base-class helpers, then sets
 * the captions with UpdateTexts and lays out the list with ShowAccents(0). UpdateTexts takes the
 * captions of the dtMSWord look in the dialog's language. ShowAccents places the suggestion list
 * either at the accent panel's top or below the shown panel.
 */
#include "spell/MSSpellDlg.h"

#include "spell/EnterEdit.h"
#include "spell/NewListBox.h"
#include "spell/SpellTexts.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// The list is shorter by the panel's height when the accent panel is shown.
constexpr int kListHeight = 137;    // the list's height without the accent panel
constexpr int kLabelX = 8;
constexpr int kControlX = 112;
constexpr int kControlWidth = 262;
constexpr int kButtonX = 386;
constexpr int kButtonWidth = 118;
constexpr int kButtonHeight = 25;
}

TMSSpellDlg::TMSSpellDlg(QWidget* parent) : TAbsSpellDialog(parent) {
    setObjectName(QStringLiteral("MSSpellDlg"));
    setWindowTitle(QStringLiteral("Spelling"));
    setFixedSize(512, 242);

    edtCurWord = new QLineEdit(this);
    edtCurWord->setObjectName(QStringLiteral("edtCurWord"));
    edtCurWord->setReadOnly(true);
    // Read-only and without focus, so Tab passes over the unknown word.
    edtCurWord->setFocusPolicy(Qt::NoFocus);
    edtCurWord->setGeometry(kControlX, 8, kControlWidth, 22);
    lblFound = MakeLabel(this, "lblFound");
    // Labels span from kLabelX to 4 pixels short of the control column: 112 - 8 - 4 = 100 pixels.
    lblFound->setGeometry(kLabelX, 11, kControlX - kLabelX - 4, 16);

    MakeWordControls(this);
    // edtWord is placed only after MakeWordControls has run.
    edtWord->setGeometry(kControlX, 36, kControlWidth, 22);
    lblReplace = MakeLabel(this, "lblReplace", edtWord);
    lblReplace->setGeometry(kLabelX, 39, kControlX - kLabelX - 4, 16);

    MakeAccentPanel(this, kControlX, 64);
    lstSuggest->setGeometry(kControlX, 65, kControlWidth, kListHeight);
    lblSuggestions = MakeLabel(this, "lblSuggestions", lstSuggest);
    lblSuggestions->setGeometry(kLabelX, 67, kControlX - kLabelX - 4, 16);

    btnSkip = MakeButton(this, "btnSkip", TSpellGlyph::Skip, &TAbsSpellDialog::btnSkipClick);
    btnSkipAll = MakeButton(this, "btnSkipAll", TSpellGlyph::SkipAll, &TAbsSpellDialog::btnSkipAllClick);
    btnReplace = MakeButton(this, "btnReplace", TSpellGlyph::Replace, &TAbsSpellDialog::btnReplaceClick);
    btnReplaceAll = MakeButton(this, "btnReplaceAll", TSpellGlyph::ReplaceAll, &TAbsSpellDialog::btnReplaceAllClick);
    btnAdd = MakeButton(this, "btnAdd", TSpellGlyph::Add, &TAbsSpellDialog::btnAddClick);
    btnSuggest = MakeButton(this, "btnSuggest", TSpellGlyph::Suggest, &TAbsSpellDialog::btnSuggestClick);
    btnClose = MakeButton(this, "btnClose", TSpellGlyph::Close, &TAbsSpellDialog::btnCloseClick);
    int y = 8;
    // The buttons stack with 3-pixel gaps, at y = 8, 36, 64 and so on; the seventh sits at 8 + 6 *
    // 28 = 176.
    for (QPushButton* b : {btnSkip, btnSkipAll, btnReplace, btnReplaceAll, btnAdd, btnSuggest, btnClose}) {
        b->setGeometry(kButtonX, y, kButtonWidth, kButtonHeight);
        y += kButtonHeight + 3;
    }
    // Buttons of the other program's dialog this look follows; they have no action here.
    btnAutoCorrect = MakeButton(this, "btnAutoCorrect", TSpellGlyph::AutoCorrect, nullptr);
    btnOptions = MakeButton(this, "btnOptions", TSpellGlyph::Options, nullptr);
    btnUndo = MakeButton(this, "btnUndo", TSpellGlyph::Undo, nullptr);
    btnHelp = MakeButton(this, "btnHelp", TSpellGlyph::Help, nullptr);
    int x = kLabelX;
    // Four buttons and three 6-pixel gaps share the width from 8 to 504: (504 - 8 - 18) / 4 = 119
    // after truncation, so the last button ends at 502.
    const int bottomWidth = (kButtonX + kButtonWidth - kLabelX - 3 * 6) / 4;
    for (QPushButton* b : {btnAutoCorrect, btnOptions, btnUndo, btnHelp}) {
        // 242 - 8 - 25 = 209, which puts the bottom row 8 pixels above the dialog's lower edge.
        b->setGeometry(x, 242 - 8 - kButtonHeight, bottomWidth, kButtonHeight);
        x += bottomWidth + 6;
    }
    UpdateTexts();
    // No accent set, so the panel starts hidden and the list is laid out without it.
    ShowAccents(0);
}

void TMSSpellDlg::SetBadWord(const QString& text) { edtCurWord->setText(text); }

void TMSSpellDlg::UpdateTexts() {
    TAbsSpellDialog::UpdateTexts();
    const TSpellLookTexts& t = SpellTexts(Language()).Looks[dtMSWord];
    SetCaption(lblFound, t.lblFound);
    // The "not found" text appears as the tooltip of the unknown word.
    edtCurWord->setToolTip(SpellText(t.NotFound));
    SetCaption(lblReplace, t.lblReplace);
    SetCaption(lblSuggestions, t.lblSuggestions);
    SetCaption(btnReplace, t.btnReplace);
    SetCaption(btnReplaceAll, t.btnReplaceAll);
    SetCaption(btnAdd, t.btnAdd);
    SetCaption(btnSkip, t.btnSkip);
    SetCaption(btnSkipAll, t.btnSkipAll);
    SetCaption(btnSuggest, t.btnSuggest);
    SetCaption(btnClose, t.btnClose);
    SetCaption(btnAutoCorrect, t.btnAutoCorrect);
    SetCaption(btnOptions, t.btnOptions);
    SetCaption(btnUndo, t.btnUndo);
    SetCaption(btnHelp, t.btnHelp);
}

void TMSSpellDlg::ShowAccents(TAccentSet accents) {
    const int top = pnlIcons->y() + 1;
    // The layout is first reset to the hidden-panel form, so repeated calls never add the panel's
    // height twice.
    lstSuggest->setGeometry(lstSuggest->x(), top, lstSuggest->width(), kListHeight);
    lblSuggestions->move(lblSuggestions->x(), top + 2);
    pnlIcons->hide();
    // Only the acSpanish bit shows the panel. The list then moves down by the panel's height and
    // shrinks by the same amount, so its bottom stays put: with a 20-pixel panel its height
    // becomes 117.
    if (accents & acSpanish) {
        const int h = pnlIcons->height();
        pnlIcons->show();
        lstSuggest->setGeometry(lstSuggest->x(), top + h, lstSuggest->width(), kListHeight - h);
        lblSuggestions->move(lblSuggestions->x(), top + 2 + h);
    }
}
