// The rich-text control's own popup menu: which entries show, which are enabled and checked,
// for every kind of state; and the menu itself opened by a context-menu request.
#include "controls/richedit/FindReplaceDialog.h"
#include "controls/richedit/RichEditOle.h"
#include "controls/richedit/RichEditPopupMenu.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/WidgetEvents.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>
#include <gtest/gtest.h>

namespace {
// The visible entries as letters: E edit, - separator, X cut, C copy, P paste, B I U, F font,
// L bullet, G paragraph, T tabs, S find, R replace, O insert object.
QString Shown(const TdaPopupRules& r)
{
    // There is one letter per item index, separators included; the extra slot holds the literal's
    // terminating null.
    static const char letters[piItemCount + 1] = "E-XCP-BIU-FLGT-SR-O";
    QString s;
    for (int i = 0; i < piItemCount; ++i)
        if (r.Items[i].Visible)
            s += QLatin1Char(letters[i]);
    return s;
}

// This is used as every popup option at once: the "everything" cases expect every entry the other
// flags allow.
constexpr TdaRichEditPopupOptions kAll = 0x3FFF;
}  // namespace

// The expected strings show the separator rules. A separator appears only between two groups that
// both show an entry, never first, last or doubled. Insert object shows only when objects are not
// disabled and drops out otherwise even when asked for. Read-only leaves just the edit entry, the
// clipboard group and find, whatever the options.
TEST(PopupMenuRules, VisibleEntriesAndSeparators)
{
    struct Case {
        const char* Name;
        TdaRichEditPopupOptions Options;
        bool ReadOnly;
        bool OleDisabled;
        const char* Shown;
    };
    const Case cases[] = {
        {"default options", kDefaultPopupOptions, false, true, "E-XCP-FLGT-SR"},
        {"everything, objects impossible", kAll, false, true, "E-XCP-BIU-FLGT-SR"},
        {"everything with objects", kAll, false, false, "E-XCP-BIU-FLGT-SR-O"},
        {"read-only narrows to the view entries", kAll, true, false, "E-XCP-S"},
        {"read-only with the default options", kDefaultPopupOptions, true, true, "E-XCP-S"},
        {"edit alone: no separator", rpoPopupEdit, false, true, "E"},
        {"no edit entry", kAll & ~rpoPopupEdit, false, true, "XCP-BIU-FLGT-SR"},
        {"clipboard then find", rpoPopupCut | rpoPopupFind, false, true, "X-S"},
        {"styles then replace", rpoPopupBold | rpoPopupReplace, false, true, "B-R"},
        {"format then insert object only", rpoPopupTabs | rpoPopupInsertObject, false, false, "T-O"},
        {"format, insert object impossible", rpoPopupTabs | rpoPopupInsertObject, false, true, "T"},
        {"insert object alone", rpoPopupInsertObject, false, true, ""},
        {"find and insert object", rpoPopupFind | rpoPopupInsertObject, false, false, "S-O"},
        {"nothing", 0, false, true, ""},
    };
    for (const Case& c : cases) {
        TdaPopupState s;
        s.Options = c.Options;
        s.ReadOnly = c.ReadOnly;
        s.OleDisabled = c.OleDisabled;
        const TdaPopupRules r = PopupMenuRules(s);
        EXPECT_EQ(Shown(r), QString::fromLatin1(c.Shown)) << c.Name;
        // The edit entry switches to its view caption exactly when the state is read-only.
        EXPECT_EQ(r.ViewCaption, c.ReadOnly) << c.Name;
    }
}

