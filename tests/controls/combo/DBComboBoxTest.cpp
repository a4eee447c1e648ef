// The combo base and the data-aware combo box as windows, bound to a live query over a real
// SQLite table, with scripted services.
#include "controls/ControlFactory.h"
#include "controls/combo/DBComboBox.h"
#include "controls/combo/PopupListbox.h"
#include "platform/widgets/DropDownWindow.h"
#include "platform/widgets/SystemMetrics.h"
#include "tests/controls/EditFixture.h"

#include <QPainter>

using namespace widgettest;

namespace {
// Drives the combo base and the data-aware combo box through real key and mouse events sent to the
// inner edit widget, with items given as lines of description, TAB, code. Each test builds its
// control through the EditTest fixture (Bound or ShownForm, then Show) and moves focus with
// FocusTo. It then checks the text, ItemIndex, the popup list and, after Post, what the table row
// holds. The list opens with Alt+Down or the button, and closes by Return, Escape, Alt+Up, the
// button or a cancel-mode event, each either taking or dropping the choice as the test states.
// Layout tests pin system metrics so that pixel sizes can be checked.
TStringList Lines(std::initializer_list<const char*> lines)
{
    TStringList l;
    for (const char* s : lines)
        l.Add(QString::fromUtf8(s));
    return l;
}

// Keys go to the edit widget rather than the combo, because that is where FocusTo puts the focus;
// the text defaults to empty, so navigation keys carry no character.
void KeyTo(TdaDBCustomCombo* c, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = QString())
{
    Key(c->EditWidget(), key, mods, text);
}

// Each character becomes its upper-case key code, with Shift only for capitals, and carries itself
// as text: "g" sends Key_G with no modifier and the text "g".
void TypeTo(TdaDBCustomCombo* c, const QString& text)
{
    for (QChar ch : text)
        KeyTo(c, ch.toUpper().unicode(), ch.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, QString(ch));
}

// Adds to EditTest the step that takes activation back after a drop-down, and the prepared
// language combo that most tests start from.
class ComboTest : public EditTest {
protected:
    // The offscreen platform activates a drop-down window after it has closed again; the
    // form takes the activation back, as a desktop gives it back when a popup closes.
    void Reactivate()
    {
        // The late activation of the closed drop-down window must be processed first; otherwise it
        // could arrive after Show and take the activation away from the form again.
        QCoreApplication::processEvents();
        Show();
    }
    // The language combo: descriptions shown, codes stored in Lang (VARCHAR(10), 'en').
    TdaDBComboBox* LangCombo()
    {
        auto* c = Bound<TdaDBComboBox>("Lang");
        // With MapList each line splits at the TAB: the part before it is shown, the part after it
        // is what the field stores. The last code has 16 characters, more than Lang can hold.
        c->SetMapList(true);
        c->SetItems(Lines({"English\ten", "German\tde", "French\tfr", "Long\tabcdefghijklmnop"}));
        Show();
        return c;
    }
};
} // namespace

