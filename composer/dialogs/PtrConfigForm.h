#pragma once
// "File Pointer Configuration": the pointer types of one domain (rows of TagSitePtrs), each
// with the server folder its documents live in and the META tag whose value becomes the
// pointer page's body text.
#include <QDialog>

class QLineEdit;
class QPushButton;
class QRadioButton;
class TDataSource;
class TDBListView;
class TMainData;
class TQuery;

class TPtrConfigForm : public QDialog {
    Q_OBJECT
public:
    TPtrConfigForm(TMainData* data, const QString& programDir, QWidget* parent = nullptr);
    ~TPtrConfigForm() override;

    // Shows the rows of `site` and puts the current one into edit state.
    void ShowForSite(const QString& site);

    TQuery* qptr = nullptr;               // the domain's TagSitePtrs rows (live)
    TDataSource* DataSource1 = nullptr;
    TDBListView* DBGrid1 = nullptr;       // "File Type" (read-only)
    QLineEdit* DBEdit1 = nullptr;         // HTTPPath
    QRadioButton* RadioButton1 = nullptr; // "Use Description Tag (Default)"
    QRadioButton* RadioButton2 = nullptr; // "Use Another Tag"
    QLineEdit* DBEdit2 = nullptr;         // BodyTextTag
    QPushButton* BitBtn1 = nullptr;       // "&Close"
    QPushButton* BitBtn2 = nullptr;       // "&Help"
    QPushButton* Button1 = nullptr;       // "Add File Type"
    QPushButton* Button2 = nullptr;       // "Delete File Type"

    void RadioButton1Click();
    void RadioButton2Click();
    // Leaving the HTTPPath edit: a path must end in "/"; answers false (and keeps the focus).
    bool DBEdit1Exit();
    void Button1Click();
    void Button2Click();
    // Posts a row with a file type (cancels one without) and closes the window.
    void BitBtn1Click();
    // Escape and the window's close box close the way "&Close" does: what was typed is
    // posted, never dropped silently.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowRecord();
    void EnsureEditing();
    void WriteField(const QString& name, const QString& value);
    void PostOrCancel();
    bool HasRows() const;

    TMainData* FData;
    QString FProgramDir;
    QString FSite;
    bool FShowing = false;
};
