/*
 * Builds the manual submission tracker's record editor on a given sheet: a table with its data
 * source, one data-aware edit per field laid out in a grid, a record navigator and a help button.
 * Every edit and the navigator share the one data source, so moving between records updates all
 * the edits together. The constructor does not open the table; OpenTable does that on its own.
 * Double clicks on the two address edits pass their text to the form's browser opener.
 */
#include "toolkit/SubmissionTracker.h"
#include "controls/edits/DBEdit.h"
#include "controls/navigator/DBNavigator.h"
#include "data/DaDataSource.h"
#include "data/DaTable.h"
#include "platform/Command.h"
#include "toolkit/Formw.h"
#include "toolkit/TrackerTable.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

TSubmissionTracker::TSubmissionTracker(TFormw& form, QWidget* sheet) : QObject(sheet), Form(form)
{
    manurls = new TdaTable(this);
    manurls->SetName(QStringLiteral("manurls"));
    dsmanurls = new TdaDataSource(this);
    dsmanurls->setObjectName(QStringLiteral("dsmanurls"));
    dsmanurls->SetDataSet(manurls);

    // The labels as the form shows them.
    const struct { TdaDBEdit** edit; const char* name; const char* label; const char* field; } rows[] = {
        {&eSiteName, "eSiteName", "Name", "Site Name"},
        {&eSiteUrl, "eSiteUrl", "Url", "Site Url"},
        {&eSubmitUrl, "eSubmitUrl", "Url For Submissipn", "URL For Submission"},
        {&eDescription, "eDescription", "Site Desctiption", "Description"},
        {&eAdultSites, "eAdultSites", "Adult Sites Allowed", "Adult Sites"},
        {&eCommercialOnly, "eCommercialOnly", "Commercial Only", "Commercial Sites Only"},
        {&eLastSubmit, "eLastSubmit", "Last Submited", "Last Submit Date"},
        {&eUserName, "eUserName", "UserName", "UserName"},
        {&ePassword, "ePassword", "Password", "Password"},
        {&eComments, "eComments", "Comments", "Other Comments"},
    };
    auto* grid = new QGridLayout;
    int row = 0;
    for (const auto& r : rows) {
        auto* edit = new TdaDBEdit(sheet);
        edit->setObjectName(QLatin1String(r.name));
        edit->SetDataSource(dsmanurls);
        edit->SetDataField(QString::fromLatin1(r.field));
        *r.edit = edit;
        // The comments edit skips the counter, so the other nine fill slots 0 to 8 and the
        // comments get their own full-width row below them.
        if (edit == eComments)
            continue;
        auto* label = new QLabel(QString::fromLatin1(r.label), sheet);
        label->setBuddy(edit);
        // Two columns: names and addresses left, the rest right.
        const int col = row < 5 ? 0 : 2;
        grid->addWidget(label, row % 5, col);
        grid->addWidget(edit, row % 5, col + 1);
        ++row;
    }
    eComments->SetWordWrap(true);
    eComments->SetWantReturns(true);
    eComments->SetShowVertScrollBar(true);
    eComments->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* commentsLabel = new QLabel(QStringLiteral("Comments"), sheet);
    commentsLabel->setBuddy(eComments);
    grid->addWidget(commentsLabel, 5, 0, Qt::AlignTop);
    // Spanning columns 1 to 3 with row 5 stretched, the comments edit takes the extra width and
    // height of the sheet.
    grid->addWidget(eComments, 5, 1, 1, 3);
    grid->setRowStretch(5, 1);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 2);

    // The buttons of the platform's navigator; Delete asks first.
    TrackerNavigator = new TdaDBNavigator(sheet);
    TrackerNavigator->SetName(QStringLiteral("TrackerNavigator"));
    TrackerNavigator->SetNavButtonStyles(StandardNavStyles);
    TrackerNavigator->SetOptions({noConfirmDelete});
    TrackerNavigator->SetShowHint(true);
    TrackerNavigator->SetDataSource(dsmanurls);
    TrackerHelp = new QToolButton(sheet);
    TrackerHelp->setObjectName(QStringLiteral("TrackerHelp"));
    TrackerHelp->setText(QStringLiteral("Help"));
    TrackerHelp->setAutoRaise(true);
    connect(TrackerHelp, &QToolButton::clicked, this, [this] { Form.ShowHelp(HelpContext); });

    auto* bar = new QHBoxLayout;
    bar->addWidget(TrackerNavigator);
    bar->addWidget(TrackerHelp);
    bar->addStretch(1);
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(bar);
    layout->addLayout(grid, 1);

    for (TdaDBEdit* address : {eSiteUrl, eSubmitUrl})
        address->OnDblClick = [this, address](QObject*) { RunCommand([&] { OpenAddressOf(address); }); };
    sheet->setEnabled(true);
}

TSubmissionTracker::~TSubmissionTracker() = default;

void TSubmissionTracker::OpenTable() { TrackerTable::Open(*manurls); }

// Blank text does nothing; otherwise the trimmed text is handed on unchanged.
void TSubmissionTracker::OpenAddressOf(TdaDBEdit* edit)
{
    if (const QString address = edit->Text().trimmed(); !address.isEmpty())
        Form.OpenURLInBrowser(address);
}