TEST_F(ComboTest, ShowsTheDescriptionAndStoresTheCodeOfTheChoice)
{
    TdaDBComboBox* c = LangCombo();
    EXPECT_EQ(c->Text(), "English");
    EXPECT_EQ(c->ItemIndex(), 0);
    FocusTo(c->EditWidget());
    EXPECT_EQ(c->Text(), "English");

    // Alt+Down opens the list with the current item 0 selected, and a plain Down then moves only
    // the popup's selection.
    KeyTo(c, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(c->IsDroppedDown());
    ASSERT_TRUE(c->PopupList()->Window()->isVisible());
    EXPECT_EQ(c->PopupList()->ItemIndex(), 0);
    KeyTo(c, Qt::Key_Down);
    EXPECT_EQ(c->PopupList()->ItemIndex(), 1);
    EXPECT_EQ(c->Text(), "English");   // the list moves, the text waits for the choice
    EXPECT_FALSE(c->Modified());

    // Return takes popup item 1. The text becomes German, both the control and its data link turn
    // modified, and the value to store is the code after the TAB.
    KeyTo(c, Qt::Key_Return);
    EXPECT_FALSE(c->IsDroppedDown());
    EXPECT_FALSE(c->PopupList()->Window()->isVisible());
    EXPECT_EQ(c->Text(), "German");
    EXPECT_TRUE(c->Modified());
    EXPECT_TRUE(c->DataLink()->Modified());
    EXPECT_EQ(c->GetStoredValue(), "de");

    // Leaving the control writes the code into the record, so Post stores 'de' while the combo
    // goes on showing the description.
    FocusTo(Other);
    Query->Post();
    EXPECT_EQ(Stored("Lang"), "de");
    EXPECT_EQ(c->Text(), "German");
    EXPECT_TRUE(Scripted.S.Errors.isEmpty());
}

TEST_F(ComboTest, EscClosesWithoutTakingAnything)
{
    TdaDBComboBox* c = LangCombo();
    FocusTo(c->EditWidget());
    // This row snapshot must still match after Escape and the focus change.
    const QString before = Row();
    KeyTo(c, Qt::Key_Down, Qt::AltModifier);
    KeyTo(c, Qt::Key_Down);
    KeyTo(c, Qt::Key_Down);
    KeyTo(c, Qt::Key_Escape);
    EXPECT_FALSE(c->IsDroppedDown());
    EXPECT_EQ(c->Text(), "English");
    EXPECT_FALSE(c->Modified());
    EXPECT_FALSE(c->DataLink()->Modified());
    FocusTo(Other);
    // The focus change may or may not have put the dataset into edit, so Post runs only when it
    // did.
    if (Query->State() == dsEdit)
        Query->Post();
    EXPECT_EQ(Row(), before);
}

TEST_F(ComboTest, AltUpClosesAcceptingAndTheButtonOfAnOpenComboToo)
{
    TdaDBComboBox* c = LangCombo();
    FocusTo(c->EditWidget());

    // The button opens a closed combo, and closes an open one accepting.
    c->Button()->Click();
    ASSERT_TRUE(c->IsDroppedDown());
    KeyTo(c, Qt::Key_Down);
    KeyTo(c, Qt::Key_Down);
    // Two Downs from English reach French, and clicking the button of the open combo takes it.
    Click(c->Button(), c->Button()->rect().center());
    EXPECT_FALSE(c->IsDroppedDown());
    EXPECT_EQ(c->Text(), "French");
    EXPECT_TRUE(c->DataLink()->Modified());

    // Up from French reaches German, and Alt+Up closes the list and takes it.
    KeyTo(c, Qt::Key_Down, Qt::AltModifier);
    KeyTo(c, Qt::Key_Up);
    KeyTo(c, Qt::Key_Up, Qt::AltModifier);
    EXPECT_FALSE(c->IsDroppedDown());
    EXPECT_EQ(c->Text(), "German");

    // A press outside the open list closes it accepting.
    KeyTo(c, Qt::Key_Down, Qt::AltModifier);
    KeyTo(c, Qt::Key_Up);
    // A cancel-mode event carrying the popup window and point (0,0) is sent to the combo. It
    // closes the list and takes English, which the Up before it selected.
    TCancelModeEvent outside(c->PopupList()->Window(), QPoint(0, 0));
    QCoreApplication::sendEvent(c, &outside);
    EXPECT_FALSE(c->IsDroppedDown());
    EXPECT_EQ(c->Text(), "English");
}

TEST_F(ComboTest, ValuesWithoutALineAndLinesWithoutATab)
{
    auto* c = Bound<TdaDBComboBox>("Lang");
    c->SetMapList(true);
    c->SetItems(Lines({"German\tde", "NoTab"}));
    Show();
    // 'en' has no line: nothing shows, and nothing is written back for it.
    EXPECT_EQ(c->Text(), "");
    EXPECT_EQ(c->ItemIndex(), -1);
    QString shown;
    // MapDisplayText looks a stored code up among the lines and gives back its description. An
    // empty code gives an empty description and still returns true.
    EXPECT_TRUE(c->MapDisplayText(QStringLiteral("de"), shown));
    EXPECT_EQ(shown, "German");
    EXPECT_TRUE(c->MapDisplayText(QString(), shown));
    EXPECT_EQ(shown, "");
    // An empty csDropDown text stores nothing; a line without a TAB stores nothing either.
    c->SetText(QString());
    EXPECT_EQ(c->GetStoredValue(), "");
    c->SetItemIndex(1);
    EXPECT_EQ(c->Text(), "NoTab");
    EXPECT_EQ(c->GetStoredValue(), "");
    // Without MapList the text is the value.
    c->SetMapList(false);
    // The field still holds 'en', now shown as it is, and MapDisplayText declines to map by
    // returning false.
    EXPECT_EQ(c->Text(), "en");
    EXPECT_FALSE(c->MapDisplayText(QStringLiteral("de"), shown));
}

TEST_F(ComboTest, AStoredValueLongerThanTheFieldIsRefused)
{
    TdaDBComboBox* c = LangCombo();
    const QString before = Row();
    FocusTo(c->EditWidget());
    KeyTo(c, Qt::Key_Down, Qt::AltModifier);
    // Three Downs from English reach the fourth line, Long, whose 16-character code cannot fit the
    // field.
    for (int i = 0; i < 3; ++i)
        KeyTo(c, Qt::Key_Down);
    KeyTo(c, Qt::Key_Return);
    // Return closes the list, and Reactivate gives the form back its activation before the focus
    // move below.
    Reactivate();
    EXPECT_EQ(c->Text(), "Long");

    // The write on leaving fails, so exactly one error is reported and the focus stays in the
    // combo with Long shown. Cancel then drops the edit, and the control reloads English from the
    // row.
    FocusTo(Other);
    ASSERT_EQ(Scripted.S.Errors.size(), 1);
    EXPECT_TRUE(Scripted.S.Errors[0].startsWith("Value too long for field 'Lang'")) << Scripted.S.Errors[0].toStdString();
    EXPECT_TRUE(c->IsFocused());
    EXPECT_EQ(c->Text(), "Long");
    Query->Cancel();
    EXPECT_EQ(Row(), before);
    EXPECT_EQ(c->Text(), "English");
}

TEST_F(ComboTest, DeleteClearsADropDownListWhenAllowed)
{
    TdaDBComboBox* c = LangCombo();
    // csDropDownList allows no free text, so Delete has an effect only once AllowClearKey is set.
    c->SetStyle(TdaDBComboBox::csDropDownList);
    FocusTo(c->EditWidget());
    KeyTo(c, Qt::Key_Delete);
    EXPECT_EQ(c->Text(), "English");   // not without AllowClearKey
    EXPECT_EQ(c->ItemIndex(), 0);

    c->SetAllowClearKey(true);
    KeyTo(c, Qt::Key_Delete);
    EXPECT_EQ(c->Text(), "");
    EXPECT_EQ(c->ItemIndex(), -1);
    EXPECT_TRUE(c->DataLink()->Modified());
    // The cleared choice is posted, and Stored then reads Lang as '<null>'.
    FocusTo(Other);
    Query->Post();
    EXPECT_EQ(Stored("Lang"), "<null>");
}

TEST_F(ComboTest, DropDownListCyclesByFirstLetterAndArrows)
{
    // This combo is unbound, so only its text and index are checked.
    auto* c = ShownForm().Add(new TdaDBComboBox);
    c->SetStyle(TdaDBComboBox::csDropDownList);
    c->SetItems(Lines({"Red", "Blue", "Green", "Black", "8 pt", "10 pt"}));
    Show();
    FocusTo(c->EditWidget());
    // Each step gives the key and its modifiers, then the text and index expected after it, with
    // the list still closed.
    struct Step {
        int key;
        Qt::KeyboardModifiers mods;
        const char* text;
        int index;
    };
    // B cycles through the items that start with B in list order, and arrows move by one but stop
    // at the ends. Keypad 1 finds '10 pt', and Q finds nothing.
    const Step steps[] = {
        {Qt::Key_B, Qt::NoModifier, "Blue", 1},
        {Qt::Key_B, Qt::NoModifier, "Black", 3},
        {Qt::Key_B, Qt::NoModifier, "Blue", 1},         // wraps
        {Qt::Key_Down, Qt::NoModifier, "Green", 2},     // next, closed
        {Qt::Key_Up, Qt::NoModifier, "Blue", 1},
        {Qt::Key_Up, Qt::NoModifier, "Red", 0},
        {Qt::Key_Up, Qt::NoModifier, "Red", 0},         // nothing before the first
        {Qt::Key_1, Qt::KeypadModifier, "10 pt", 5},    // keypad digits count
        {Qt::Key_Q, Qt::NoModifier, "10 pt", 5},        // no item: no change, nothing typed
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.text);
        // The text is left empty, so the first-letter search has only the key code to work with.
        KeyTo(c, s.key, s.mods, QString());
        EXPECT_FALSE(c->IsDroppedDown());
        EXPECT_EQ(c->Text(), s.text);
        EXPECT_EQ(c->ItemIndex(), s.index);
    }
}

