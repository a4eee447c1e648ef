/*
 * Builds the "Semi-Auto Search Engine Submit" sub-page and sends the selected files to one search
 * engine. The constructor lays out the toolbar, the engine radio group, the subdirectory box, the
 * file grid and the read-only "Current URL" box. The submit button and a double click in the grid
 * both go through RunCommand to button22Click. FormCreate must run after the site publisher page
 * exists, because it binds the grid to that page's daQuery2 and hooks the enclosing tab widget so
 * SheetEntered runs when the sheet is entered. button22Click hands the selection, the engine and
 * the subdirectory to Submission::RunSubmit, whose callbacks reach back into the form, Edit5 and
 * LookupSiteAddress.
 */
#include "toolkit/SearchEngineSubmit.h"
#include "controls/RadioGroup.h"
#include "controls/grid/DBGrid.h"
#include "data/DaDataSource.h"
#include "data/DaQuery.h"
#include "layout/LxToolbar.h"
#include "net/NestedWait.h"
#include "net/SkIPInfo.h"
#include "platform/Command.h"
#include "platform/Services.h"
#include "toolkit/ContactInfo.h"
#include "toolkit/Formw.h"
#include "toolkit/GridSelection.h"
#include "toolkit/SitePublisherPage.h"
#include "toolkit/SubmissionAddress.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The upper bound on how long LookupSiteAddress waits for a host lookup: 30 seconds.
constexpr int kLookupTimeoutMs = 30000;

QToolButton* ToolbarButton(QWidget* toolbar, const char* name, const QString& caption)
{
    auto* b = new QToolButton(toolbar);
    b->setObjectName(QLatin1String(name));
    b->setText(caption);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(true);
    // The button is never smaller than 60 by 22 pixels, and grows when its caption's size hint
    // asks for more.
    b->resize(b->sizeHint().expandedTo(QSize(60, 22)));
    return b;
}

// The host part of a site as stored ("www.example.org", perhaps with a port or a path).
QString HostOfSite(const QString& site)
{
    QString host = site.trimmed();
    for (const QChar stop : {QLatin1Char('/'), QLatin1Char(':')})
        if (const qsizetype at = host.indexOf(stop); at >= 0)
            host.truncate(at);
    return host;
}
} // namespace

TSearchEngineSubmit::TSearchEngineSubmit(TFormw& form, QWidget* sheet) : QObject(sheet), Form(form), FSheet(sheet)
{
    SubmitToolbar = new TLxToolbar(sheet);
    SubmitToolbar->setObjectName(QStringLiteral("SubmitToolbar"));
    button22 = ToolbarButton(SubmitToolbar, "button22", QStringLiteral("3. Submit the selected URL(s) to the Engine (#1)"));
    Button19 = ToolbarButton(SubmitToolbar, "Button19", QStringLiteral("Contact Info"));
    Button25 = ToolbarButton(SubmitToolbar, "Button25", QStringLiteral("Help"));

    QStringList engines;
    for (int e = 0; e < Submission::EngineCount; ++e)
        engines << Submission::Engine(e).Name;
    // The entries follow Submission's engine order, so ItemIndex is the engine number that
    // RunSubmit takes; the first engine starts selected.
    RadioGroup1 = new TRadioGroup(QStringLiteral("1. Select Search Engine"), engines, sheet);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->SetColumns(4);
    RadioGroup1->SetItemIndex(0);

    Edit6 = new QLineEdit(sheet);
    Edit6->setObjectName(QStringLiteral("Edit6"));
    Edit6->setToolTip(QStringLiteral("Server Sub Directory"));
    auto* subLabel = new QLabel(QStringLiteral("Server Subdirectory i.e. test"), sheet);
    subLabel->setBuddy(Edit6);

    daDataSource3 = new TdaDataSource(this);
    daDataSource3->setObjectName(QStringLiteral("daDataSource3"));
    daDBGrid3 = new TdaDBGrid(sheet);
    daDBGrid3->setObjectName(QStringLiteral("daDBGrid3"));
    daDBGrid3->setToolTip(QStringLiteral("Files available for publish"));
    // Whole rows can be multi-selected, with no in-place editing and no indicator column, because
    // button22Click reads the values of the selected rows.
    daDBGrid3->SetOptions((daDBGrid3->Options() | dgMultiSelect | dgRowSelect) & ~(dgEditing | dgIndicator));
    daDBGrid3->Selected().Add(QStringLiteral("Zazaza HTM File\t80\tDocuments Available to Publish"));

    Edit5 = new QLineEdit(sheet);
    Edit5->setObjectName(QStringLiteral("Edit5"));
    Edit5->setReadOnly(true);
    auto* urlLabel = new QLabel(QStringLiteral("Current URL"), sheet);
    urlLabel->setBuddy(Edit5);

    auto* sub = new QHBoxLayout;
    sub->addWidget(subLabel);
    sub->addWidget(Edit6, 1);
    auto* url = new QHBoxLayout;
    url->addWidget(urlLabel);
    url->addWidget(Edit5, 1);
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(SubmitToolbar);
    layout->addWidget(RadioGroup1);
    layout->addLayout(sub);
    layout->addWidget(daDBGrid3, 1);
    layout->addLayout(url);

    SiteLookup = new TskIPInfo(this);
    SiteLookup->SetName(QStringLiteral("SiteLookup"));

    // Submitting runs under RunCommand, whether from the button or a grid double click, while
    // Contact Info and Help call the form directly.
    connect(button22, &QToolButton::clicked, this, [this] { RunCommand([this] { button22Click(); }); });
    connect(Button19, &QToolButton::clicked, this, [this] { Form.Button19Click(); });
    connect(Button25, &QToolButton::clicked, this, [this] { Form.ShowHelp(HelpContext); });
    daDBGrid3->OnDblClick = [this](QObject*) { RunCommand([this] { button22Click(); }); };
    sheet->setEnabled(true);
}

