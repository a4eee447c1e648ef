/*
 * Builds a toolkit page: a vertical layout for the page's own controls, with the bottom-tabbed
 * sub-page control added to it on the first AddSubPage call. Sub-pages are then found again by
 * their object names.
 */
#include "toolkit/ToolkitPage.h"

#include <QTabWidget>
#include <QVBoxLayout>

TToolkitPage::TToolkitPage(TFormw& form, const QString& name, const QString& caption)
    : Form(form), PageLayout(new QVBoxLayout(this)), FCaption(caption)
{
    setObjectName(name);
    PageLayout->setContentsMargins(4, 4, 4, 4);
}

QWidget* TToolkitPage::AddSubPage(const QString& name, const QString& caption, bool enabled)
{
    // The tab control is created only when it is first needed. The stretch factor 1 gives it the
    // height the controls above it leave free.
    if (!FSubPages) {
        FSubPages = new QTabWidget(this);
        FSubPages->setObjectName(objectName() + QStringLiteral("SubPages"));
        FSubPages->setTabPosition(QTabWidget::South);
        FSubPages->setDocumentMode(false);
        PageLayout->addWidget(FSubPages, 1);
    }
    auto* page = new QWidget;
    page->setObjectName(name);
    page->setEnabled(enabled);
    FSubPages->addTab(page, caption);
    return page;
}

QWidget* TToolkitPage::SubPage(const QString& name) const
{
    if (!FSubPages)
        return nullptr;
    // This is a linear search over the tabs. When two sub-pages share a name, the first one added
    // wins.
    for (int i = 0; i < FSubPages->count(); ++i)
        if (FSubPages->widget(i)->objectName() == name)
            return FSubPages->widget(i);
    return nullptr;
}