TEST_F(ComboTest, ShowMatchTextCompletesWithTheTailSelected)
{
    auto* c = ShownForm().Add(new TdaDBComboBox);
    // ShowMatchText completes the typed text to the first item that starts with it, and selects
    // the completed tail.
    c->SetShowMatchText(true);
    c->SetItems(Lines({"Red", "Green", "Grey", "Blue"}));
    Show();
    FocusTo(c->EditWidget());
    // 'g' completes to Green rather than Grey, which comes later, with 'reen' selected: start 1,
    // length 4.
    TypeTo(c, "g");
    EXPECT_EQ(c->Text(), "Green");
    EXPECT_EQ(c->SelStart(), 1);
    EXPECT_EQ(c->SelLength(), 4);
    // The typed 're' replaces the selected tail and still matches Green, so the tail 'en' stays
    // selected.
    TypeTo(c, "re");
    EXPECT_EQ(c->Text(), "Green");
    EXPECT_EQ(c->SelText(), "en");
    TypeTo(c, "y");   // replaces the selected tail: Grey
    EXPECT_EQ(c->Text(), "Grey");
    EXPECT_EQ(c->SelLength(), 0);
    // No item: a free-text combo types it.
    TypeTo(c, "x");
    EXPECT_EQ(c->Text(), "Greyx");
}

