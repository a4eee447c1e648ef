// Pages "4. Options" and "5. Other": the edits of the file's TagSettings row, bound to `tss`
// over `tssq` (over the working set while several files are selected), and the pages'
// toolbars. The places of the four lookup combos (robots, distribution, rating,
// classification) are kept in page 4's first group for the lookup combos. The commands are
// in OptionsPageHandlers.cpp.
#include "composer/MainData.h"
#include "composer/MainForm.h"
#include "composer/pages/PageButtons.h"
#include "controls/edits/DBEdit.h"
#include "data/DaDataSource.h"
#include "data/DaQuery.h"
#include "layout/LxToolbar.h"
#include "platform/Command.h"
#include "platform/Services.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The edit reads and writes `field` of whichever dataset `source` carries, so changing tss's
// dataset rebinds every edit at once.
TdaDBEdit* OptionEdit(QWidget* parent, TdaDataSource* source, const char* name, const char* field)
{
    auto* edit = new TdaDBEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->SetDataSource(source);
    edit->SetDataField(QString::fromLatin1(field));
    return edit;
}

// `form` is an out parameter that is set to the new box's form layout. The caller's single `form`
// variable then points at the latest box, so rows go to whichever group was made last.
QGroupBox* Group(QWidget* parent, const char* name, const QString& caption, QFormLayout*& form)
{
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    form = new QFormLayout(box);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    return box;
}

// A row for a lookup combo: the label, and an empty place the combo takes.
void ComboPlace(QWidget* parent, QFormLayout* form, const QString& label, const char* place)
{
    // The slot's object name is what OptionCombo looks up: "sbotc" plus "Place" gives
    // "sbotcPlace". Zero margins let the combo fill the row the way an edit would.
    auto* slot = new QWidget(parent);
    slot->setObjectName(QString::fromLatin1(place));
    auto* layout = new QVBoxLayout(slot);
    layout->setContentsMargins(0, 0, 0, 0);
    form->addRow(label, slot);
}

} // namespace

// Both pages must already have their QVBoxLayouts, which BuildOptionsPages creates before calling
// this function. Inserting at index 0 puts each toolbar above the page's groups.
void TForm1::BuildOptionsToolbars()
{
    auto* options = new TLxToolbar(TabSheet2);
    options->setObjectName(QStringLiteral("OptionsToolbar"));
    ldefopt = ToolButton(options, "ldefopt", QStringLiteral("Load Defaults"), QStringLiteral("Load the domain's default options"));
    wdefopt = ToolButton(options, "wdefopt", QStringLiteral("Write Defaults"), QStringLiteral("Make these options the domain's defaults"));
    rhtmlopt = ToolButton(options, "rhtmlopt", QStringLiteral("Read Html"), QStringLiteral("Read HTML Properties"));
    SpeedButton7 = ToolButton(options, "SpeedButton7", QStringLiteral("Clear All"), QStringLiteral("Empty the options"));
    saveopt = ToolButton(options, "saveopt", QStringLiteral("Next"), QStringLiteral("Save and go on to the other tags"));
    OptionsHelp = ToolButton(options, "OptionsHelp", QStringLiteral("Help"));
    // The static_cast relies on the page layout being the QVBoxLayout made in BuildOptionsPages.
    static_cast<QVBoxLayout*>(TabSheet2->layout())->insertWidget(0, options);

    auto* other = new TLxToolbar(TabSheet3);
    other->setObjectName(QStringLiteral("OtherToolbar"));
    Button11 = ToolButton(other, "Button11", QStringLiteral("Click here if your page is \"Safe for Kids\" "),
                          QStringLiteral("Rate the page as suitable for all ages"));
    SpeedButton5 = ToolButton(other, "SpeedButton5", QStringLiteral("Clear All"), QStringLiteral("Empty the PICS, link, revisit and pragma tags"));
    SpeedButton6 = ToolButton(other, "SpeedButton6", QStringLiteral("Next"), QStringLiteral("Go on to generate the tags"));
    OtherHelp = ToolButton(other, "OtherHelp", QStringLiteral("Help"));
    SpeedButton10 = ToolButton(other, "SpeedButton10", QStringLiteral("Custom"), QStringLiteral("Go to the custom tags"));
    static_cast<QVBoxLayout*>(TabSheet3->layout())->insertWidget(0, other);

    // Every click goes through OnClick's command wrapper, so an exception from RequireOpen or from
    // a post is shown to the user instead of leaving the slot.
    OnClick(ldefopt, this, [this] { ldefoptClick(); });
    OnClick(wdefopt, this, [this] { wdefoptClick(); });
    OnClick(rhtmlopt, this, [this] { rhtmloptClick(); });
    OnClick(SpeedButton7, this, [this] { SpeedButton7Click(); });
    OnClick(saveopt, this, [this] { saveoptClick(); });
    OnClick(OptionsHelp, this, [] { Services().ShowHelp(5); });
    OnClick(Button11, this, [this] { Button11Click(); });
    OnClick(SpeedButton5, this, [this] { SpeedButton5Click(); });
    OnClick(SpeedButton6, this, [this] { SpeedButton6Click(); });
    OnClick(OtherHelp, this, [] { Services().ShowHelp(0); });
    OnClick(SpeedButton10, this, [this] { SpeedButton10Click(); });
}

