/*
 * Runs the lookup combo's core against an in-memory edit, a drop-down flag and a row window, over
 * a small SQLite database. TFakeLookupCombo implements both host interfaces itself, so what the
 * core does to the edit or the drop-down shows up in public fields a test can read or set. Its Key
 * method pushes one keystroke through the core and then through the edit. TFakeHostGrid records
 * the keys handed to a cell control's grid. LookupTest creates its tables in one committed
 * transaction and builds the data sets and combos; its TearDown releases the combo before the data
 * sets it points at.
 */
#pragma once
// The lookup combo's logic over a small database, with a fake edit and a fake drop-down
// grid: the edit is a text with a selection, typed into as the platform's edit types; the
// grid is a record window of visible rows over the lookup source. Keys run in the
// platform's order: dialog key, KeyDown, KeyPress (also after a consumed KeyDown), the
// edit's own handling, KeyUp. Timers are manual: the search timer runs when a test fires it.
#include "controls/edits/HostGrid.h"
#include "controls/lookup/LookupComboCore.h"
#include "controls/lookup/LookupListCore.h"
#include "data/DaDataSource.h"
#include "data/DaQuery.h"
#include "data/DaTable.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Sqlite.h"
#include "tests/platform/db/DbFixture.h"
#include "tests/support/ManualTimers.h"
#include "tests/support/ScriptedServices.h"

#include <algorithm>
#include <memory>

class TFakeLookupCombo : public ILookupComboHost, public ILookupRows {
public:
    // Members are built in declaration order, so Sender and Grid exist before Core is given this;
    // Rows, declared after both, is configured only in the body, once Grid can hand out its lookup
    // source.
    TFakeLookupCombo() : Grid(this), Core(this)
    {
        Core.AttachList();
        Rows.SetDataSource(Grid.LookupSource());
        // Until the first ShowGrid the row window spans 8 records; ShowGrid then resizes it to the
        // core's DropRows.
        Rows.SetBufferCount(8);
    }

    // ---- the edit ----
    QString Text;
    // The selection is a caret position and a length. SetSel keeps both inside Text, but a test
    // that assigns these fields or Text directly skips that clamp and skips Core.Change.
    int Start = 0, Length = 0;
    // Focused starts true, so the core sees a focused edit. WindowReadOnly is set by the core
    // through SetEditReadOnly and stops Key from editing the text. Visible answers both
    // ControlVisible and RowsVisible.
    bool Modified = false, Focused = true, WindowReadOnly = false, Caret = true, Visible = true;
    int Width = 150;
    int Repaints = 0;

    QString EditText() const override { return Text; }
    // An equal text returns before anything changes, so Core.Change never fires for a set that
    // changes nothing. Otherwise the caret goes to the end with nothing selected, and Modified is
    // cleared before the core hears of the change.
    void SetEditText(const QString& text) override
    {
        if (text == Text)
            return;
        Text = text;
        Start = int(text.size());
        Length = 0;
        Modified = false;
        Core.Change();
    }
    int SelStart() const override { return Start; }
    int SelLength() const override { return Length; }
    // Start is clamped into 0..size first, then length into what is left after it. With Text
    // "Mature", SetSel(4, 5) gives Start 4 and Length 2, and SetSel(-3, 2) gives Start 0 and
    // Length 2.
    void SetSel(int start, int length) override
    {
        Start = std::clamp(start, 0, int(Text.size()));
        Length = std::clamp(length, 0, int(Text.size()) - Start);
    }
    void SelectAll() override { SetSel(0, int(Text.size())); }
    bool EditModified() const override { return Modified; }
    void SetEditModified(bool modified) override { Modified = modified; }
    void SetEditReadOnly(bool readOnly) override { WindowReadOnly = readOnly; }
    bool EditFocused() const override { return Focused; }
    void FocusEdit() override { Focused = true; }
    void SetCaretShown(bool shown) override { Caret = shown; }
    void RepaintEdit() override { ++Repaints; }
    bool ControlVisible() const override { return Visible; }
    int ControlWidth() const override { return Width; }
    QObject* SenderObject() override { return &Sender; }
    IHostGrid* Host = nullptr;
    IHostGrid* HostGrid() const override { return Host; }
    // KeepOn counts every request to keep the cell control, while Keeping holds only the latest
    // flag, so a keep that was later dropped can be told from none at all.
    int KeepOn = 0;
    bool Keeping = false;
    void SetKeepCellControl(bool keep) override
    {
        if (keep)
            ++KeepOn;
        Keeping = keep;
    }

