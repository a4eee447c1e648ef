/*
 * Serves as the common base of the spelling dialog's looks, and connects its buttons to a waiting
 * check through one integer action code. Each button handler calls SetActionCode, which stores the
 * code and emits ActionChanged. A hide caused by the program emits Hidden, so either signal can
 * end a local wait. The word edit and the suggestion list are tied together: Suggest and
 * QuickSuggest fill the list from the current dictionary, and picking an item copies it into the
 * edit. MakeWordControls installs the event filter that drives completion while typing and the
 * double-click Replace.
 */
#include "spell/SpellDialog.h"

#include "platform/Command.h"
#include "platform/Services.h"
#include "spell/Dictionary.h"
#include "spell/EnterEdit.h"
#include "spell/NewListBox.h"
#include "spell/SpellTexts.h"
#include "spell/WordChars.h"

#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace {
// The accent buttons: name and caption.
struct TAccentButton { const char* name; const char16_t* caption; };
// Each entry becomes one tool button in MakeAccentPanel, laid out left to right in this order; the
// first character of the caption is what AccentClick inserts.
constexpr TAccentButton kAccents[] = {
    {"btnA", u"\u00E1"}, {"btnE", u"\u00E9"}, {"btnI", u"\u00ED"}, {"btnO", u"\u00F3"},
    {"btnU", u"\u00FA"}, {"btnN", u"\u00F1"}, {"btnN2", u"\u00D1"},
};
// The panel is sized from these: seven buttons at 20 wide plus a border of 2 on each side make 144
// by 23.
constexpr int kAccentWidth = 20;
constexpr int kAccentHeight = 19;
}

TAbsSpellDialog::TAbsSpellDialog(QWidget* parent) : QDialog(parent) {
    // The dialog is modeless so other windows stay usable; a forced-modal check gets its
    // exclusivity by disabling the other top-level windows instead.
    setModal(false);
}

void TAbsSpellDialog::SetLanguage(TLanguages language) {
    FLanguage = language;
    UpdateTexts();
}

void TAbsSpellDialog::SetActionCode(int code) {
    // Setting saNone only resets the code and wakes no one, while any other code is announced,
    // even when it repeats the last one.
    FActionCode = code;
    if (code != saNone) emit ActionChanged(code);
}

void TAbsSpellDialog::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    // A spontaneous hide comes from the window system, for example when the window is minimized,
    // so only a hide done by the program ends a waiting check.
    if (!event->spontaneous()) emit Hidden();
}

void TAbsSpellDialog::SetStatusText(const QString& text) {
    if (lblFound) lblFound->setText(text);
}

// The base look has nowhere to show the word; looks with such a place override this.
void TAbsSpellDialog::SetBadWord(const QString&) {}

void TAbsSpellDialog::SetWordText(const QString& text) {
    if (edtWord) edtWord->setText(text);
}

QString TAbsSpellDialog::GetWordText() const { return edtWord ? edtWord->text() : QString(); }

void TAbsSpellDialog::FocusWord() {
    // Replace takes focus first so that a look without a word edit still has a focused button.
    if (btnReplace) btnReplace->setFocus();
    if (!edtWord) return;
    activateWindow();
    edtWord->setFocus();
    edtWord->selectAll();
}

void TAbsSpellDialog::UpdateTexts() {
    // The first language keeps the window's own caption.
    if (FLanguage != lgEnglish) setWindowTitle(SpellText(SpellTexts(FLanguage).Caption));
}

void TAbsSpellDialog::EnableSkip() {
    if (btnSkip) btnSkip->setEnabled(true);
    if (btnSkipAll) btnSkipAll->setEnabled(true);
}

void TAbsSpellDialog::DisableSkip() {
    if (btnSkip) btnSkip->setEnabled(false);
    if (btnSkipAll) btnSkipAll->setEnabled(false);
}

void TAbsSpellDialog::ClearSuggestions() {
    if (lstSuggest) lstSuggest->clear();
}

void TAbsSpellDialog::Suggest() {
    if (!lstSuggest || !edtWord) return;
    TWaitCursor wait;
    // Painting and the wait cursor get through here, but clicks and keys stay queued until the
    // suggestions are in.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    lstSuggest->clear();
    if (TDictionary* d = TDictionary::Current()) {
        const QStringList words = d->Suggest(edtWord->text(), FSuggestionCount);
        lstSuggest->addItems(words);
        // Because the edit now holds the first suggestion, a second Suggest asks about that
        // suggestion, not about the original word.
        if (!words.isEmpty()) edtWord->setText(words.front());
    }
    if (btnReplace) btnReplace->setFocus();
}

void TAbsSpellDialog::RemoveGlyphs() {
    for (QPushButton* b : findChildren<QPushButton*>()) b->setIcon(QIcon());
}

void TAbsSpellDialog::btnSuggestClick() {
    RunCommand([this] { Suggest(); });
}