void TForm1::BuildOptionsPages()
{
    // tss must exist before the edits, because each edit binds to it as it is created. The form
    // owns it as parent.
    tss = new TdaDataSource(this);
    tss->setObjectName(QStringLiteral("tss"));
    tss->SetDataSet(FData->tssq);

    // Page "4. Options".
    auto* options = new QVBoxLayout(TabSheet2);
    QFormLayout* form = nullptr;
    QGroupBox* typeName = Group(TabSheet2, "TypeNameGroup", QStringLiteral("TYPE - NAME"), form);
    daDBEdit3 = OptionEdit(typeName, tss, "daDBEdit3", "Generator");
    form->addRow(QStringLiteral("Generator"), daDBEdit3);
    // Each place stays empty until BuildOptionCombos puts a combo into it. The order of rows here
    // fixes where the robots, distribution and rating combos appear.
    ComboPlace(typeName, form, QStringLiteral("S-BOTS"), "sbotcPlace");
    ComboPlace(typeName, form, QStringLiteral("Distribution"), "distcPlace");
    ComboPlace(typeName, form, QStringLiteral("Rating"), "sratcPlace");
    daDBEdit8 = OptionEdit(typeName, tss, "daDBEdit8", "Language");
    form->addRow(QStringLiteral("Language"), daDBEdit8);
    daDBEdit5 = OptionEdit(typeName, tss, "daDBEdit5", "Author");
    form->addRow(QStringLiteral("Author"), daDBEdit5);
    daDBEdit4 = OptionEdit(typeName, tss, "daDBEdit4", "Copyright");
    form->addRow(QStringLiteral("Copyright"), daDBEdit4);
    ComboPlace(typeName, form, QStringLiteral("Classification"), "sclsslPlace");
    options->addWidget(typeName);

    QGroupBox* http = Group(TabSheet2, "TypeHttpGroup", QStringLiteral("TYPE-HTTP"), form);
    daDBEdit1 = OptionEdit(http, tss, "daDBEdit1", "Replyto");
    form->addRow(QStringLiteral("Reply to E-Mail Address"), daDBEdit1);
    daDBEdit2 = OptionEdit(http, tss, "daDBEdit2", "refresh");
    form->addRow(QStringLiteral("Refresh"), daDBEdit2);
    daDBEdit6 = OptionEdit(http, tss, "daDBEdit6", "BullDate");
    form->addRow(QStringLiteral("Bulletin-Date"), daDBEdit6);
    daDBEdit7 = OptionEdit(http, tss, "daDBEdit7", "BullText");
    form->addRow(QStringLiteral("Bulletin-Text (Text of your Announcement)"), daDBEdit7);
    daDBEdit9 = OptionEdit(http, tss, "daDBEdit9", "Expires");
    form->addRow(QStringLiteral("Document (Page) Expires"), daDBEdit9);
    options->addWidget(http);
    // The stretch keeps both groups at the top of the page when it is taller than they are.
    options->addStretch(1);

    // Page "5. Other".
    auto* other = new QVBoxLayout(TabSheet3);
    // In a group title, "&&" shows as a single ampersand. Rows 1) to 3) edit SSURF, RSAC and
    // WEBURBIA, in that order.
    QGroupBox* pics = Group(TabSheet3, "PicsGroup", QStringLiteral(" PICS RATINGS : (1) Safe Surf, (2) RSAC, && (3) WebBurbia "), form);
    daDBEdit11 = OptionEdit(pics, tss, "daDBEdit11", "SSURF");
    form->addRow(QStringLiteral("1)"), daDBEdit11);
    daDBEdit10 = OptionEdit(pics, tss, "daDBEdit10", "RSAC");
    form->addRow(QStringLiteral("2)"), daDBEdit10);
    daDBEdit12 = OptionEdit(pics, tss, "daDBEdit12", "WEBURBIA");
    form->addRow(QStringLiteral("3)"), daDBEdit12);
    other->addWidget(pics);

    QGroupBox* links = Group(TabSheet3, "LinkGroup", QStringLiteral(" Link Tags "), form);
    daDBEdit13 = OptionEdit(links, tss, "daDBEdit13", "LINK");
    // The rows captioned Help and Contents edit the LINK and REL fields.
    form->addRow(QStringLiteral("Help"), daDBEdit13);
    daDBEdit14 = OptionEdit(links, tss, "daDBEdit14", "REL");
    form->addRow(QStringLiteral("Contents"), daDBEdit14);
    other->addWidget(links);

    QGroupBox* revisit = Group(TabSheet3, "RevisitGroup", QStringLiteral(" Revisit && Pragma"), form);
    // Edit2 and CheckBox1 are plain widgets that are not bound to tss, so their values exist only
    // in the controls. Edit2 starts out as "30 days".
    Edit2 = new QLineEdit(QStringLiteral("30 days"), revisit);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    form->addRow(QStringLiteral("Revisit"), Edit2);
    CheckBox1 = new QCheckBox(QStringLiteral("Use Pragma (Browser Cache = FALSE)"), revisit);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    form->addRow(CheckBox1);
    other->addWidget(revisit);
    other->addStretch(1);
    BuildOptionsToolbars();
    // This call must come after the places above exist. OptionCombo looks each one up with
    // findChild, and a missing place leaves its combo with no parent and no layout.
    BuildOptionCombos();
}