    // ---- the drop-down ----
    bool Shown = false;
    int ShowCount = 0;
    TdaLookupListCore& List() override { return Grid; }
    bool GridShown() const override { return Shown; }
    // Besides marking the drop-down open, it resizes the row window to the core's DropRows, which
    // is the step PageUp and PageDown move by in GridKeyDown.
    void ShowGrid() override
    {
        Shown = true;
        ++ShowCount;
        Rows.SetBufferCount(Core.DropRows);
    }
    void HideGrid() override { Shown = false; }
    void RepaintGrid() override {}
    void GridKeyDown(int& key, TShiftState) override
    {
        // NavigationKey gets the key together with a mover; the mover turns the six navigation
        // keys into moves of the lookup table, and any other key moves nothing.
        Grid.NavigationKey(key, [this](int k) {
            TDataSet* t = Grid.LookupTable();
            switch (k) {
            case VK_UP: t->Prior(); break;
            case VK_DOWN: t->Next(); break;
            // A page is the row window's BufferCount: 8 before the first ShowGrid, DropRows after
            // it.
            case VK_PRIOR: t->MoveBy(-Rows.BufferCount()); break;
            case VK_NEXT: t->MoveBy(Rows.BufferCount()); break;
            case VK_HOME: t->First(); break;
            case VK_END: t->Last(); break;
            default: break;
            }
        });
    }

    // ---- the rows ----
    TDataLink* RowLink() override { return &Rows; }
    bool RowsCreated() const override { return true; }
    bool RowsVisible() const override { return Visible; }
    void InvalidateRows() override {}

    // ---- typing ----
    // One key in the platform's order; `ch` is the character it makes (none for keys that
    // make none).
    void Key(int vk, QChar ch = QChar(), TShiftState shift = 0)
    {
        // The core sees the dialog key first, then KeyDown on a copy it may zero to consume the
        // key, then KeyPress whenever there is a character, whether or not KeyDown was consumed.
        Core.DialogKey(vk, shift);
        int k = vk;
        Core.KeyDown(k, shift);
        QChar c = ch;
        if (!c.isNull())
            Core.KeyPress(c);
        // The key reaches the edit only if KeyDown left it non-zero, and neither key nor character
        // reaches it while the window is read-only. Modified and Core.Change follow only a real
        // change of text, so Home or End tells the core nothing.
        const QString before = Text;
        if (k != 0 && !WindowReadOnly)
            EditKey(k);
        // The character is checked again after KeyPress, so a character the core clears is not
        // typed.
        if (!c.isNull() && !WindowReadOnly)
            EditChar(c);
        if (Text != before) {
            Modified = true;
            Core.Change();
        }
        // KeyUp gets the original key even when KeyDown zeroed it.
        int up = vk;
        Core.KeyUp(up, shift);
    }
    void Type(const QString& text)
    {
        for (QChar ch : text)
            Key(VirtualKeyOf(ch), ch);
    }
    // ASCII letters and digits map to their upper-case code, so 'm' gives 77 ('M') and '1' gives
    // 49. A space gives VK_SPACE, and every other character shares one fixed code.
    static int VirtualKeyOf(QChar ch)
    {
        if (ch.isLetterOrNumber() && ch.unicode() < 128)
            return ch.toUpper().unicode();
        if (ch == QLatin1Char(' '))
            return VK_SPACE;
        return 0xBA;
    }
    // Backspace deletes through its character 8 in EditChar, because EditKey ignores VK_BACK.
    // Enter, Escape and Tab send control characters for which EditChar types nothing.
    void Backspace() { Key(VK_BACK, QChar(8)); }
    void Enter() { Key(VK_RETURN, QChar(13)); }
    void Escape() { Key(VK_ESCAPE, QChar(27)); }
    void Tab() { Key(VK_TAB, QChar(9)); }
    void AltDown() { Key(VK_DOWN, QChar(), ssAlt); }
    void Down() { Key(VK_DOWN); }
    void Up() { Key(VK_UP); }

