/*
 * Builds the domain-properties form on a dialog: the group of fields above an action, Cancel and
 * Help row. It hands back pointers to the widgets, so each dialog fills and reads them itself.
 * Cancel and Help are wired here; the action button is left for the caller to connect.
 */
#include "composer/dialogs/SitePropertyControls.h"
#include "composer/sites/DomainName.h"
#include "controls/RadioGroup.h"
#include "platform/Services.h"

#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>

TSitePropertyControls BuildSitePropertyControls(QDialog* parent, const QString& dateLabel, const QString& action,
                                                int helpContext)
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
    // Tab moves focus out of the description instead of inserting a tab character.
    c.Memo1->setTabChangesFocus(true);
    c.Edit4 = new QLineEdit(c.Group);
    c.Edit4->setObjectName(QStringLiteral("Edit4"));
    c.Edit4->setMaxLength(50);
    // The date line is filled when the form is built, so both the add and the modify dialogs start
    // with today's date.
    c.Edit4->setText(DateToStr(Services().Now()));
    c.RadioGroup1 = new TRadioGroup(QStringLiteral(" Domain Type"), {QStringLiteral("Standard"), QStringLiteral("Dublin Core")}, c.Group);
    c.RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    form->addRow(QStringLiteral("Domain Name"), c.Edit1);
    form->addRow(QStringLiteral("Creator"), c.Edit2);
    form->addRow(QStringLiteral("Description"), c.Memo1);
    form->addRow(dateLabel, c.Edit4);
    form->addRow(c.RadioGroup1);

    // The buttons are parented to the dialog rather than the group, so they sit in the row below
    // it.
    c.Button1 = new QPushButton(action, parent);
    c.Button1->setObjectName(QStringLiteral("Button1"));
    c.Button2 = new QPushButton(QStringLiteral("Cancel"), parent);
    c.Button2->setObjectName(QStringLiteral("Button2"));
    c.Button3 = new QPushButton(QStringLiteral("Help"), parent);
    c.Button3->setObjectName(QStringLiteral("Button3"));
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    for (QPushButton* b : {c.Button1, c.Button2, c.Button3}) {
        // With auto-default off, Enter in a line edit does not press the action button.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    // The layout is installed on `parent`. Qt does not replace an existing layout, so this should
    // be called once, on a dialog that has no layout yet.
    auto* layout = new QVBoxLayout(parent);
    layout->addWidget(c.Group);
    layout->addLayout(buttons);
    QObject::connect(c.Button2, &QPushButton::clicked, parent, &QDialog::reject);
    QObject::connect(c.Button3, &QPushButton::clicked, parent, [helpContext] { Services().ShowHelp(helpContext); });
    return c;
}
