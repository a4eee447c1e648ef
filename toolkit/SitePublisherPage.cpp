#include "toolkit/SitePublisherPage.h"
#include "layout/LxToolbar.h"
#include "toolkit/Formw.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int kPublisherHelp = 69;

QToolButton* ToolbarButton(QWidget* toolbar, const char* name, const QString& caption)
{
    auto* b = new QToolButton(toolbar);
    b->setObjectName(QLatin1String(name));
    b->setText(caption);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(true);
    b->resize(b->sizeHint().expandedTo(QSize(60, 22)));
    return b;
}
}

TSitePublisherPage::TSitePublisherPage(TFormw& form)
    : TToolkitPage(form, QStringLiteral("SitePublisherPage"), QStringLiteral("Site Publisher"))
{
    PublisherToolbar = new TLxToolbar(this);
    PublisherToolbar->setObjectName(QStringLiteral("PublisherToolbar"));
    SpeedButton1 = ToolbarButton(PublisherToolbar, "SpeedButton1", QStringLiteral("Close"));
    button13 = ToolbarButton(PublisherToolbar, "button13", QStringLiteral("Help"));
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(button13, &QToolButton::clicked, this, [this] { button13Click(); });
    PageLayout->addWidget(PublisherToolbar);

    // The publisher's controls and its log fill these sub-pages.
    PublisherSheet = AddSubPage(QStringLiteral("PublisherSheet"), QStringLiteral("Publisher"), false);
    PublishLogSheet = AddSubPage(QStringLiteral("PublishLogSheet"), QStringLiteral("Publish Log"), false);
}

QToolButton* TSitePublisherPage::AddToolbarButton(const char* name, const QString& caption)
{
    QToolButton* b = ToolbarButton(PublisherToolbar, name, caption);
    TLxToolbarControlList& list = PublisherToolbar->ControlList();
    // Keep "Close" and "Help" last.
    for (QWidget* last : {static_cast<QWidget*>(SpeedButton1), static_cast<QWidget*>(button13)}) {
        list.Remove(last);
        list.Add(last);
    }
    PublisherToolbar->LayoutControls();
    return b;
}

void TSitePublisherPage::SpeedButton1Click() { Form.close(); }

void TSitePublisherPage::button13Click() { Form.ShowHelp(kPublisherHelp); }