    QObject Sender;
    // The drop-down grid's values.
    TdaLookupListCore Grid;
    TdaLookupComboCore Core;
    TDataLink Rows;

private:
    // Delete removes the selection, or else the one character after the caret, and leaves the
    // caret where it is: "abc" with the caret at 1 becomes "ac", and at the end of the text
    // nothing is removed. Home and End only move the caret and drop the selection; any other key
    // does nothing here.
    void EditKey(int key)
    {
        if (key == VK_DELETE) {
            if (Length > 0)
                Text.remove(Start, Length);
            else if (Start < Text.size())
                Text.remove(Start, 1);
            Length = 0;
        } else if (key == VK_HOME) {
            SetSel(0, 0);
        } else if (key == VK_END) {
            SetSel(int(Text.size()), 0);
        }
    }
    // Character 8 removes the selection, or else the character before the caret, and steps the
    // caret back: "abc" with the caret at 3 becomes "ab" with the caret at 2. Any character from
    // 32 up replaces the selection and leaves the caret after it, so typing 'm' over a fully
    // selected "Mature" gives "m" with the caret at 1. Other control characters change nothing.
    void EditChar(QChar c)
    {
        if (c.unicode() == 8) {
            if (Length > 0) {
                Text.remove(Start, Length);
            } else if (Start > 0) {
                Text.remove(Start - 1, 1);
                --Start;
            }
            Length = 0;
        } else if (c.unicode() >= 32) {
            Text.replace(Start, Length, QString(c));
            ++Start;
            Length = 0;
        }
    }
};

// The grid a combo works in as a cell control: the keys it hands back.
class TFakeHostGrid : public IHostGrid {
public:
    QWidget* GridWidget() override { return nullptr; }
    bool AlwaysShowEditor() const override { return false; }
    bool GridTabs() const override { return true; }
    QColor GridFontColor() const override { return Qt::black; }
    bool GridFocused() const override { return Focused; }
    bool TakeFocus() override { return Focused = true; }
    // Records the key and zeroes it, so the caller sees it taken; FireOnKeyDown records the key
    // without consuming it.
    void ReceiveKey(int& Key, TShiftState) override
    {
        Received << Key;
        Key = 0;
    }
    void FireOnKeyDown(int& Key, TShiftState) override { Fired << Key; }
    QList<int> Received, Fired;
    bool Focused = false;
};

class LookupTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        TTransaction setUp(Db->Connection());   // one commit for the whole fixture
        // Ratings holds five names in insertion order; the tests rely on Mature following General
        // and on Restricted following Mature.
        Exec(QStringLiteral("CREATE TABLE Ratings (Ratext VARCHAR(50))"));
        Exec(QStringLiteral("INSERT INTO Ratings VALUES ('General'), ('Mature'), ('Restricted'), ('14 years'), "
                            "('Safe for kids')"));
        Exec(QStringLiteral("CREATE TABLE Tags (Id INTEGER PRIMARY KEY, Rating VARCHAR(30), Sbots VARCHAR(8), "
                            "CatId INTEGER, Sub VARCHAR(5), Shade VARCHAR(5))"));
        // The one Tags row, Id 1, holds Rating 'Mature', which the bound combos show and StoredTag
        // reads back.
        Exec(QStringLiteral("INSERT INTO Tags VALUES (1, 'Mature', 'none', 1, 'b', 'y')"));
        Exec(QStringLiteral("CREATE TABLE Words (Word VARCHAR(20) PRIMARY KEY, Meaning VARCHAR(30))"));
        Exec(QStringLiteral("INSERT INTO Words VALUES ('abc', 'first'), ('abd', 'second'), ('b', 'third'), "
                            "('cab', 'fourth')"));
        // Shades is keyed on three columns; the rows sharing CatId 1 and Sub 'b' differ only in
        // Shade, which is what the key-field tests depend on.
        Exec(QStringLiteral("CREATE TABLE Shades (CatId INTEGER, Sub VARCHAR(5), Shade VARCHAR(5), Title VARCHAR(30), "
                            "PRIMARY KEY (CatId, Sub, Shade))"));
        Exec(QStringLiteral("INSERT INTO Shades VALUES (1, 'a', 'x', 'pale A'), (1, 'b', 'x', 'pale B'), "
                            "(1, 'b', 'y', 'deep B'), (2, 'b', 'x', 'pale T')"));
        setUp.Commit();
    }
    void TearDown() override
    {
        // The combo goes first, before the lookup and data sets it holds.
        Combo.reset();
        Data.reset();
        Lookup.reset();
        LookupTable.reset();
        DbTest::TearDown();
    }
    std::unique_ptr<TdaQuery> DaQuery(const QString& sql, bool live)
    {
        auto q = std::make_unique<TdaQuery>();
        q->SetDatabaseName(QStringLiteral("testdb"));
        q->SetSessionName(QStringLiteral("TestSession"));
        q->SetSQLText(sql);
        q->SetRequestLive(live);
        return q;
    }
    std::unique_ptr<TdaTable> DaTable(const QString& name)
    {
        auto t = std::make_unique<TdaTable>();
        t->SetDatabaseName(QStringLiteral("testdb"));
        t->SetSessionName(QStringLiteral("TestSession"));
        t->SetTableName(name);
        return t;
    }
    // A combo over the Ratings query (key and display field Ratext).
    TFakeLookupCombo& RatingCombo(TdaDBLookupComboStyle style = csDropDown, bool autoDropDown = false)
    {
        // The previous combo is released before Lookup is replaced, so no combo stays attached to
        // a destroyed query.
        Combo.reset();
        Lookup = DaQuery(QStringLiteral("SELECT * FROM Ratings"), false);
        Lookup->Open();
        Combo = std::make_unique<TFakeLookupCombo>();
        Combo->Core.Style = style;
        Combo->Core.AutoDropDown = autoDropDown;
        Combo->Core.SetLookupTable(Lookup.get());
        Combo->Core.SetLookupField(QStringLiteral("Ratext"));
        return *Combo;
    }
    // The same combo bound to Tags.Rating (a live query in edit state when `edit`).
    TFakeLookupCombo& BoundRatingCombo(const QString& field = QStringLiteral("Rating"), bool edit = true)
    {
        // The same order applies to Data. DoEnter runs after Edit, so the combo enters with the
        // record already in edit state.
        Combo.reset();
        Data = DaQuery(QStringLiteral("SELECT * FROM Tags"), true);
        Data->Open();
        DataSource.SetDataSet(Data.get());
        TFakeLookupCombo& c = RatingCombo();
        c.Core.SetDataSource(&DataSource);
        c.Core.SetDataField(field);
        if (edit)
            Data->Edit();
        c.Core.DoEnter();
        return c;
    }
    // Tags as SQLite holds them.
    QString StoredTag(const QString& column)
    {
        // Reads through a fresh query, so a change still pending in Data shows up only after
        // Data->Post.
        auto q = Query(QStringLiteral("SELECT %1 FROM Tags WHERE Id = 1").arg(column));
        q->Open();
        return q->Fields(0)->AsString();
    }

    // Scripted collects the errors the code reports in S.Errors; Timers holds the manual timers
    // that tests find by interval and fire themselves.
    TScriptedScope Scripted;
    TManualTimers Timers;
    TdaDataSource DataSource;
    std::unique_ptr<TdaQuery> Lookup;
    std::unique_ptr<TdaTable> LookupTable;
    std::unique_ptr<TdaQuery> Data;
    std::unique_ptr<TFakeLookupCombo> Combo;
};
