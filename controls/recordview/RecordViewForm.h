#pragma once
// TdaRecordViewForm: the record-view dialog's window. A navigator panel on top, the record
// panel ("RecordPanel") with a scroll box of labels and field controls, the OK/Cancel panel
// ("UserPanel") at the bottom. The keys, the close query and what closing does are here.
#include "controls/recordview/RecordViewClose.h"
#include "controls/recordview/RecordViewControlChoice.h"
#include "controls/recordview/RecordViewLayout.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbTypes.h"
#include "platform/widgets/KeyDispatch.h"

#include <QDialog>
#include <QPointer>
#include <vector>

class QFrame;
class QPushButton;
class QScrollArea;
class TDataSet;
class TDataSource;
class TField;
class TKeyPreview;
class TdaDBNavigator;
class TdaRecordViewDialog;

class TdaRecordViewForm : public QDialog, public TKeyHandler {
    Q_OBJECT
public:
    TdaRecordViewForm(TdaRecordViewDialog* Dialog, QWidget* Parent);
    ~TdaRecordViewForm() override;

    TdaRecordViewDialog* Dialog() const { return FDialog; }
    QFrame* NavigatorPanel() const { return FNavPanel; }
    QFrame* RecordPanel() const { return FRecordPanel; }
    QFrame* UserPanel() const { return FUserPanel; }
    QScrollArea* ScrollBox() const { return FScrollBox; }
    QWidget* ScrollContents() const { return FContents; }
    TdaDBNavigator* Navigator() const { return FNavigator; }
    QPushButton* OKButton() const { return FOKButton; }
    QPushButton* CancelButton() const { return FCancelButton; }
    // The controls the dialog made (labels not counted), in field order.
    const std::vector<QWidget*>& CreatedControls() const { return FCreated; }
    // The control shown for a field, null when none.
    QWidget* ControlOfField(const QString& FieldName) const;
    const TRvLayoutResult& LayoutResult() const { return FLayout; }
    TRvCloseMode CloseMode() const { return FCloseMode; }

    // Builds the window: panels, navigator, buttons, fields, size and position.
    void Build();
    // Closing by OK, Cancel or neither; the close query decides (and may keep the window).
    void TryClose(TRvCloseMode Mode, int RequestedResult);
    // Whether a created edit holds unsaved changes.
    bool AnyEditModified() const;

    void FormActivate();
    void FormDeactivate();
    void FormResize();

    // Key preview: Ctrl+Enter, Esc, Enter under rvoEnterToTab.
    void KeyDown(int& Key, TShiftState Shift) override;

    void done(int Result) override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct TLent {
        QPointer<QWidget> Control;
        QPointer<QWidget> FormerParent;
        QRect Bounds;
        bool WasVisible = false;
        bool HadBorder = true;
        QPointer<TDataSource> FormerSource;
        QString FormerField;
    };
    struct TShownField {
        TField* Field = nullptr;   // null: a Selected line of a missing field
        QString Label;
        int Width = 0;
        bool ReadOnly = false;
    };

    std::vector<TShownField> ShownFields(TDataSet* DataSet) const;
    void BuildNavigatorPanel();
    void BuildUserPanel();
    void LayoutFields(TDataSet* DataSet);
    QWidget* CreateFieldControl(const TShownField& Shown, const TRvControlChoice& Choice, TRvLayoutField& Info,
                                QWidget*& Label);
    QWidget* LendControl(const QString& Name, TField* Field, TRvLayoutField& Info, bool RichText);
    QWidget* FindLendable(const QString& Name) const;
    bool CommitFocusedEdit();
    void ReturnBorrowed();
    int OuterWidth() const;
    int OuterHeight() const;

    TdaRecordViewDialog* FDialog;
    TKeyPreview* FKeyPreview = nullptr;
    QFrame* FNavPanel = nullptr;
    QFrame* FRecordPanel = nullptr;
    QFrame* FUserPanel = nullptr;
    QScrollArea* FScrollBox = nullptr;
    QWidget* FContents = nullptr;
    QPointer<TdaDBNavigator> FNavigator;
    bool FOwnNavigator = false;
    QPointer<QWidget> FNavigatorFormerParent;
    QRect FNavigatorFormerBounds;
    QPushButton* FOKButton = nullptr;
    QPushButton* FCancelButton = nullptr;
    std::vector<QWidget*> FCreated;
    std::vector<QString> FCreatedFields;
    std::vector<TLent> FLent;
    TRvLayoutResult FLayout;
    TRvCloseMode FCloseMode = rvcmNone;
    bool FBrowsingAtStart = false;
    bool FResizeAttached = false;
    bool FInitDone = false;
    bool FClosing = false;
    bool FFinished = false;
};
