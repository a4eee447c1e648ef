// The index chooser's items and choices, without a window.
#include "controls/lookupdialog/KeyComboList.h"

#include <gtest/gtest.h>

namespace {

// Each index entry is name, fields, descending, case-insensitive; the first entry's empty name is
// the primary index. Each field entry is name, label, visible. ByHidden uses a hidden field and
// ByGone a field not in the list, and neither gets a label item.
TKeyComboListInput People()
{
    TKeyComboListInput in;
    in.Indexes = {{"", "Id", false, false},
                  {"ByName", "Name", false, true},
                  {"ByNameDesc", "Name", true, true},
                  {"ByCity", "City;Name", false, false},
                  {"ByHidden", "Secret", false, false},
                  {"ByGone", "Missing", false, false}};
    in.Fields = {{"Id", "Id", true}, {"Name", "Name", true}, {"City", "Home~Town", true}, {"Secret", "Secret", false}};
    return in;
}

// One configuration of the chooser, with the items and selected position it must produce.
struct ListCase {
    const char* what;
    bool showAll;
    const char* primaryKeyName;
    const char* indexName;
    const char* indexFieldNames;
    QStringList items;
    int itemIndex;
};

TEST(KeyComboList, ItemsAndTheIndexInForce)
{
    // Label mode lists one item per usable index, labelled by its first field: "Home~Town" shows
    // as "Home Town", and a descending index adds " - Desc". Name mode lists raw names, with the
    // primary shown as PrimaryKeyName or "PrimaryKey" when that is empty. IndexName and
    // IndexFieldNames match ignoring case, and IndexFieldNames is tried first.
    const ListCase cases[] = {
        {"labels, primary in force", false, "PrimaryKey", "", "",
         {"Id", "Name", "Name - Desc", "Home Town"}, 0},
        {"the descending index in force shows its own item", false, "PrimaryKey", "ByNameDesc", "",
         {"Id", "Name", "Name - Desc", "Home Town"}, 2},
        {"the ascending one", false, "PrimaryKey", "byname", "",
         {"Id", "Name", "Name - Desc", "Home Town"}, 1},
        {"IndexFieldNames wins over IndexName", false, "PrimaryKey", "ByName", "city;name",
         {"Id", "Name", "Name - Desc", "Home Town"}, 3},
        {"fields named by no index: nothing chosen", false, "PrimaryKey", "", "Secret",
         {"Id", "Name", "Name - Desc", "Home Town"}, -1},
        {"names, primary as PrimaryKey", true, "PrimaryKey", "", "",
         {"PrimaryKey", "ByName", "ByNameDesc", "ByCity", "ByHidden", "ByGone"}, 0},
        {"names, the given primary name", true, "Main", "ByCity", "",
         {"Main", "ByName", "ByNameDesc", "ByCity", "ByHidden", "ByGone"}, 3},
        {"an empty primary name reads PrimaryKey", true, "", "", "",
         {"PrimaryKey", "ByName", "ByNameDesc", "ByCity", "ByHidden", "ByGone"}, 0},
    };
    for (const ListCase& c : cases) {
        TKeyComboListInput in = People();
        in.ShowAllIndexes = c.showAll;
        in.PrimaryKeyName = QString::fromUtf8(c.primaryKeyName);
        in.IndexName = QString::fromUtf8(c.indexName);
        in.IndexFieldNames = QString::fromUtf8(c.indexFieldNames);
        // Builds from the input alone, so each case starts from a fresh People().
        const TKeyComboList out = BuildKeyComboList(in);
        EXPECT_EQ(out.Items, c.items) << c.what;
        EXPECT_EQ(out.ItemIndex, c.itemIndex) << c.what;
    }
}

// With a master source the list given in Items is returned untouched, whatever the indexes are.
TEST(KeyComboList, DetailTableKeepsItsList)
{
    TKeyComboListInput in = People();
    in.HasMasterSource = true;
    in.Items = {"kept"};
    in.ItemIndex = 0;
    const TKeyComboList out = BuildKeyComboList(in);
    EXPECT_EQ(out.Items, QStringList{"kept"});
    EXPECT_EQ(out.ItemIndex, 0);
}

// When refreshing, a list whose every item still matches a current label is kept as given, and
// ItemIndex follows IndexName within it ("Name - Desc" at 0). One stale item rebuilds the whole
// list, and "Name - Desc" moves to 2.
TEST(KeyComboList, RefreshKeepsGoodItemsAndRebuildsStaleOnes)
{
    TKeyComboListInput in = People();
    in.Refreshing = true;
    in.Items = {"Name - Desc", "Id"};   // still names fields: kept as it is
    in.IndexName = "ByNameDesc";
    TKeyComboList out = BuildKeyComboList(in);
    EXPECT_EQ(out.Items, (QStringList{"Name - Desc", "Id"}));
    EXPECT_EQ(out.ItemIndex, 0);

    in.Items = {"Old label"};           // a field was relabelled: built again
    out = BuildKeyComboList(in);
    EXPECT_EQ(out.Items, (QStringList{"Id", "Name", "Name - Desc", "Home Town"}));
    EXPECT_EQ(out.ItemIndex, 2);
}

// A chooser text, the mode it is read in, and the expected outcome.
struct ChoiceCase {
    const char* chosen;
    bool showAll;
    bool found;
    bool byName;
    const char* indexName;
    int position;
};

// Labels match exactly, so "name" finds nothing. In name mode the result carries the index name,
// which is empty for the primary, and IndexPosition is -1.
TEST(KeyComboList, ChoosingAnItem)
{
    const ChoiceCase cases[] = {
        {"Name - Desc", false, true, false, "", 2},
        {"Name", false, true, false, "", 1},
        {"Home Town", false, true, false, "", 3},
        {"name", false, false, false, "", -1},        // exact text only
        {"PrimaryKey", true, true, true, "", -1},     // clears IndexName
        {"ByCity", true, true, true, "ByCity", -1},
    };
    for (const ChoiceCase& c : cases) {
        TKeyComboListInput in = People();
        in.ShowAllIndexes = c.showAll;
        const TKeyComboChoice r = ResolveKeyComboChoice(in, QString::fromUtf8(c.chosen));
        EXPECT_EQ(r.Found, c.found) << c.chosen;
        EXPECT_EQ(r.ByName, c.byName) << c.chosen;
        EXPECT_EQ(r.IndexName, QString::fromUtf8(c.indexName)) << c.chosen;
        EXPECT_EQ(r.IndexPosition, c.position) << c.chosen;
    }
}

// Both indexes cover Name, and the case-insensitive one wins although listed second.
TEST(KeyComboList, CaseInsensitiveIndexesAreLookedAtFirst)
{
    TKeyComboListInput in;
    in.Fields = {{"Name", "Name", true}};
    in.Indexes = {{"Exact", "Name", false, false}, {"NoCase", "Name", false, true}};
    EXPECT_EQ(ResolveKeyComboChoice(in, "Name").IndexPosition, 1);
}

} // namespace
