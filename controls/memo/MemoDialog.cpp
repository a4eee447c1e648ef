/*
 * Binds a memo dialog component to one field through its owned field data link and runs the memo
 * window for it. The window calls DoInitDialog when it first shows, and ShowMemoDialog calls
 * DoCloseDialog after exec ends, so both events see the running window through Dialog().
 */
#include "controls/memo/MemoDialog.h"
#include "controls/memo/MemoDlg.h"
#include "platform/db/DataLink.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"

#include <QApplication>

TdaMemoDialog::TdaMemoDialog(QObject* Owner) : TComponent(Owner), FDataLink(std::make_unique<TFieldDataLink>())
{
    FDataLink->SetControl(this);
}

TdaMemoDialog::~TdaMemoDialog() { FDataLink->SetDataSource(nullptr); }

TDataSource* TdaMemoDialog::DataSource() const { return FDataLink->DataSource(); }

void TdaMemoDialog::SetDataSource(TDataSource* Value) { FDataLink->SetDataSource(Value); }

QString TdaMemoDialog::DataField() const { return FDataLink->FieldName(); }

void TdaMemoDialog::SetDataField(const QString& Value) { FDataLink->SetFieldName(Value); }

bool TdaMemoDialog::Execute()
{
    // The window's owner is whichever window is active at this moment, possibly none, and only
    // mViewOnly decides whether the window can edit.
    return ShowMemoDialog(QApplication::activeWindow(), this, !(FMemoAttributes & mViewOnly));
}

void TdaMemoDialog::DoInitDialog()
{
    if (OnInitDialog)
        OnInitDialog(FDialog);
}

void TdaMemoDialog::DoCloseDialog()
{
    if (OnCloseDialog)
        OnCloseDialog(FDialog);
}