void TAbsSpellDialog::QuickSuggest() {
    if (!lstSuggest || !edtWord) return;
    // With the edit empty, the list is cleared instead of asking the dictionary to complete
    // nothing.
    if (edtWord->text().isEmpty()) {
        lstSuggest->clear();
        return;
    }
    TDictionary* d = TDictionary::Current();
    if (!d) return;
    // The completions only fill the list; the edit's text is left alone so typing is not
    // overwritten.
    const QStringList words = d->Complete(edtWord->text(), FSuggestionCount);
    lstSuggest->clear();
    lstSuggest->addItems(words);
}

void TAbsSpellDialog::AccentClick(QToolButton* button) {
    if (!edtWord || !button || button->text().isEmpty()) return;
    edtWord->insert(button->text().left(1));
    edtWord->setFocus();
}

void TAbsSpellDialog::lstSuggestChange() {
    if (!lstSuggest || !edtWord) return;
    // A current item can exist without being selected; only a selected one is copied.
    if (QListWidgetItem* item = lstSuggest->currentItem(); item && item->isSelected()) edtWord->setText(item->text());
}

void TAbsSpellDialog::lstSuggestDblClick() {
    if (lstSuggest && edtWord) {
        QListWidgetItem* item = lstSuggest->currentItem();
        if (item && item->isSelected()) edtWord->setText(item->text());
    }
    // Replace is chosen even when no item is selected, and then the edit's text as it stands is
    // used.
    SetActionCode(saReplace);
}

bool TAbsSpellDialog::eventFilter(QObject* watched, QEvent* event) {
    if (lstSuggest && watched == lstSuggest->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        // After the list's own handling, which selects the item under the pointer (or none).
        QMetaObject::invokeMethod(this, [this] { lstSuggestDblClick(); }, Qt::QueuedConnection);
        // Returning false lets the viewport handle the double-click itself.
        return false;
    }
    if (edtWord && watched == edtWord && event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool plain = !(key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
        // Key codes above 0xFF would be cut short by the cast; for example Qt::Key_Backspace
        // (0x01000003) would become 0x03. This runs on key release, so the edit already holds the
        // new character.
        if (plain && key->key() < 0x100 && SpellChars::IsWordByte(static_cast<unsigned char>(key->key())))
            RunCommand([this] { QuickSuggest(); });
    }
    return QDialog::eventFilter(watched, event);
}

QPushButton* TAbsSpellDialog::MakeButton(QWidget* parent, const char* name, TSpellGlyph glyph,
                                         void (TAbsSpellDialog::*click)()) {
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(SpellGlyph(glyph));
    // Passing a null click gives a button with no handler.
    if (click) connect(b, &QPushButton::clicked, this, [this, click] { (this->*click)(); });
    return b;
}

QLabel* TAbsSpellDialog::MakeLabel(QWidget* parent, const char* name, QWidget* buddy) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    if (buddy) l->setBuddy(buddy);
    return l;
}

void TAbsSpellDialog::MakeWordControls(QWidget* parent) {
    edtWord = new TEnterEdit(parent);
    edtWord->setObjectName(QStringLiteral("edtWord"));
    edtWord->installEventFilter(this);
    lstSuggest = new TNewListBox(parent);
    lstSuggest->setObjectName(QStringLiteral("lstSuggest"));
    lstSuggest->setSelectionMode(QAbstractItemView::SingleSelection);
    lstSuggest->OnChange = [this](QObject*) { lstSuggestChange(); };
    // Mouse events of a list reach its viewport, not the list widget, so the filter goes on the
    // viewport.
    lstSuggest->viewport()->installEventFilter(this);
}

void TAbsSpellDialog::MakeAccentPanel(QWidget* parent, int x, int y) {
    pnlIcons = new QFrame(parent);
    pnlIcons->setObjectName(QStringLiteral("pnlIcons"));
    pnlIcons->setFrameShape(QFrame::StyledPanel);
    pnlIcons->setFrameShadow(QFrame::Raised);
    const int border = 2;
    int bx = border;
    for (const TAccentButton& a : kAccents) {
        auto* b = new QToolButton(pnlIcons);
        b->setObjectName(QString::fromLatin1(a.name));
        b->setText(QString::fromUtf16(a.caption));
        b->setFocusPolicy(Qt::NoFocus);   // the word edit keeps its caret and selection
        b->setAutoRaise(true);
        b->setGeometry(bx, border, kAccentWidth, kAccentHeight);
        connect(b, &QToolButton::clicked, this, [this, b] { AccentClick(b); });
        AccentButtons.append(b);
        bx += kAccentWidth;
    }
    // With seven buttons, bx ends at 2 + 7·20 = 142, so the panel is 144 by 23.
    pnlIcons->setGeometry(x, y, bx + border, kAccentHeight + 2 * border);
}

void TAbsSpellDialog::SetCaption(QWidget* control, const char* text) {
    if (!control || !text) return;
    const QString caption = SpellText(text);
    // Only labels and buttons take a caption; other control types are left unchanged.
    if (auto* l = qobject_cast<QLabel*>(control)) l->setText(caption);
    else if (auto* b = qobject_cast<QAbstractButton*>(control)) b->setText(caption);
}