// The six cases fix the enabling rules. Cut needs a writable edit and a selection, copy needs only
// a selection, and paste needs a writable edit and something to paste.
TEST(PopupMenuRules, EnabledAndChecked)
{
    struct Case {
        bool ReadOnly, Selection, CanPaste;
        bool Cut, Copy, Paste;
    };
    const Case cases[] = {
        {false, false, false, false, false, false}, {false, true, false, true, true, false},
        {false, false, true, false, false, true},   {false, true, true, true, true, true},
        {true, true, true, false, true, false},     {true, false, true, false, false, false},
    };
    for (const Case& c : cases) {
        TdaPopupState s;
        s.Options = kAll;
        s.ReadOnly = c.ReadOnly;
        s.HasSelection = c.Selection;
        s.CanPaste = c.CanPaste;
        const TdaPopupRules r = PopupMenuRules(s);
        EXPECT_EQ(r.Items[piCut].Enabled, c.Cut) << c.ReadOnly << c.Selection << c.CanPaste;
        EXPECT_EQ(r.Items[piCopy].Enabled, c.Copy) << c.ReadOnly << c.Selection << c.CanPaste;
        EXPECT_EQ(r.Items[piPaste].Enabled, c.Paste) << c.ReadOnly << c.Selection << c.CanPaste;
    }
    // Only Bullet and Italic are set, so only their entries are expected to be checked.
    TdaPopupState s;
    s.Bullet = true;
    s.Italic = true;
    const TdaPopupRules r = PopupMenuRules(s);
    EXPECT_TRUE(r.Items[piBullet].Checked);
    EXPECT_TRUE(r.Items[piItalic].Checked);
    EXPECT_FALSE(r.Items[piBold].Checked);
    EXPECT_FALSE(r.Items[piUnderline].Checked);
}

// Members are built in declaration order. So the scripted scope exists before the form, and Edit's
// initialiser can use Form only because Form is declared above it.
class RichPopupTest : public ::testing::Test {
protected:
    TScriptedScope Scripted;
    widgettest::TForm Form;
    TdaCustomRichEdit* Edit = Form.Add(new TdaCustomRichEdit);
    void SetUp() override
    {
        Form.Show();
        Edit->setPlainText(QStringLiteral("some text here"));
    }
    // Sends a mouse context-menu event at viewport point (5, 5), then finds the menu among the
    // edit's children by object name. It expects the menu to be open but may still return null, so
    // callers either ASSERT it or use it directly.
    TdaRichEditPopupMenu* Open()
    {
        QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(5, 5), Edit->viewport()->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(Edit->viewport(), &e);
        TdaRichEditPopupMenu* menu = Edit->findChild<TdaRichEditPopupMenu*>(QStringLiteral("RichEditPopupMenu"));
        EXPECT_TRUE(menu && menu->isVisible());
        return menu;
    }
    // Entries are looked up by object name; findChild gives null when no action has that name.
    QAction* Item(TdaRichEditPopupMenu* m, const char* name) { return m->findChild<QAction*>(QString::fromLatin1(name)); }
    // Hidden actions are skipped. Separators become "-" and other entries keep their text with the
    // ampersand mnemonic, so the list matches what the user sees.
    QStringList VisibleTexts(TdaRichEditPopupMenu* m)
    {
        QStringList t;
        for (QAction* a : m->actions())
            if (a->isVisible())
                t << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return t;
    }
};

// Clipboard text makes paste possible, and the first four characters are selected so cut is
// enabled. The default options leave out the bold, italic and underline group, and insert object
// stays hidden.
TEST_F(RichPopupTest, ContextMenuShowsTheEntriesForTheState)
{
    QApplication::clipboard()->setText(QStringLiteral("clip"));
    QTextCursor c = Edit->textCursor();
    c.setPosition(0);
    c.setPosition(4, QTextCursor::KeepAnchor);
    Edit->setTextCursor(c);
    TdaRichEditPopupMenu* m = Open();
    ASSERT_TRUE(m);
    // Every item exists as an action even when hidden; only its visibility changes.
    EXPECT_EQ(m->actions().size(), piItemCount);
    EXPECT_EQ(VisibleTexts(m), QStringList({"&Edit", "-", "Cu&t", "&Copy", "&Paste", "-", "&Font", "&Bullet Style",
                                            "P&aragraph", "&Tabs", "-", "Fin&d", "&Replace"}));
    EXPECT_TRUE(Item(m, "CutItem")->isEnabled());
    EXPECT_TRUE(Item(m, "PasteItem")->isEnabled());
    EXPECT_FALSE(Item(m, "InsertObjectItem")->isVisible());
    m->hide();
}

