/*
 * Builds the rich-text control's popup menu and decides, each time it opens, which entries show,
 * which are enabled and which carry a check. PopupMenuRules is a pure mapping from a TdaPopupState
 * to a TdaPopupRules. UpdateItems fills that state from the control, applies the rules to the
 * actions, and runs from the menu's aboutToShow signal. The constructor creates the actions once,
 * in TdaPopupItem order, and wires each one to a control method. The control creates the menu on
 * its first context-menu event, so UpdatePopupMenu does nothing before then.
 */
#include "controls/richedit/RichEditPopupMenu.h"

#include "data/Intl.h"
#include "data/IntlRichEditTexts.h"
#include "platform/Command.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>
#include <QContextMenuEvent>

namespace {

// True for the five separator slots, which have no option of their own; their visibility is
// derived from their neighbours instead.
constexpr bool IsSeparator(int i) { return i == piSep1 || i == piSep2 || i == piSep3 || i == piSep4 || i == piSep5; }

// The option of each entry (0 for separators).
constexpr TdaRichEditPopupOptions kOptionOf[piItemCount] = {
    rpoPopupEdit, 0, rpoPopupCut, rpoPopupCopy, rpoPopupPaste, 0, rpoPopupBold, rpoPopupItalic, rpoPopupUnderline,
    0, rpoPopupFont, rpoPopupBullet, rpoPopupParagraph, rpoPopupTabs, 0, rpoPopupFind, rpoPopupReplace, 0,
    rpoPopupInsertObject};

// Object names of the actions in TdaPopupItem order, so an entry can be found by name; this array,
// kOptionOf and the enum must stay aligned.
const char* const kNames[piItemCount] = {
    "EditItem", "Separator1", "CutItem", "CopyItem", "PasteItem", "Separator2", "BoldItem", "ItalicItem",
    "UnderlineItem", "Separator3", "FontItem", "BulletItem", "ParagraphItem", "TabsItem", "Separator4", "FindItem",
    "ReplaceItem", "Separator5", "InsertObjectItem"};

}  // namespace

TdaPopupRules PopupMenuRules(const TdaPopupState& State)
{
    TdaPopupRules r;
    TdaRichEditPopupOptions o = State.Options;
    if (State.ReadOnly) {
        // A read-only control keeps only Edit (captioned View), the clipboard entries and Find;
        // Cut and Paste stay visible but are disabled further down.
        o &= rpoPopupEdit | rpoPopupCut | rpoPopupCopy | rpoPopupPaste | rpoPopupFind;
        r.ViewCaption = true;
    }
    // Insert Object needs both its option and object support; UpdateItems always passes
    // OleDisabled true, so when the menu is driven from the control this entry is never shown.
    const bool insertObject = (o & rpoPopupInsertObject) && !State.OleDisabled;
    if (!insertObject)
        o &= ~rpoPopupInsertObject;
    for (int i = 0; i < piItemCount; ++i)
        if (!IsSeparator(i))
            r.Items[i].Visible = (o & kOptionOf[i]) != 0;

    const TdaRichEditPopupOptions clip = rpoPopupCut | rpoPopupCopy | rpoPopupPaste;
    const TdaRichEditPopupOptions style = rpoPopupBold | rpoPopupItalic | rpoPopupUnderline;
    const TdaRichEditPopupOptions format = rpoPopupFont | rpoPopupBullet | rpoPopupParagraph | rpoPopupTabs;
    const TdaRichEditPopupOptions search = rpoPopupFind | rpoPopupReplace;
    // A separator shows only when some entry before it and some entry after it are visible, so no
    // line starts or ends the menu or appears twice in a row. Example: Options Cut|Bold shows Sep2
    // (clipboard before, style after) but neither Sep1 (no Edit) nor Sep3 (nothing after the style
    // group).
    r.Items[piSep1].Visible = (o & rpoPopupEdit) && (o & ~rpoPopupEdit);
    r.Items[piSep2].Visible = (o & clip) && (o & (style | format | search | rpoPopupInsertObject));
    r.Items[piSep3].Visible = (o & style) && (o & (format | search | rpoPopupInsertObject));
    r.Items[piSep4].Visible = (o & format) && (insertObject || (o & search));
    r.Items[piSep5].Visible = insertObject && (o & search);

    // Enabled defaults to true, so only these three entries can be greyed; checks are set for the
    // four checkable entries.
    r.Items[piCut].Enabled = State.HasSelection && !State.ReadOnly;
    r.Items[piCopy].Enabled = State.HasSelection;
    r.Items[piPaste].Enabled = State.CanPaste && !State.ReadOnly;
    r.Items[piBullet].Checked = State.Bullet;
    r.Items[piBold].Checked = State.Bold;
    r.Items[piItalic].Checked = State.Italic;
    r.Items[piUnderline].Checked = State.Underline;
    return r;
}

