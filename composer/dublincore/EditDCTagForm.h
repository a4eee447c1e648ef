#pragma once
// The Dublin Core element editor: one entry's content, modifier, scheme and web link, with
// the values of the lookup tables offered in the drop-down lists. Created by the Dublin Core
// page for each add or edit and freed afterwards.
#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;
class TDataSet;
class TQuery;
class TSpellDlg;

class TEditDCTagForm : public QDialog {
    Q_OBJECT
public:
    enum TMode { emAdd = 0, emEdit = 1, emView = 2 };

    explicit TEditDCTagForm(QWidget* parent = nullptr);
    ~TEditDCTagForm() override;

    QGroupBox* GroupBox1 = nullptr;       // caption: the element
    QPlainTextEdit* Memo1 = nullptr;      // the content
    QWidget* AltContentPanel = nullptr;   // "Content" (Type and Format)
    QComboBox* ComboBoxC = nullptr;       // content offered by the lookup table
    QComboBox* ComboBoxM = nullptr;       // "Modifier"
    QComboBox* ComboBoxS = nullptr;       // "Scheme"
    QComboBox* ComboBoxW = nullptr;       // "Web Link"
    QLabel* WebLinkNote = nullptr;        // how a web link is written
    QPushButton* OkButton = nullptr;      // "&Ok" / "&Add" / "&Update"
    QPushButton* CancelButton = nullptr;  // "&Cancel"
    QPushButton* HelpButton = nullptr;    // "&Help"
    QPushButton* Button1 = nullptr;       // "&Spell Check"
    TSpellDlg* TagSpellDlg = nullptr;     // checks the content memo
    TQuery* QModifiers = nullptr;
    TQuery* QSchemes = nullptr;
    TQuery* QWebLinks = nullptr;
    TQuery* QDCTypeVals = nullptr;
    TQuery* QDCFormatVals = nullptr;

    // The text of the web-link note (also shown when a web link cannot be written).
    static QString WebLinkRule();

    int Mode() const { return FMode; }
    QString Element() const { return FElement; }
    // Captions, the OK button's text and the spell check by mode (only when it changes).
    void SetEditMode(int mode);
    // The element the entry belongs to: its lists are enabled and filled from the lookup
    // tables (nothing happens for the element already set).
    void SetElement(const QString& element);

    QString GetContent() const;
    void SetContent(const QString& text);
    QString GetModifier() const;
    void SetModifier(const QString& text);
    QString GetScheme() const;
    void SetScheme(const QString& text);
    QString GetWebLink() const;
    void SetWebLink(const QString& text);

    // Closing with OK: false (the editor stays open, with a message) when the content is
    // empty or the web link could not be written. Cancel always closes.
    bool FormCloseQuery();
    void HelpButtonClick();
    // Spell-checks the content memo in place.
    void Button1Click();

    // The query-open handlers: each fills its drop-down list.
    void QModifiersAfterOpen(TDataSet* dataSet);
    void QSchemesAfterOpen(TDataSet* dataSet);
    void QWebLinksAfterOpen(TDataSet* dataSet);
    void QDCTypeValsAfterOpen(TDataSet* dataSet);
    void QDCFormatValsAfterOpen(TDataSet* dataSet);

    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void ApplyCaption();
    void ApplyContentControl(bool lookupContent);
    static void FillList(QComboBox* list, TDataSet* dataSet, const char* field);
    static void SetListColour(QComboBox* list, bool window);
    bool ContentFromList() const;

    int FMode = -1;
    QString FElement;
};
