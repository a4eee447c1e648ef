#include "composer/dialogs/SitePropertyControls.h"
#include "composer/sites/DomainName.h"
#include "controls/RadioGroup.h"
#include "platform/Services.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>

TSitePropertyControls BuildSitePropertyControls(QWidget* parent, const QString& dateLabel)
{
    TSitePropertyControls c;
    c.Group = new QGroupBox(QStringLiteral(" Domain Properties "), parent);
    auto* form = new QFormLayout(c.Group);
    c.Edit1 = new QLineEdit(c.Group);
    c.Edit1->setObjectName(QStringLiteral("Edit1"));
    c.Edit1->setMaxLength(MaxDomainNameLength);
    c.Edit2 = new QLineEdit(c.Group);
    c.Edit2->setObjectName(QStringLiteral("Edit2"));
    c.Edit2->setMaxLength(50);
    c.Memo1 = new QPlainTextEdit(c.Group);
    c.Memo1->setObjectName(QStringLiteral("Memo1"));
    c.Memo1->setTabChangesFocus(true);
    c.Edit4 = new QLineEdit(c.Group);
    c.Edit4->setObjectName(QStringLiteral("Edit4"));
    c.Edit4->setMaxLength(50);
    c.Edit4->setText(DateToStr(Services().Now()));
    c.RadioGroup1 = new TRadioGroup(QStringLiteral(" Domain Type"), {QStringLiteral("Standard"), QStringLiteral("Dublin Core")}, c.Group);
    c.RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    form->addRow(QStringLiteral("Domain Name"), c.Edit1);
    form->addRow(QStringLiteral("Creator"), c.Edit2);
    form->addRow(QStringLiteral("Description"), c.Memo1);
    form->addRow(dateLabel, c.Edit4);
    form->addRow(c.RadioGroup1);
    return c;
}