TEST_F(ComboTest, OwnerDrawnListTypesAPrefixWithinItsTimeWindow)
{
    auto* c = ShownForm().Add(new TdaDBComboBox);
    // In owner-drawn mode OnDrawItem records each painted index and draws that item's text; an
    // index below 0 draws item 0.
    c->SetStyle(TdaDBComboBox::csOwnerDrawFixed);
    QList<int> drawn;
    c->OnDrawItem = [&](QWidget*, QPainter& p, int index, const QRect& r, TOwnerDrawState) {
        drawn << index;
        p.drawText(r, c->Items()[qMax(index, 0)]);
    };
    c->SetItems(Lines({"Red", "Blue", "Black", "Brown", "Bluish"}));
    // The type-ahead time window is measured on this scripted clock, which each step moves on by
    // its 'after'.
    qint64 now = 10000;
    c->SetTickCount([&] { return now; });
    Show();
    FocusTo(c->EditWidget());
    KeyTo(c, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(c->IsDroppedDown());
    // Each step gives the character typed, the milliseconds added before it, and the prefix and
    // popup selection expected after it.
    struct Step {
        char ch;
        qint64 after;
        const char* prefix;
        int selected;
    };
    // b selects Blue (1), and r after 1500 ms extends the prefix to 'br', Brown (3). After 1501 ms
    // the l starts a new prefix that matches nothing, so the selection is -1. Backspace leaves an
    // empty prefix. Then 'bl' still selects Blue, because it comes before Black, and 'bla' selects
    // Black (2).
    const Step steps[] = {
        {'b', 0, "b", 1},
        {'r', 1500, "br", 3},
        {'l', 1501, "l", -1},     // a pause: a new prefix, matching nothing
        {'b', 100, "lb", -1},
        {'\b', 100, "", -1},
        {'b', 100, "b", 1},
        {'l', 100, "bl", 1},
        {'a', 100, "bla", 2},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.prefix);
        now += s.after;
        if (s.ch == '\b')
            KeyTo(c, Qt::Key_Backspace);
        else
            KeyTo(c, QChar(s.ch).toUpper().unicode(), Qt::NoModifier, QString(QChar(s.ch)));
        EXPECT_EQ(c->PopupList()->TypeAhead().Prefix(), s.prefix);
        EXPECT_EQ(c->PopupList()->ItemIndex(), s.selected);
    }
    // A forced repaint must go through OnDrawItem.
    c->PopupList()->Window()->repaint();
    EXPECT_FALSE(drawn.isEmpty());
    // Return takes the type-ahead choice, Black at index 2.
    KeyTo(c, Qt::Key_Return);
    EXPECT_EQ(c->Text(), "Black");
    EXPECT_EQ(c->ItemIndex(), 2);
}

