/*
 * Builds a borderless, fixed-size bar on the shared TAbsSpellDialog parts, placing the word edit,
 * the suggestion list with its accent panel and a two-by-three grid of buttons at fixed pixel
 * positions. UpdateTexts takes the captions from the dtWordPro96 look of the current language.
 * ShowAccents trades the list's height against the accent panel. The event filter reacts to the
 * word edit losing focus by reporting whether the edited word is known.
 */
#include "spell/W96SpellDlg.h"

#include "platform/Command.h"
#include "spell/Dictionary.h"
#include "spell/EnterEdit.h"
#include "spell/NewListBox.h"
#include "spell/SpellTexts.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace {
constexpr int kListHeight = 48;   // the list's height beside the accent panel
constexpr int kListX = 204;
constexpr int kListWidth = 184;
constexpr int kButtonX = 402;
constexpr int kButtonWidth = 107;
constexpr int kButtonHeight = 24;

// Draws a sunken vertical separator 2 pixels wide from y 6, 77 pixels tall (89 - 12).
QFrame* Line(QWidget* parent, const char* name, int x) {
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setFrameShape(QFrame::VLine);
    f->setFrameShadow(QFrame::Sunken);
    f->setGeometry(x, 6, 2, 89 - 12);
    return f;
}
}

TW96SpellDlg::TW96SpellDlg(QWidget* parent) : TAbsSpellDialog(parent) {
    setObjectName(QStringLiteral("W96SpellDlg"));
    setWindowTitle(QStringLiteral("Spelling"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(627, 89);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Raised);
    Panel1->setLineWidth(2);
    Panel1->setGeometry(0, 0, 627, 89);

    lblSpellChk = MakeLabel(Panel1, "lblSpellChk");
    lblSpellChk->setGeometry(8, 6, 180, 16);
    Panel2 = new QFrame(Panel1);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFrameShape(QFrame::StyledPanel);
    Panel2->setFrameShadow(QFrame::Sunken);
    Panel2->setGeometry(6, 26, 188, 56);
    lblFound = MakeLabel(Panel1, "lblFound");
    lblFound->setGeometry(12, 30, 176, 16);

    // The word edit is placed only after MakeWordControls.
    MakeWordControls(Panel1);
    edtWord->setGeometry(12, 52, 146, 22);
    SpeedButton1 = new QToolButton(Panel1);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("?"));
    SpeedButton1->setToolTip(QStringLiteral("Suggest"));
    // Takes no focus, so clicking it does not trigger the word edit's focus-out check.
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    SpeedButton1->setGeometry(162, 52, 26, 22);
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { btnSuggestClick(); });

    Shape1 = Line(Panel1, "Shape1", 198);
    lstSuggest->setGeometry(kListX, 6, kListWidth, kListHeight);
    // The accent panel sits 4 pixels under the list's 48-pixel default, at y 58.
    MakeAccentPanel(Panel1, kListX, 6 + kListHeight + 4);
    Shape2 = Line(Panel1, "Shape2", kListX + kListWidth + 6);

    btnReplace = MakeButton(Panel1, "btnReplace", TSpellGlyph::Replace, &TAbsSpellDialog::btnReplaceClick);
    btnReplaceAll = MakeButton(Panel1, "btnReplaceAll", TSpellGlyph::ReplaceAll, &TAbsSpellDialog::btnReplaceAllClick);
    btnAdd = MakeButton(Panel1, "btnAdd", TSpellGlyph::Add, &TAbsSpellDialog::btnAddClick);
    btnSkip = MakeButton(Panel1, "btnSkip", TSpellGlyph::Skip, &TAbsSpellDialog::btnSkipClick);
    btnSkipAll = MakeButton(Panel1, "btnSkipAll", TSpellGlyph::SkipAll, &TAbsSpellDialog::btnSkipAllClick);
    btnClose = MakeButton(Panel1, "btnClose", TSpellGlyph::Close, &TAbsSpellDialog::btnCloseClick);
    // Column 0 holds Replace, Replace All and Add; column 1 holds Skip, Skip All and Close. x is
    // 402 + col * 113 and y is 6 + row * 27, so btnClose lands at (515, 60).
    QPushButton* const order[2][3] = {{btnReplace, btnReplaceAll, btnAdd}, {btnSkip, btnSkipAll, btnClose}};
    for (int col = 0; col < 2; ++col)
        for (int row = 0; row < 3; ++row)
            order[col][row]->setGeometry(kButtonX + col * (kButtonWidth + 6), 6 + row * (kButtonHeight + 3),
                                         kButtonWidth, kButtonHeight);
    // Captions are set once every widget exists; ShowAccents(0) starts with the panel hidden and
    // the list stretched.
    UpdateTexts();
    ShowAccents(0);
}

void TW96SpellDlg::UpdateTexts() {
    TAbsSpellDialog::UpdateTexts();
    const TSpellLookTexts& t = SpellTexts(Language()).Looks[dtWordPro96];
    SetCaption(lblSpellChk, t.lblSpellChk);
    SetCaption(lblFound, t.lblFound);
    SetCaption(btnReplace, t.btnReplace);
    SetCaption(btnReplaceAll, t.btnReplaceAll);
    SetCaption(btnAdd, t.btnAdd);
    SetCaption(btnSkip, t.btnSkip);
    SetCaption(btnSkipAll, t.btnSkipAll);
    SetCaption(btnClose, t.btnClose);
}

void TW96SpellDlg::ShowAccents(TAccentSet accents) {
    // The list goes back to 48 first, so repeated calls start from the same height.
    lstSuggest->resize(lstSuggest->width(), kListHeight);
    pnlIcons->hide();
    if (accents & acSpanish) pnlIcons->show();
    else lstSuggest->resize(lstSuggest->width(), pnlIcons->geometry().bottom() + 1 - lstSuggest->y());
}

void TW96SpellDlg::edtWordExit(QWidget* next) {
    // Moving the focus to a push button leaves the label unchanged, so clicking a button does not
    // re-check the word.
    if (qobject_cast<QPushButton*>(next)) return;
    const TSpellLookTexts& t = SpellTexts(Language()).Looks[dtWordPro96];
    TDictionary* d = TDictionary::Current();
    // With no current dictionary, the word counts as unknown.
    bool known = false;
    RunCommand([&] { known = d && d->IsWord(edtWord->text()); });
    if (known) {
        lblFound->setText(SpellText(t.lblFound));
        // Not while the focus is still moving.
        QMetaObject::invokeMethod(this, [this] { btnReplace->setFocus(); }, Qt::QueuedConnection);
    } else {
        lblFound->setText(SpellText(t.NotFound));
    }
}

bool TW96SpellDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edtWord && event->type() == QEvent::FocusOut) edtWordExit(QApplication::focusWidget());
    // The base filter's result is returned, so this filter never consumes the event itself.
    return TAbsSpellDialog::eventFilter(watched, event);
}
