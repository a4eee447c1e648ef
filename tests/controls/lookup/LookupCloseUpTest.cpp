// Closing the lookup combo's list: not-in-list, accepting the grid's row, going back to the
// values held on entry, and a write that fails.
#include "tests/controls/lookup/LookupFixture.h"

TEST_F(LookupTest, NotInListAcceptedKeepsAndWritesTheText)
{
    // The bound combo shows "Mature" on entry, as the restoring tests below check.
    TFakeLookupCombo& combo = BoundRatingCombo();
    QStringList asked;
    // The handler gets the lookup table and the typed text, and setting accept keeps the text as
    // the new value.
    combo.Core.OnNotInList = [&](QObject*, TDataSet* table, const QString& text, bool& accept) {
        EXPECT_EQ(table, Lookup.get());
        asked << text;
        accept = true;
    };
    bool closedTaken = false;
    // The close-up reports the dataset it fills and whether a value was taken.
    combo.Core.OnCloseUp = [&](QObject*, TDataSet*, TDataSet* fill, bool taken) {
        EXPECT_EQ(fill, Data.get());
        closedTaken = taken;
    };
    combo.AltDown();
    combo.Key(VK_END);
    // Selecting all and typing replaces the whole text, so it matches no row of the list.
    combo.SelectAll();
    combo.Type(QStringLiteral("Kids only"));
    combo.Enter();
    EXPECT_EQ(asked, QStringList{QStringLiteral("Kids only")});
    EXPECT_TRUE(closedTaken);
    EXPECT_EQ(combo.Text, QStringLiteral("Kids only"));
    // The key value becomes the typed text itself, and the post below stores it in the table.
    EXPECT_EQ(combo.Core.GetKeyValue(), QStringLiteral("Kids only"));
    Data->Post();
    EXPECT_EQ(StoredTag(QStringLiteral("Rating")), QStringLiteral("Kids only"));
}

TEST_F(LookupTest, NotInListRefusedRestoresEntryTextAndKey)
{
    TFakeLookupCombo& combo = BoundRatingCombo();
    combo.Core.OnNotInList = [](QObject*, TDataSet*, const QString&, bool& accept) { accept = false; };
    combo.AltDown();
    combo.SelectAll();
    combo.Type(QStringLiteral("Kids only"));
    combo.Enter();
    // After a refusal the list is closed and both text and key go back to what they were on entry,
    // so the post stores "Mature" again.
    EXPECT_FALSE(combo.Shown);
    EXPECT_EQ(combo.Text, QStringLiteral("Mature"));
    EXPECT_EQ(combo.Core.GetKeyValue(), QStringLiteral("Mature"));
    Data->Post();
    EXPECT_EQ(StoredTag(QStringLiteral("Rating")), QStringLiteral("Mature"));
}

TEST_F(LookupTest, DropDownListWithoutAMatchRestores)
{
    // Bound and unbound: the typed text matches no row, so nothing is taken.
    for (bool bound : {true, false}) {
        TFakeLookupCombo& combo = bound ? BoundRatingCombo() : RatingCombo(csDropDownList);
        combo.Core.Style = csDropDownList;
        if (!bound) {
            // An unbound combo has no field to read, so a value is set and DoEnter records it as
            // the entry value to restore to.
            combo.Core.SetLookupValue(QStringLiteral("Mature"));
            combo.Core.DoEnter();
        }
        // Starting as true proves that the close-up really reported false.
        bool taken = true;
        combo.Core.OnCloseUp = [&](QObject*, TDataSet*, TDataSet*, bool t) { taken = t; };
        combo.AltDown();
        combo.SelectAll();
        combo.Type(QStringLiteral("zz"));
        EXPECT_EQ(combo.Text, QStringLiteral("zz"));
        combo.Enter();
        EXPECT_FALSE(taken) << bound;
        EXPECT_EQ(combo.Text, QStringLiteral("Mature")) << bound;
        EXPECT_EQ(combo.Core.GetLookupValue(), QStringLiteral("Mature")) << bound;
        if (bound) {
            Data->Post();
            EXPECT_EQ(StoredTag(QStringLiteral("Rating")), QStringLiteral("Mature"));
        }
    }
}

