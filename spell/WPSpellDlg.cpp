/*
 * Lays out a fixed 412 x 224 dialog with labels in a column at x 8, the controls at x 94 and the
 * buttons at x 298. The accent panel and the suggestion list share one spot: ShowAccents pushes
 * the list and its label down by the panel's height when Spanish accents are shown. A click on the
 * list, or the focus entering it through the event filter installed here, calls lstSuggestChange.
 * SetBadWord writes the unknown word into lblNotFound.
 */
#include "spell/WPSpellDlg.h"

#include "spell/EnterEdit.h"
#include "spell/NewListBox.h"
#include "spell/SpellTexts.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {
constexpr int kListHeight = 161;    // the list's height without the accent panel
constexpr int kLabelX = 8;
constexpr int kControlX = 94;
constexpr int kControlWidth = 196;
constexpr int kButtonX = 298;
constexpr int kButtonWidth = 106;
}

TWPSpellDlg::TWPSpellDlg(QWidget* parent) : TAbsSpellDialog(parent) {
    setObjectName(QStringLiteral("WPSpellDlg"));
    setWindowTitle(QStringLiteral("Spell Checker"));
    setFixedSize(412, 224);

    lblFound = MakeLabel(this, "lblFound");
    lblFound->setGeometry(kLabelX, 10, kControlX - kLabelX - 4, 16);
    lblNotFound = MakeLabel(this, "lblNotFound");
    lblNotFound->setGeometry(kControlX, 10, kControlWidth, 16);
    // Plain text, so a word holding '<' or '&' is shown as typed rather than as rich text.
    lblNotFound->setTextFormat(Qt::PlainText);

    MakeWordControls(this);
    edtWord->setGeometry(kControlX, 34, kControlWidth, 22);
    lblReplace = MakeLabel(this, "lblReplace", edtWord);
    lblReplace->setGeometry(kLabelX, 37, kControlX - kLabelX - 4, 16);

    MakeAccentPanel(this, kControlX, 60);
    // The list starts one pixel below the panel's top; ShowAccents recomputes the same offset from
    // pnlIcons->y() + 1.
    lstSuggest->setGeometry(kControlX, 61, kControlWidth, kListHeight);
    lblSuggestions = MakeLabel(this, "lblSuggestions", lstSuggest);
    lblSuggestions->setGeometry(kLabelX, 63, kControlX - kLabelX - 4, 16);
    lstSuggest->installEventFilter(this);
    connect(lstSuggest, &QListWidget::itemClicked, this, [this] { lstSuggestClick(); });

    btnReplace = MakeButton(this, "btnReplace", TSpellGlyph::Replace, &TAbsSpellDialog::btnReplaceClick);
    btnSkip = MakeButton(this, "btnSkip", TSpellGlyph::Skip, &TAbsSpellDialog::btnSkipClick);
    btnSkipAll = MakeButton(this, "btnSkipAll", TSpellGlyph::SkipAll, &TAbsSpellDialog::btnSkipAllClick);
    btnSuggest = MakeButton(this, "btnSuggest", TSpellGlyph::Suggest, &TAbsSpellDialog::btnSuggestClick);
    btnAdd = MakeButton(this, "btnAdd", TSpellGlyph::Add, &TAbsSpellDialog::btnAddClick);
    btnClose = MakeButton(this, "btnClose", TSpellGlyph::Close, &TAbsSpellDialog::btnCloseClick);
    int y = 8;
    // Five buttons 26 pixels high, at 30-pixel steps: y 8, 38, 68, 98 and 128.
    for (QPushButton* b : {btnReplace, btnSkip, btnSkipAll, btnSuggest, btnAdd}) {
        b->setGeometry(kButtonX, y, kButtonWidth, 26);
        y += 30;
    }
    // Close is pinned 8 pixels above the bottom edge: 224 - 8 - 26 = 190.
    btnClose->setGeometry(kButtonX, 224 - 8 - 26, kButtonWidth, 26);
    UpdateTexts();
    ShowAccents(0);
}

void TWPSpellDlg::SetBadWord(const QString& text) { lblNotFound->setText(text); }

void TWPSpellDlg::UpdateTexts() {
    TAbsSpellDialog::UpdateTexts();
    const TSpellLookTexts& t = SpellTexts(Language()).Looks[dtWordPerfect];
    SetCaption(lblFound, t.lblFound);
    SetCaption(lblNotFound, t.NotFound);
    SetCaption(lblReplace, t.lblReplace);
    SetCaption(lblSuggestions, t.lblSuggestions);
    SetCaption(btnReplace, t.btnReplace);
    SetCaption(btnAdd, t.btnAdd);
    SetCaption(btnSkip, t.btnSkip);
    SetCaption(btnSkipAll, t.btnSkipAll);
    SetCaption(btnSuggest, t.btnSuggest);
    SetCaption(btnClose, t.btnClose);
}

void TWPSpellDlg::ShowAccents(TAccentSet accents) {
    // The list is restored to full height first, so calling this again does not keep shrinking it.
    const int top = pnlIcons->y() + 1;
    lstSuggest->setGeometry(lstSuggest->x(), top, lstSuggest->width(), kListHeight);
    lblSuggestions->move(lblSuggestions->x(), top + 2);
    pnlIcons->hide();
    if (accents & acSpanish) {
        const int h = pnlIcons->height();
        pnlIcons->show();
        // With accents, the list moves down by the panel's height h and loses h of height, so its
        // bottom stays put; the label keeps its 2-pixel offset.
        lstSuggest->setGeometry(lstSuggest->x(), top + h, lstSuggest->width(), kListHeight - h);
        lblSuggestions->move(lblSuggestions->x(), top + 2 + h);
    }
}

void TWPSpellDlg::lstSuggestClick() { lstSuggestChange(); }

void TWPSpellDlg::lstSuggestEnter() { lstSuggestChange(); }

bool TWPSpellDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lstSuggest && event->type() == QEvent::FocusIn) lstSuggestEnter();
    // The base filter's result is returned, so focus events still reach the list.
    return TAbsSpellDialog::eventFilter(watched, event);
}
