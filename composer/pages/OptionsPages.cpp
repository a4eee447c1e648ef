// Pages "4. Options" and "5. Other": the edits of the file's TagSettings row, bound to `tss`
// over `tssq`. The places of the four lookup combos (robots, distribution, rating,
// classification) are kept in page 4's first group for the lookup combos.
#include "composer/MainData.h"
#include "composer/MainForm.h"
#include "controls/edits/DBEdit.h"
#include "data/DaDataSource.h"
#include "data/DaQuery.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

TdaDBEdit* OptionEdit(QWidget* parent, TdaDataSource* source, const char* name, const char* field)
{
    auto* edit = new TdaDBEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->SetDataSource(source);
    edit->SetDataField(QString::fromLatin1(field));
    return edit;
}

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
    auto* slot = new QWidget(parent);
    slot->setObjectName(QString::fromLatin1(place));
    auto* layout = new QVBoxLayout(slot);
    layout->setContentsMargins(0, 0, 0, 0);
    form->addRow(label, slot);
}

} // namespace

void TForm1::BuildOptionsPages()
{
    tss = new TdaDataSource(this);
    tss->setObjectName(QStringLiteral("tss"));
    tss->SetDataSet(FData->tssq);

    // Page "4. Options".
    auto* options = new QVBoxLayout(TabSheet2);
    QFormLayout* form = nullptr;
    QGroupBox* typeName = Group(TabSheet2, "GroupBox1", QStringLiteral("TYPE - NAME"), form);
    daDBEdit3 = OptionEdit(typeName, tss, "daDBEdit3", "Generator");
    form->addRow(QStringLiteral("Generator"), daDBEdit3);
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

    QGroupBox* http = Group(TabSheet2, "GroupBox2", QStringLiteral("TYPE-HTTP"), form);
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
    options->addStretch(1);

    // Page "5. Other".
    auto* other = new QVBoxLayout(TabSheet3);
    QGroupBox* pics = Group(TabSheet3, "GroupBox3", QStringLiteral(" PICS RATINGS : (1) Safe Surf, (2) RSAC, && (3) WebBurbia "), form);
    daDBEdit11 = OptionEdit(pics, tss, "daDBEdit11", "SSURF");
    form->addRow(QStringLiteral("1)"), daDBEdit11);
    daDBEdit10 = OptionEdit(pics, tss, "daDBEdit10", "RSAC");
    form->addRow(QStringLiteral("2)"), daDBEdit10);
    daDBEdit12 = OptionEdit(pics, tss, "daDBEdit12", "WEBURBIA");
    form->addRow(QStringLiteral("3)"), daDBEdit12);
    other->addWidget(pics);

    QGroupBox* links = Group(TabSheet3, "GroupBox4", QStringLiteral(" Link Tags "), form);
    daDBEdit13 = OptionEdit(links, tss, "daDBEdit13", "LINK");
    form->addRow(QStringLiteral("Help"), daDBEdit13);
    daDBEdit14 = OptionEdit(links, tss, "daDBEdit14", "REL");
    form->addRow(QStringLiteral("Contents"), daDBEdit14);
    other->addWidget(links);

    QGroupBox* revisit = Group(TabSheet3, "GroupBox5", QStringLiteral(" Revisit && Pragma"), form);
    Edit2 = new QLineEdit(QStringLiteral("30 days"), revisit);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    form->addRow(QStringLiteral("Revisit"), Edit2);
    CheckBox1 = new QCheckBox(QStringLiteral("Use Pragma (Browser Cache = FALSE)"), revisit);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    form->addRow(CheckBox1);
    other->addWidget(revisit);
    other->addStretch(1);

    BuildOptionCombos();
}