TSearchEngineSubmit::~TSearchEngineSubmit() = default;

void TSearchEngineSubmit::FormCreate()
{
    daDataSource3->SetDataSet(Form.SitePublisher->daQuery2);
    daDBGrid3->SetDataSource(daDataSource3);
    // A page added to a QTabWidget is reparented to the tab widget's internal stacked widget, so
    // the tab widget is the sheet's grandparent. When it isn't found, SheetEntered is never
    // hooked.
    auto* tabs = qobject_cast<QTabWidget*>(FSheet->parentWidget() ? FSheet->parentWidget()->parentWidget() : nullptr);
    if (tabs)
        connect(tabs, &QTabWidget::currentChanged, this, [this, tabs](int) {
            if (tabs->currentWidget() == FSheet)
                SheetEntered();
        });
}

void TSearchEngineSubmit::SheetEntered()
{
    // With no domain chosen there is no contact row to edit, so "Contact Info" is turned off.
    if (Form.CurrentSite.isEmpty())
        Button19->setEnabled(false);
}

void TSearchEngineSubmit::button22Click()
{
    // The wait cursor stays up for the whole call to RunSubmit.
    TWaitCursor wait;
    const QString site = Form.CurrentSite;
    // SubmitList is cleared and then refilled with one value of the "Zazaza HTM File" field per
    // selected row. An empty selection gives RunSubmit an empty path list.
    Form.SubmitList.Clear();
    for (const QString& path : SelectedFieldValues(*daDBGrid3, QStringLiteral("Zazaza HTM File")))
        Form.SubmitList.Add(path);
    const int engine = RadioGroup1->ItemIndex();
    const Submission::TEngineInfo& info = Submission::Engine(engine);
    // The contact e-mail is read only for engines that need it; every other engine gets an empty
    // string.
    const QString email = info.NeedsEmail ? ContactInfo::Email(*Form.ainfoQuery, site) : QString();

    Submission::TSubmitSinks sinks;
    sinks.Status = [this](int panel, const QString& text) { Form.SetStatus(panel, text); };
    sinks.ShowAddress = [this](const QString& text) {
        Edit5->setText(text);
        // Moving the cursor to 0 shows the start of a long address rather than its end.
        Edit5->setCursorPosition(0);
    };
    sinks.Open = [this](const QString& address) { return Form.OpenURLInBrowser(address); };
    sinks.LookupSite = [this](const QString& s, QString& error) { return LookupSiteAddress(s, error); };
    sinks.Message = [](const QString& text) { Services().ShowMessage(text); };
    QStringList paths;
    for (int i = 0; i < Form.SubmitList.Count(); ++i)
        paths << Form.SubmitList[i];
    // The subdirectory is passed exactly as typed, without trimming.
    Submission::RunSubmit(engine, site, Edit6->text(), paths, email, sinks);
}

QString TSearchEngineSubmit::LookupSiteAddress(const QString& site, QString& error)
{
    const QString host = HostOfSite(site);
    if (host.isEmpty()) {
        error = QStringLiteral("No domain is chosen");
        return {};
    }
    // id stays -1 until the request is issued. Any completion whose id doesn't match is ignored,
    // so only this lookup's result can set done.
    int id = -1;
    bool done = false;
    int status = 0;
    QString description;
    SiteLookup->OnRequestComplete = [&](QObject*, int requestId, int code, const QString& text) {
        if (requestId != id)
            return;
        done = true;
        status = code;
        description = text;
    };
    // The handler captures this frame's locals by reference. Clearing it on every return path
    // keeps a later completion from writing into a frame that no longer exists.
    struct TUnbind {
        TskIPInfo* info;
        ~TUnbind() { info->OnRequestComplete = nullptr; }
    } unbind{SiteLookup};
    try {
        // Starting the lookup may throw; in that case the function returns empty with the
        // component's message.
        SiteLookup->SetWinsockLoaded(true);
        SiteLookup->SetHostName(host);
    } catch (const EskBase& e) {
        error = QStringLiteral("Looking up %1 failed: %2").arg(host, e.Message());
        return {};
    }
    id = SiteLookup->LastRequestID();
    // A nested event loop runs until the completion handler sets done or 30 s pass. A timeout
    // returns empty with its own error text.
    NestedWait wait(SiteLookup);
    if (!wait.Run([&] { return done; }, kLookupTimeoutMs)) {
        error = QStringLiteral("Looking up %1 did not end").arg(host);
        return {};
    }
    // A nonzero code is a failure. When the component gave no text, the standard error text for
    // that code is used instead.
    if (status != 0) {
        error = QStringLiteral("Looking up %1 failed: %2")
                    .arg(host, description.isEmpty() ? TskBase::FormatErrorText(status) : description);
        return {};
    }
    // On success this is the address the component resolved for the host.
    return SiteLookup->HostAddress();
}