TEST_F(RichPopupTest, ReadOnlyShowsViewWithCutAndPasteDisabled)
{
    QApplication::clipboard()->setText(QStringLiteral("clip"));
    Edit->SetPopupOptions(0x3FFF);
    Edit->SetOleOptions(0);   // objects not disabled: still none, they cannot be embedded
    Edit->SetReadOnly(true);
    QTextCursor c = Edit->textCursor();
    // Selecting the word under the cursor gives a non-empty selection, so copy is enabled while
    // cut and paste stay disabled.
    c.select(QTextCursor::WordUnderCursor);
    Edit->setTextCursor(c);
    TdaRichEditPopupMenu* m = Open();
    ASSERT_TRUE(m);
    EXPECT_EQ(VisibleTexts(m), QStringList({"&View", "-", "Cu&t", "&Copy", "&Paste", "-", "Fin&d"}));
    EXPECT_FALSE(Item(m, "CutItem")->isEnabled());
    EXPECT_TRUE(Item(m, "CopyItem")->isEnabled());
    EXPECT_FALSE(Item(m, "PasteItem")->isEnabled());
    m->hide();
    // Writable again: the full menu and the Edit caption come back.
    Edit->SetReadOnly(false);
    // Reopening reads the state again, so the edit caption and the style entries return. Insert
    // object stays hidden because objects cannot be embedded.
    m = Open();
    EXPECT_EQ(Item(m, "EditItem")->text(), "&Edit");
    EXPECT_TRUE(Item(m, "BoldItem")->isVisible());
    EXPECT_FALSE(Item(m, "InsertObjectItem")->isVisible());
    m->hide();
}

TEST_F(RichPopupTest, StyleEntriesToggleTheSelection)
{
    Edit->SetPopupOptions(0x3FFF);
    QTextCursor c = Edit->textCursor();
    c.setPosition(0);
    c.setPosition(4, QTextCursor::KeepAnchor);
    Edit->setTextCursor(c);
    TdaRichEditPopupMenu* m = Open();
    EXPECT_FALSE(Item(m, "BoldItem")->isChecked());
    // Triggering bold formats the selection, and on the next open the entry is checked, so the
    // checks follow the text's format at each open.
    Item(m, "BoldItem")->trigger();
    m->hide();
    EXPECT_GE(Edit->textCursor().charFormat().fontWeight(), QFont::Bold);
    m = Open();
    EXPECT_TRUE(Item(m, "BoldItem")->isChecked());
    // Bullet turns the current block into a list item.
    Item(m, "BulletItem")->trigger();
    m->hide();
    EXPECT_TRUE(Edit->textCursor().block().textList());
    m = Open();
    EXPECT_TRUE(Item(m, "BulletItem")->isChecked());
    m->hide();
}

TEST_F(RichPopupTest, FindEntryOpensTheFindDialog)
{
    TdaRichEditPopupMenu* m = Open();
    Item(m, "FindItem")->trigger();
    m->hide();
    EXPECT_TRUE(Edit->FindDialog()->isVisible());
    // The dialog is hidden again so it does not stay visible after the check.
    Edit->FindDialog()->hide();
}

// Asking for the object interface fails even with objects allowed. Setting a callback also fails,
// and the scripted scope records no errors or messages.
TEST(RichEditObjects, NoObjectInterfaceAndNoError)
{
    TScriptedScope scope;
    TdaCustomRichEdit edit;
    edit.SetOleOptions(reoAdjustPopupMenu);   // objects asked for, not disabled
    edit.show();
    // The pointer starts non-null, so the later check proves the call wrote null into it.
    void* itf = &edit;
    EXPECT_FALSE(RichEditGetOleInterface(&edit, &itf));
    EXPECT_EQ(itf, nullptr);
    EXPECT_FALSE(RichEditSetOleCallback(&edit, nullptr));
    EXPECT_TRUE(scope.S.Errors.isEmpty());
    EXPECT_TRUE(scope.S.Messages.isEmpty());
}
