// The grid's cell-control decisions over ControlType lines, without a window: which control
// a field names, the check-box values and what a toggle writes, which click toggles, which
// cells use a control, which text a cell shows, "Module.Name" and the memo caption; and how
// a field's ControlType line is read (the last line wins, parameters cut at 255).
#include "controls/grid/CellControlRules.h"
#include "data/FieldSettingsLists.h"
#include "platform/StringList.h"

#include <QObject>
#include <gtest/gtest.h>

namespace {

TStringList Lines(std::initializer_list<const char*> lines)
{
    TStringList list;
    for (const char* l : lines)
        list.Add(QString::fromUtf8(l));
    return list;
}

class THost : public QObject, public IControlTypeHost {
public:
    TStringList& ControlType() override { return List; }
    TStringList List;
};

TEST(CellControlRules, ControlTypeLineOfAField)
{
    const QString longParams(300, QLatin1Char('x'));
    struct Case {
        TStringList lines;
        QString field, kind, params;
    } cases[] = {
        {Lines({"Name;CustomEdit;Edit1"}), "Name", "CustomEdit", "Edit1"},
        // The last line of the field wins.
        {Lines({"Name;CustomEdit;Edit1", "Name;Combo;Combo1"}), "Name", "Combo", "Combo1"},
        // Field names compare exactly.
        {Lines({"name;CustomEdit;Edit1"}), "Name", "", ""},
        {Lines({"Flag;CheckBox;Yes;No"}), "Flag", "CheckBox", "Yes;No"},
        {Lines({"Flag"}), "Flag", "", ""},
        {Lines({"Pic;Bitmap;" + longParams.toLatin1()}), "Pic", "Bitmap", longParams.left(255)},
    };
    for (const Case& c : cases) {
        THost host;
        host.List = c.lines;
        QString kind, params;
        GetControlTypeEntry(&host, c.field, kind, params);
        EXPECT_EQ(kind, c.kind) << c.lines.Text().toStdString();
        EXPECT_EQ(params, c.params) << c.lines.Text().toStdString();
    }
}

TEST(CellControlRules, ControlNameOfTheFirstControlLine)
{
    struct Case {
        TStringList lines;
        QString field, expected;
    } cases[] = {
        {Lines({"Name;CustomEdit;NameEdit"}), "Name", "NameEdit"},
        {Lines({"Kind;LookupCombo;KindCombo"}), "Kind", "KindCombo"},
        {Lines({"Kind;Combo;KindBox"}), "Kind", "KindBox"},
        // The first control line of the field counts, other kinds and fields are passed by.
        {Lines({"Flag;CheckBox;T;F", "Name;RichEdit;Rich1", "Name;Combo;First", "Name;CustomEdit;Second"}), "Name",
         "First"},
        // Kinds and field names compare exactly.
        {Lines({"Name;customedit;NameEdit"}), "Name", ""},
        {Lines({"NAME;CustomEdit;NameEdit"}), "Name", ""},
        // A control line without a name names nothing, and the scan stops there.
        {Lines({"Name;CustomEdit", "Name;Combo;Later"}), "Name", ""},
        {Lines({}), "Name", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CellControlNameInLines(c.lines, c.field), c.expected) << c.lines.Text().toStdString();
    EXPECT_EQ(RichEditControlNameInLines(Lines({"Body;Combo;X", "Body;RichEdit;Rich1"}), QStringLiteral("Body")),
              QStringLiteral("Rich1"));
}

TEST(CellControlRules, CheckBoxValuesNeedFourItems)
{
    struct Case {
        TStringList lines;
        bool found;
        QString checked, unchecked;
    } cases[] = {
        {Lines({"Flag;CheckBox;True;False"}), true, "True", "False"},
        {Lines({"Flag;CheckBox;Y;N;extra"}), true, "Y", "N"},
        {Lines({"Flag;CheckBox;;"}), true, "", ""},
        // Two or three items: no check box.
        {Lines({"Flag;CheckBox"}), false, "", ""},
        {Lines({"Flag;CheckBox;True"}), false, "", ""},
        {Lines({"Flag;checkbox;True;False"}), false, "", ""},
        {Lines({"Other;CheckBox;True;False"}), false, "", ""},
        // The first line of four items counts.
        {Lines({"Flag;CheckBox;T", "Flag;CheckBox;1;0", "Flag;CheckBox;Y;N"}), true, "1", "0"},
    };
    for (const Case& c : cases) {
        QString checked, unchecked;
        EXPECT_EQ(CheckBoxValuesInLines(c.lines, QStringLiteral("Flag"), checked, unchecked), c.found)
            << c.lines.Text().toStdString();
        EXPECT_EQ(checked, c.checked);
        EXPECT_EQ(unchecked, c.unchecked);
    }
}

TEST(CellControlRules, ToggleComparesAsTheDrawingDoes)
{
    struct Case {
        QString text;
        bool shown;
        QString written;
    } cases[] = {
        {"True", true, "False"},
        {"False", false, "True"},
        // Stored in another case: drawn checked, and toggled off as drawn.
        {"true", true, "False"},
        {"TRUE", true, "False"},
        {"false", false, "True"},
        // Neither value: becomes the checked value.
        {"maybe", false, "True"},
        {"", false, "True"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckBoxShowsChecked(c.text, QStringLiteral("True")), c.shown) << c.text.toStdString();
        EXPECT_EQ(CheckBoxToggledText(c.text, QStringLiteral("True"), QStringLiteral("False")), c.written)
            << c.text.toStdString();
    }
}

TEST(CellControlRules, ClickKindThatToggles)
{
    struct Case {
        bool singleOption, doubleClick, toggles;
    } cases[] = {{true, false, true}, {true, true, false}, {false, false, false}, {false, true, true}};
    for (const Case& c : cases)
        EXPECT_EQ(CheckBoxClickToggles(c.singleOption, c.doubleClick), c.toggles) << c.singleOption << c.doubleClick;
}

TEST(CellControlRules, CellsThatUseAControl)
{
    struct Case {
        QString kind;
        bool found, dateTime, pickerOff, uses;
    } cases[] = {
        {"CustomEdit", true, false, false, true},   {"LookupCombo", true, false, false, true},
        {"Combo", true, false, false, true},        {"Bitmap", false, false, false, true},
        {"ImageIndex", false, false, false, true},  {"CheckBox", false, false, false, true},
        {"RichEdit", false, false, false, false},   {"", false, false, false, false},
        {"combo", true, false, false, false},
        // A control name that finds nothing: the in-place editor.
        {"CustomEdit", false, false, false, false},
        // Date-time fields: the picker, unless switched off (or none registered).
        {"", false, true, false, true},             {"", false, true, true, false},
        {"CustomEdit", true, true, true, true},     {"CustomEdit", false, true, false, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UsesCellControlKind(c.kind, c.found, c.dateTime, c.pickerOff), c.uses)
            << c.kind.toStdString() << c.found << c.dateTime << c.pickerOff;
}

TEST(CellControlRules, TextSourceOfACell)
{
    using S = TCellTextSource;
    auto facts = [](bool field, bool blob, bool rich, bool memo, bool empty, bool inserting, bool show, bool maps) {
        TCellTextFacts f;
        f.HasField = field;
        f.Blob = blob;
        f.RichEditLine = rich;
        f.Memo = memo;
        f.DataSetEmpty = empty;
        f.Inserting = inserting;
        f.GridShow = show;
        f.ControlMaps = maps;
        return f;
    };
    struct Case {
        TCellTextFacts f;
        S source;
    } cases[] = {
        {facts(false, false, false, false, false, false, false, false), S::None},
        {facts(true, true, true, true, false, false, false, false), S::RichText},
        {facts(true, true, false, true, false, false, false, false), S::MemoMarker},
        {facts(true, true, false, true, false, false, true, false), S::MemoText},
        {facts(true, true, false, true, true, false, true, false), S::MemoEmpty},
        {facts(true, true, false, true, true, true, false, false), S::MemoMarker},
        {facts(true, false, false, false, false, false, false, true), S::MappedText},
        {facts(true, false, false, false, false, false, false, false), S::DisplayText},
        // A "RichEdit" line on a field that is no blob: its display text.
        {facts(true, false, true, false, false, false, false, false), S::DisplayText},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(CellTextSource(cases[i].f), cases[i].source) << "case " << i;
}

TEST(CellControlRules, QualifiedNamesAndCaption)
{
    struct Case {
        QString name;
        bool qualified;
        QString part;
    } cases[] = {{"NameEdit", false, "NameEdit"}, {"Module.NameEdit", true, "NameEdit"}, {"A.B.C", true, "B.C"},
                 {".Edit", true, "Edit"},         {"Module.", true, ""}};
    for (const Case& c : cases) {
        const TCellControlName n = SplitCellControlName(c.name);
        EXPECT_EQ(n.Qualified, c.qualified) << c.name.toStdString();
        EXPECT_EQ(n.Name, c.part) << c.name.toStdString();
    }
    EXPECT_EQ(MemoDialogCaption(QStringLiteral("Page~notes~")), QStringLiteral("Page notes "));
    EXPECT_EQ(MemoDialogCaption(QStringLiteral("Notes")), QStringLiteral("Notes"));
}

} // namespace
