/*
 * A row of ten buttons that moves through and edits the dataset behind a data source. TLink
 * attaches to the source and calls UpdateButtons on activation, data, scroll and edit-state
 * changes, so the enabled states follow the dataset whoever moves it. Each click runs BtnClick
 * under RunCommand. The button names, captions and hints all share the TButton index order.
 */
#include "toolkit/StandInNavigator.h"
#include "data/Intl.h"
#include "data/IntlTexts.h"
#include "platform/Command.h"
#include "platform/Services.h"
#include "platform/db/DataLink.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"

#include <QHBoxLayout>
#include <QToolButton>

class TStandInNavigator::TLink : public TDataLink {
public:
    explicit TLink(TStandInNavigator& nav) : FNav(nav) {}

protected:
    // Every notification recomputes all ten states.
    void ActiveChanged() override { FNav.UpdateButtons(); }
    void DataSetChanged() override { FNav.UpdateButtons(); }
    void DataSetScrolled(int) override { FNav.UpdateButtons(); }
    void EditingChanged() override { FNav.UpdateButtons(); }

private:
    TStandInNavigator& FNav;
};

TStandInNavigator::TStandInNavigator(QWidget* parent) : QWidget(parent), FLink(std::make_unique<TLink>(*this))
{
    // These tables are indexed by TButton, so they must stay in the order nbFirst through
    // nbRefresh.
    static const char* const kNames[ButtonCount] = {"First", "Prior", "Next", "Last", "Insert",
                                                     "Delete", "Edit", "Post", "Cancel", "Refresh"};
    static const char* const kCaptions[ButtonCount] = {"|<", "<", ">", ">|", "+", "-", "Edit", "Post", "Cancel", "Refresh"};
    const TdaDBNavigatorIntlHints* hints = GlobalIntl()->Navigator()->Hints();
    const QString hintTexts[ButtonCount] = {hints->FirstHint, hints->PriorHint, hints->NextHint, hints->LastHint,
                                            hints->InsertHint, hints->DeleteHint, hints->EditHint, hints->PostHint,
                                            hints->CancelHint, hints->RefreshHint};
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    for (int i = 0; i < ButtonCount; ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(kNames[i]));
        b->setText(QString::fromLatin1(kCaptions[i]));
        b->setToolTip(hintTexts[i]);
        b->setMinimumWidth(28);
        // Each lambda captures i by value, so every button passes its own index.
        connect(b, &QToolButton::clicked, this, [this, i] { RunCommand([this, i] { BtnClick(TButton(i)); }); });
        layout->addWidget(b);
        FButtons[i] = b;
    }
    layout->addStretch(1);
    UpdateButtons();
}

// The link leaves its source before the navigator is destroyed.
TStandInNavigator::~TStandInNavigator() { FLink->SetDataSource(nullptr); }

void TStandInNavigator::SetDataSource(TDataSource* source)
{
    FLink->SetDataSource(source);
    UpdateButtons();
}

void TStandInNavigator::UpdateButtons()
{
    // No source, or an inactive one, counts as no dataset, and then all ten buttons are disabled.
    TDataSet* ds = FLink->Active() ? FLink->DataSet() : nullptr;
    const bool active = ds != nullptr;
    const bool editing = active && FLink->Editing();
    const bool canModify = active && ds->CanModify();
    // For example, an open but empty dataset is at both Bof and Eof. Every move and Delete, Edit,
    // Post and Cancel are then off; Refresh stays on, and so does Insert when the dataset can be
    // modified.
    const bool atStart = !active || ds->Bof();
    const bool atEnd = !active || ds->Eof();
    const bool empty = !active || ds->IsEmpty();
    FButtons[nbFirst]->setEnabled(active && !atStart);
    FButtons[nbPrior]->setEnabled(active && !atStart);
    FButtons[nbNext]->setEnabled(active && !atEnd);
    FButtons[nbLast]->setEnabled(active && !atEnd);
    FButtons[nbInsert]->setEnabled(canModify);
    FButtons[nbDelete]->setEnabled(canModify && !empty);
    // Edit is offered only outside an edit, and Post and Cancel only inside one.
    FButtons[nbEdit]->setEnabled(canModify && !editing && !empty);
    FButtons[nbPost]->setEnabled(canModify && editing);
    FButtons[nbCancel]->setEnabled(canModify && editing);
    FButtons[nbRefresh]->setEnabled(active);
}

void TStandInNavigator::BtnClick(TButton which)
{
    TDataSet* ds = FLink->Active() ? FLink->DataSet() : nullptr;
    // A click with no active dataset does nothing.
    if (!ds)
        return;
    switch (which) {
    case nbFirst: ds->First(); break;
    case nbPrior: ds->Prior(); break;
    case nbNext: ds->Next(); break;
    case nbLast: ds->Last(); break;
    case nbInsert: ds->Insert(); break;
    case nbDelete:
        // The row is deleted only after the user confirms with OK.
        if (Services().MessageDlg(GlobalIntl()->Navigator()->ConfirmDeleteMessage, TMsgDlgType::mtConfirmation, mbOKCancel)
            == mrOk)
            ds->Delete();
        break;
    case nbEdit: ds->Edit(); break;
    case nbPost: ds->Post(); break;
    case nbCancel: ds->Cancel(); break;
    case nbRefresh: ds->Refresh(); break;
    }
    // The states are recomputed after every action, including a declined delete.
    UpdateButtons();
}