TEST_F(LookupTest, EscapeRestoresTheEntryValues)
{
    TFakeLookupCombo& combo = BoundRatingCombo();
    combo.AltDown();
    combo.Down();
    // Two steps down from "Mature" show "14 years", yet the field is only written on close, so Esc
    // leaves it untouched.
    combo.Down();
    EXPECT_EQ(combo.Text, QStringLiteral("14 years"));
    combo.Escape();
    EXPECT_FALSE(combo.Shown);
    EXPECT_EQ(combo.Text, QStringLiteral("Mature"));
    EXPECT_EQ(combo.Core.GetKeyValue(), QStringLiteral("Mature"));
    EXPECT_EQ(Data->FieldByName(QStringLiteral("Rating"))->AsString(), QStringLiteral("Mature"));

    // Unbound: the same.
    TFakeLookupCombo& unbound = RatingCombo(csDropDownList);
    unbound.Core.SetLookupValue(QStringLiteral("General"));
    unbound.Core.DoEnter();
    unbound.AltDown();
    // One step down from "General" shows "Mature".
    unbound.Down();
    EXPECT_EQ(unbound.Text, QStringLiteral("Mature"));
    unbound.Escape();
    EXPECT_EQ(unbound.Text, QStringLiteral("General"));
    EXPECT_EQ(unbound.Core.GetLookupValue(), QStringLiteral("General"));
}

TEST_F(LookupTest, EnterAndTabAcceptTheGridRow)
{
    for (int key : {VK_RETURN, VK_TAB}) {
        TFakeLookupCombo& combo = BoundRatingCombo();
        combo.AltDown();
        // One step up from "Mature" shows "General".
        combo.Up();
        EXPECT_EQ(combo.Text, QStringLiteral("General"));
        if (key == VK_RETURN)
            combo.Enter();
        else
            combo.Tab();
        EXPECT_FALSE(combo.Shown) << key;
        EXPECT_EQ(Data->FieldByName(QStringLiteral("Rating"))->AsString(), QStringLiteral("General")) << key;
        Data->Post();
        EXPECT_EQ(StoredTag(QStringLiteral("Rating")), QStringLiteral("General")) << key;
        // The stored value is set back so the next key starts from the same row.
        Exec(QStringLiteral("UPDATE Tags SET Rating = 'Mature'"));
    }
}

TEST_F(LookupTest, TypedSearchThenEnterTakesTheFoundRow)
{
    // Enter within the search delay runs the pending search first.
    TFakeLookupCombo& combo = BoundRatingCombo();
    combo.AltDown();
    combo.SelectAll();
    combo.Type(QStringLiteral("saf"));
    combo.Enter();
    // "saf" finds the row by its start, and Enter takes that row.
    EXPECT_EQ(combo.Text, QStringLiteral("Safe for kids"));
    Data->Post();
    EXPECT_EQ(StoredTag(QStringLiteral("Rating")), QStringLiteral("Safe for kids"));
}

