// The lookup combo's incremental search: the search delay, completion of the typed
// beginning, and completion held back after a deletion.
#include "tests/controls/lookup/LookupFixture.h"

TEST_F(LookupTest, TwoQuickKeysRunOneSearch)
{
    TFakeLookupCombo& combo = RatingCombo();
    combo.AltDown();
    ASSERT_TRUE(combo.Shown);
    TManualTimer* timer = Timers.WithInterval(333);
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(combo.Core.SearchDelay(), 333);
    combo.SelectAll();
    combo.Type(QStringLiteral("ma"));
    EXPECT_EQ(timer->Starts, 1);   // the second key does not restart the running timer
    EXPECT_EQ(Lookup->FieldByName(QStringLiteral("Ratext"))->AsString(), QStringLiteral("General"));
    EXPECT_TRUE(timer->Fire());
    EXPECT_EQ(timer->Fired, 1);
    EXPECT_FALSE(timer->Enabled());
    EXPECT_EQ(Lookup->FieldByName(QStringLiteral("Ratext"))->AsString(), QStringLiteral("Mature"));
    EXPECT_EQ(combo.Core.LastSearchText, QStringLiteral("ma"));
    EXPECT_TRUE(combo.Core.Found);
    // The next key starts it again.
    combo.Type(QStringLiteral("x"));
    EXPECT_EQ(timer->Starts, 2);
    timer->Fire();
    EXPECT_FALSE(combo.Core.Found);
}

TEST_F(LookupTest, CompletionSelectsTheTailAndBackspaceHoldsItBack)
{
    // Over a query (a sequential search) and over an indexed table (a seek on its index).
    for (bool indexed : {false, true}) {
        TFakeLookupCombo* c;
        if (indexed) {
            Combo.reset();
            LookupTable = DaTable(QStringLiteral("Words"));
            LookupTable->Open();
            Combo = std::make_unique<TFakeLookupCombo>();
            Combo->Core.SetLookupTable(LookupTable.get());
            Combo->Core.SetLookupField(QStringLiteral("Word"));
            c = Combo.get();
        } else {
            Exec(QStringLiteral("INSERT INTO Ratings VALUES ('abc')"));
            c = &RatingCombo();
        }
        TFakeLookupCombo& combo = *c;
        combo.Core.ShowMatchText = true;
        combo.AltDown();
        combo.Type(QStringLiteral("ab"));
        ASSERT_TRUE(Timers.WithInterval(333)->Fire()) << indexed;
        EXPECT_EQ(combo.Text, QStringLiteral("abc")) << indexed;
        EXPECT_EQ(combo.Start, 2) << indexed;
        EXPECT_EQ(combo.Length, 1) << indexed;
        EXPECT_EQ(combo.Core.GetKeyValue(), QStringLiteral("abc")) << indexed;

        combo.Backspace();
        EXPECT_EQ(combo.Text, QStringLiteral("ab")) << indexed;
        EXPECT_EQ(combo.Core.LastSearchText, QStringLiteral("~~~~")) << indexed;
        combo.Core.IncrementalSearch();
        EXPECT_EQ(combo.Text, QStringLiteral("ab")) << indexed;   // found, not completed
        EXPECT_TRUE(combo.Core.Found) << indexed;
    }
}

TEST_F(LookupTest, TypingWithAutoDropDownSearchesAndDropsDown)
{
    TFakeLookupCombo& combo = RatingCombo(csDropDown, true);
    combo.Type(QStringLiteral("r"));
    EXPECT_TRUE(combo.Shown);
    EXPECT_EQ(Lookup->FieldByName(QStringLiteral("Ratext"))->AsString(), QStringLiteral("Restricted"));
    EXPECT_EQ(combo.Text, QStringLiteral("r"));
}

TEST_F(LookupTest, DropDownListIgnoresDeletionWhileClosed)
{
    TFakeLookupCombo& combo = RatingCombo(csDropDownList);
    combo.Core.SetLookupValue(QStringLiteral("Mature"));
    combo.SelectAll();
    combo.Key(VK_DELETE);
    combo.Backspace();
    EXPECT_EQ(combo.Text, QStringLiteral("Mature"));
    EXPECT_EQ(combo.Core.GetLookupValue(), QStringLiteral("Mature"));
    // With AllowClearKey, Delete on the whole text clears the value.
    combo.Core.AllowClearKey = true;
    combo.SelectAll();
    combo.Key(VK_DELETE);
    EXPECT_EQ(combo.Text, QString());
    EXPECT_EQ(combo.Core.GetLookupValue(), QString());
}

TEST_F(LookupTest, HugePasteSearchesAndFindsNothing)
{
    TFakeLookupCombo& combo = BoundRatingCombo();
    combo.AltDown();
    ASSERT_TRUE(combo.Core.BeforePaste());
    combo.Text = QString(10000, QLatin1Char('M'));
    combo.Modified = true;
    combo.Core.Change();
    combo.Core.AfterPaste();
    EXPECT_FALSE(combo.Core.Found);
    combo.Enter();
    // Not in the list, accepted as typed text (csDropDown), but too long for the field.
    EXPECT_EQ(Scripted.S.Errors.size(), 1);
    EXPECT_EQ(combo.Text, QStringLiteral("Mature"));
    Data->Post();
    EXPECT_EQ(StoredTag(QStringLiteral("Rating")), QStringLiteral("Mature"));
}

TEST_F(LookupTest, SearchTypedOnFromAFoundBeginningFindsWhatAFullSearchFinds)
{
    // Texts typed one after another, with the grid moved in between once: every search
    // lands where a search from the first record lands.
    Exec(QStringLiteral("INSERT INTO Ratings VALUES ('Mat'), ('Matters'), ('mature'), ('Mb'), ('Ma')"));
    TFakeLookupCombo& combo = RatingCombo();
    auto twin = DaQuery(QStringLiteral("SELECT * FROM Ratings"), false);
    twin->Open();
    combo.AltDown();
    const QStringList typed{QStringLiteral("m"), QStringLiteral("ma"), QStringLiteral("mat"), QStringLiteral("matt"),
                            QStringLiteral("ma"), QStringLiteral("mb"), QStringLiteral("m"), QStringLiteral("mat"),
                            QStringLiteral("MATU"), QStringLiteral("x")};
    for (int i = 0; i < typed.size(); ++i) {
        if (i == 7)
            Lookup->Last();   // the user moved through the list meanwhile
        combo.Text = typed[i];
        combo.Core.IncrementalSearch();
        const bool found = twin->Locate(QStringLiteral("Ratext"), typed[i], loCaseInsensitive | loPartialKey);
        EXPECT_EQ(combo.Core.Found, found) << typed[i].toStdString();
        if (found)
            EXPECT_EQ(Lookup->RecNo(), twin->RecNo()) << typed[i].toStdString();
    }
}
