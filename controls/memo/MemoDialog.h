#pragma once
// TdaMemoDialog: the component through which a memo (or any text) field is viewed or edited
// in a window of its own (TdaMemoDlg, MemoDlg.h). It holds the field binding (an owned field
// data link), the memo's font, the window's caption, size and place, the memo's attributes
// and the window's events. The grid makes one for each memo cell it opens; the record-view
// dialog makes one for memo fields; a window may place one.
#include "controls/grid/GridOptions.h"
#include "platform/Component.h"

#include <QFont>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class QPlainTextEdit;
class TDataSource;
class TFieldDataLink;
class TdaMemoDlg;

using TdaMemoDlgEvent = std::function<void(TdaMemoDlg* Dialog)>;
using TdaMemoUserButtonEvent = std::function<void(TdaMemoDlg* Dialog, QPlainTextEdit* Memo)>;

class TdaMemoDialog : public TComponent {
    Q_OBJECT
public:
    explicit TdaMemoDialog(QObject* Owner = nullptr);
    ~TdaMemoDialog() override;

    TDataSource* DataSource() const;
    void SetDataSource(TDataSource* Value);
    QString DataField() const;
    void SetDataField(const QString& Value);
    TFieldDataLink* DataLink() const { return FDataLink.get(); }
    const QFont& Font() const { return FFont; }
    void SetFont(const QFont& Value) { FFont = Value; }
    TdaMemoAttributes MemoAttributes() const { return FMemoAttributes; }
    void SetMemoAttributes(TdaMemoAttributes Value) { FMemoAttributes = Value; }
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& Value) { FCaption = Value; }

    int DlgLeft = 0;
    int DlgTop = 0;
    int DlgWidth = 561;
    int DlgHeight = 396;
    QString UserButton1Caption;
    QString UserButton2Caption;
    TdaMemoDlgEvent OnInitDialog;
    TdaMemoDlgEvent OnCloseDialog;
    TdaMemoUserButtonEvent OnUserButton1Click;
    TdaMemoUserButtonEvent OnUserButton2Click;

    // Runs the window (owner: the active window), editable unless mViewOnly; True when the
    // user confirmed. The field's new text is written only for an editable window.
    virtual bool Execute();
    // Fire OnInitDialog / OnCloseDialog with the running window.
    virtual void DoInitDialog();
    virtual void DoCloseDialog();

    // The window while it runs (null otherwise).
    TdaMemoDlg* Dialog() const { return FDialog; }
    void SetDialog(TdaMemoDlg* Dialog) { FDialog = Dialog; }

private:
    std::unique_ptr<TFieldDataLink> FDataLink;
    QFont FFont;
    TdaMemoAttributes FMemoAttributes = mSizeable | mWordWrap;
    QString FCaption;
    QPointer<TdaMemoDlg> FDialog;
};