TEST_F(LookupTest, AWriteThatFailsRestoresAndTellsWhy)
{
    // Sbots holds 8 characters: a longer typed key cannot be written.
    TFakeLookupCombo& combo = BoundRatingCombo(QStringLiteral("Sbots"));
    EXPECT_EQ(combo.Text, QStringLiteral("none"));
    combo.AltDown();
    combo.SelectAll();
    combo.Type(QStringLiteral("a value too long"));
    combo.Enter();
    EXPECT_FALSE(combo.Shown);
    // The failed write shows exactly one error and closes the list with the entry values back.
    ASSERT_EQ(Scripted.S.Errors.size(), 1);
    EXPECT_EQ(combo.Text, QStringLiteral("none"));
    EXPECT_EQ(combo.Core.GetKeyValue(), QStringLiteral("none"));
    EXPECT_EQ(Data->FieldByName(QStringLiteral("Sbots"))->AsString(), QStringLiteral("none"));
    Data->Post();
    EXPECT_EQ(StoredTag(QStringLiteral("Sbots")), QStringLiteral("none"));

    // A row whose key is too long for the field: the pick from the grid fails the same way.
    combo.Core.DoEnter();
    Data->Edit();
    combo.AltDown();
    combo.Down();   // the key is not in the list: the first row
    combo.Down();
    combo.Down();
    // At ten characters, "Restricted" is longer than the field's eight, so picking it fails like
    // the typed key did.
    EXPECT_EQ(combo.Text, QStringLiteral("Restricted"));   // 10 characters
    combo.Enter();
    EXPECT_EQ(Scripted.S.Errors.size(), 2);
    EXPECT_EQ(combo.Text, QStringLiteral("none"));
    Data->Post();
    EXPECT_EQ(StoredTag(QStringLiteral("Sbots")), QStringLiteral("none"));
}

TEST_F(LookupTest, ClickOutsideClosesAccepting)
{
    TFakeLookupCombo& combo = BoundRatingCombo();
    combo.AltDown();
    combo.Down();
    // A press outside closes and accepts: one step down from "Mature" writes "Restricted".
    combo.Core.CancelMode(false);
    EXPECT_FALSE(combo.Shown);
    EXPECT_EQ(Data->FieldByName(QStringLiteral("Rating"))->AsString(), QStringLiteral("Restricted"));
    // A press on the combo itself, its button or its grid is not outside.
    combo.AltDown();
    combo.Core.CancelMode(true);
    EXPECT_TRUE(combo.Shown);
}

TEST_F(LookupTest, DropDownRefusedWithoutAnOpenTable)
{
    Combo = std::make_unique<TFakeLookupCombo>();
    // A combo with no lookup table and one with a closed table both refuse and show the two logged
    // dialogs.
    Combo->Core.DropDown();
    EXPECT_FALSE(Combo->Shown);
    TFakeLookupCombo& combo = RatingCombo();
    Lookup->Close();
    combo.Core.DropDown();
    EXPECT_FALSE(combo.Shown);
    EXPECT_EQ(Scripted.S.Log, (QStringList{QStringLiteral("dialog: No lookup table specified!"),
                                           QStringLiteral("dialog: Lookup table is not active!")}));
    // 20 pixels or less: nothing.
    Lookup->Open();
    // This is the same 20-pixel limit that PositionDropDown enforces.
    combo.Width = 20;
    combo.Core.DropDown();
    EXPECT_FALSE(combo.Shown);
    combo.Width = 21;
    combo.Core.DropDown();
    EXPECT_TRUE(combo.Shown);
}

TEST_F(LookupTest, AsACellControlKeysGoBackToTheGridAndTheWriteKeepsTheCell)
{
    // The fake grid records every key the combo passes back to it.
    TFakeHostGrid grid;
    TFakeLookupCombo& combo = BoundRatingCombo();
    combo.Host = &grid;
    // Closed: the grid's navigation keys and an unmodified Esc are the grid's.
    combo.Down();
    combo.Key(VK_PRIOR);
    combo.Escape();
    EXPECT_EQ(grid.Received, (QList<int>{VK_DOWN, VK_PRIOR, VK_ESCAPE}));
    EXPECT_FALSE(combo.Shown);
    // Alt+Down drops the list down instead; typed keys are offered to the grid's OnKeyDown.
    combo.AltDown();
    ASSERT_TRUE(combo.Shown);
    combo.Down();
    // While the list is open, Down moves in the list and is not passed on, so the grid still holds
    // three keys.
    EXPECT_EQ(grid.Received.size(), 3);
    combo.Enter();
    EXPECT_EQ(Data->FieldByName(QStringLiteral("Rating"))->AsString(), QStringLiteral("Restricted"));
    // The cell control is kept exactly once during the write, and released afterwards.
    EXPECT_EQ(combo.KeepOn, 1);   // the cell control stayed while the value was written
    EXPECT_FALSE(combo.Keeping);
}