TdaRichEditPopupMenu::TdaRichEditPopupMenu(TdaCustomRichEdit* RichEdit) : QMenu(RichEdit), FRichEdit(RichEdit)
{
    setObjectName(QStringLiteral("RichEditPopupMenu"));
    const TdaRichEditPopupMenuLabels* l = GlobalIntl()->RichEdit()->PopupMenuLabels();
    // Separators are separator entries (drawn as lines, no caption).
    const QString captions[piItemCount] = {
        l->EditCaption, {}, l->CutCaption, l->CopyCaption, l->PasteCaption, {}, l->BoldCaption, l->ItalicCaption,
        l->UnderlineCaption, {}, l->FontCaption, l->BulletStyleCaption, l->ParagraphCaption, l->TabsCaption, {},
        l->FindCaption, l->ReplaceCaption, {}, l->InsertObjectCaption};
    for (int i = 0; i < piItemCount; ++i) {
        QAction* a = IsSeparator(i) ? addSeparator() : addAction(captions[i]);
        a->setObjectName(QString::fromLatin1(kNames[i]));
        FItems[i] = a;
    }
    // Only these four toggle; Qt flips their check before triggered fires, so the handler's bool
    // is the new state (clicking a checked Bold passes false).
    for (int i : {piBold, piItalic, piUnderline, piBullet})
        FItems[i]->setCheckable(true);

    TdaCustomRichEdit* e = RichEdit;
    // Connects an entry to a handler that runs through RunCommand and receives the check state
    // from triggered.
    auto on = [this](TdaPopupItem i, std::function<void(bool)> f) {
        connect(FItems[i], &QAction::triggered, this, [f](bool checked) { RunCommand([&] { f(checked); }); });
    };
    on(piEdit, [e](bool) { e->ExecuteEditor(); });
    on(piCut, [e](bool) { e->cut(); });
    on(piCopy, [e](bool) { e->copy(); });
    on(piPaste, [e](bool) { e->paste(); });
    on(piBold, [e](bool c) { e->SetSelBold(c); });
    on(piItalic, [e](bool c) { e->SetSelItalic(c); });
    on(piUnderline, [e](bool c) { e->SetSelUnderline(c); });
    on(piFont, [e](bool) { e->ExecuteFontDialog(); });
    on(piBullet, [e](bool c) { e->SetBullets(c); });
    on(piParagraph, [e](bool) { e->ExecuteParagraphDialog(); });
    on(piTabs, [e](bool) { e->ExecuteTabsDialog(); });
    on(piFind, [e](bool) { e->ExecuteFindDialog(); });
    on(piReplace, [e](bool) { e->ExecuteReplaceDialog(); });
    // Insert Object stays hidden: objects cannot be embedded.

    connect(this, &QMenu::aboutToShow, this, [this] { UpdateItems(); });
}

void TdaRichEditPopupMenu::UpdateItems()
{
    TdaPopupState s;
    s.Options = FRichEdit->PopupOptions();
    s.ReadOnly = FRichEdit->ReadOnly();
    s.OleDisabled = true;
    s.HasSelection = FRichEdit->HasSelection();
    s.CanPaste = FRichEdit->CanPaste();
    const QTextCursor c = FRichEdit->textCursor();
    // Any list counts as bulleted here, whatever its numbering style.
    s.Bullet = c.block().textList() != nullptr;
    // QTextCursor::charFormat gives the format of the character just before the cursor position,
    // so the checks follow the text the next typed characters would continue.
    const QTextCharFormat f = c.charFormat();
    // Weights from QFont::Bold (700) upward count as bold; DemiBold (600) does not.
    s.Bold = f.fontWeight() >= QFont::Bold;
    s.Italic = f.fontItalic();
    s.Underline = f.fontUnderline();
    const TdaPopupRules r = PopupMenuRules(s);
    const TdaRichEditPopupMenuLabels* l = GlobalIntl()->RichEdit()->PopupMenuLabels();
    // The caption is set again on every opening, since ReadOnly can change between two openings.
    FItems[piEdit]->setText(r.ViewCaption ? l->ViewCaption : l->EditCaption);
    for (int i = 0; i < piItemCount; ++i) {
        FItems[i]->setVisible(r.Items[i].Visible);
        FItems[i]->setEnabled(r.Items[i].Enabled);
        if (FItems[i]->isCheckable())
            FItems[i]->setChecked(r.Items[i].Checked);
    }
}

void TdaCustomRichEdit::UpdatePopupMenu()
{
    if (FPopupMenu)
        FPopupMenu->UpdateItems();
}

void TdaCustomRichEdit::contextMenuEvent(QContextMenuEvent* event)
{
    // The menu is built once and parented to the control, which deletes it along with itself;
    // later openings only re-run the rules through aboutToShow.
    if (!FPopupMenu)
        FPopupMenu = new TdaRichEditPopupMenu(this);
    FPopupMenu->popup(event->globalPos());
    // Accepting keeps the event from reaching the parent widgets, which could otherwise show a
    // menu of their own.
    event->accept();
}