TEST_F(ComboTest, ListHeightAndItemsChangedWhileDroppingDown)
{
    auto* c = ShownForm().Add(new TdaDBComboBox);
    c->SetItems(Lines({"a", "b", "c"}));
    // With a fixed item height the popup is items × 13 + 4 high: three items give 43, and the list
    // is as wide as the combo.
    c->SetItemHeight(13);
    Show();
    FocusTo(c->EditWidget());
    KeyTo(c, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(c->IsDroppedDown());
    // DropDownCount is 8 without being set, and it caps the number of rows the popup is sized for.
    EXPECT_EQ(c->DropDownCount(), 8);
    EXPECT_EQ(c->PopupList()->Window()->height(), 3 * 13 + 4);
    EXPECT_EQ(c->PopupList()->Window()->width(), c->width());
    KeyTo(c, Qt::Key_Escape);

    // The handler replaces the items: the list shows the new ones, sized for them.
    c->OnDropDown = [c](QObject*) {
        TStringList more;
        for (int i = 0; i < 20; ++i)
            more.Add(QStringLiteral("item %1").arg(i));
        c->SetItems(more);
    };
    c->SetDropDownWidth(300);
    KeyTo(c, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(c->PopupList()->Count(), 20);
    EXPECT_EQ(c->PopupList()->Window()->height(), 8 * 13 + 4);
    EXPECT_EQ(c->PopupList()->Window()->width(), 300);
    KeyTo(c, Qt::Key_Down);
    KeyTo(c, Qt::Key_Return);
    EXPECT_EQ(c->Text(), "item 0");

    // A simple combo has no button and never opens.
    c->SetStyle(TdaDBComboBox::csSimple);
    EXPECT_FALSE(c->GetShowButton());
    KeyTo(c, Qt::Key_Down, Qt::AltModifier);
    c->DropDown();
    EXPECT_FALSE(c->IsDroppedDown());
}

TEST_F(ComboTest, ButtonPanelFollowsTheScrollBarWidth)
{
    // cx is the scroll bar width placed into the metrics. panel and button are the widths expected
    // at construction; after Loaded the panel takes the button's width.
    struct Case {
        int cx;
        int panel, button;
    };
    // With cx 16 the panel is 20 and the button 16; with cx 10 they are 17 and 15. The text always
    // ends one pixel left of the panel.
    for (const Case& k : {Case{16, 20, 16}, Case{10, 17, 15}}) {
        SCOPED_TRACE(k.cx);
        TSystemMetrics m = TSystemMetrics::Classic(96);
        m.CXVScroll = k.cx;
        // These metrics are in force for the combo built after this line in the same pass.
        TSystemMetricsScope scope(m);
        TdaDBCustomCombo combo;
        EXPECT_EQ(combo.ButtonPanel()->width(), k.panel);
        EXPECT_EQ(combo.ButtonPanel()->height(), 17);
        EXPECT_EQ(combo.Button()->width(), k.button);
        combo.resize(120, 24);
        combo.Loaded();
        EXPECT_EQ(combo.ButtonPanel()->width(), k.button);
        EXPECT_EQ(combo.GetButtonWidth(), k.button);
        EXPECT_EQ(combo.GetTextRight(), combo.ButtonPanel()->x() - 1);
    }
}

TEST_F(ComboTest, BorderlessTextRectangleAndShowButton)
{
    TSystemMetricsScope scope(TSystemMetrics::Classic(96));
    TdaDBCustomCombo combo;
    combo.SetBorder(false);
    combo.resize(120, 20);
    combo.Loaded();
    // Without a border the text rectangle starts at (2,2) and ends two pixels left of the panel.
    // The button starts one pixel above the top and is 21 high in a combo 20 high.
    const QRect r = combo.FormattingRect();
    EXPECT_EQ(r.left(), 2);
    EXPECT_EQ(r.top(), 2);
    EXPECT_EQ(r.right() + 1, combo.ButtonPanel()->x() - 2);
    EXPECT_EQ(combo.Button()->geometry(), QRect(0, -1, 16, 21));
    // With the button hidden the text runs to two pixels from the right edge, 118; showing it
    // again brings back the panel as the limit.
    combo.SetShowButton(false);
    EXPECT_EQ(combo.FormattingRect().right() + 1, 120 - 2);
    combo.SetShowButton(true);
    EXPECT_EQ(combo.FormattingRect().right() + 1, combo.ButtonPanel()->x() - 2);
}

TEST_F(ComboTest, BaseDropDownFiresTheButtonEventWithTheFieldEditing)
{
    // The combo base has no list of its own, so dropping it down fires OnButton.
    auto* c = Bound<TdaDBCustomCombo>("Gen");
    Show();
    FocusTo(c->EditWidget());
    std::vector<std::pair<bool, TDataSetState>> seen;
    // The handler records whether the combo counts as dropped down and which state the dataset is
    // in at that moment.
    c->OnButton = [&](QObject*) { seen.push_back({c->IsDroppedDown(), Query->State()}); };
    KeyTo(c, Qt::Key_Down, Qt::AltModifier);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].first);
    EXPECT_EQ(seen[0].second, dsEdit);
    // The combo was dropped down and the field in edit while the handler ran, and it is closed
    // again after the handler returns.
    EXPECT_FALSE(c->IsDroppedDown());
    // A failing handler still ends the drop-down.
    c->OnButton = [](QObject*) { throw Exception(QStringLiteral("no list")); };
    c->Button()->Click();
    EXPECT_FALSE(c->IsDroppedDown());
    // The handler's exception does not leave Click; its message goes to the scripted error
    // service.
    EXPECT_EQ(Scripted.S.Errors, QStringList{"no list"});
}

TEST_F(ComboTest, TheControlFactoryMakesTheComboBox)
{
    // The control is made from its registered class name and must also be a data control, so it is
    // bound through IDataControl rather than the concrete type.
    QWidget* w = CreateRegisteredControl(QStringLiteral("TdaDBComboBox"), &ShownForm().form);
    auto* c = qobject_cast<TdaDBComboBox*>(w);
    ASSERT_NE(c, nullptr);
    ShownForm().layout->addWidget(c);
    auto* data = dynamic_cast<IDataControl*>(w);
    ASSERT_NE(data, nullptr);
    c->SetMapList(true);
    c->SetItems(Lines({"German\tde", "English\ten"}));
    data->SetDataSource(Source.get());
    data->SetDataField(QStringLiteral("Lang"));
    Show();
    // The row holds 'en', which is found in the second line.
    EXPECT_EQ(c->Text(), "English");
    EXPECT_EQ(c->ButtonStyle(), cbsDownArrow);
}
