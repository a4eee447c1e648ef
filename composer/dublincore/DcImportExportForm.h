#pragma once
// "Dublin Core Import / Export Utility": copies the modifiers, schemes and web links into the
// exchange file "DCExport.db" in a chosen folder, and brings them back from such a file.
// Opened modally from Tools, a new window each time.
#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;

class Tmain : public QDialog {
    Q_OBJECT
public:
    explicit Tmain(QWidget* parent = nullptr);

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet2 = nullptr;        // "Import"
    QWidget* TabSheet1 = nullptr;        // "Export"
    QCheckBox* CheckBox1 = nullptr;      // "Dublin Core Modifiers"
    QCheckBox* CheckBox2 = nullptr;      // "Dublin Core Schemes"
    QCheckBox* CheckBox3 = nullptr;      // "Dublin Core Web Links"
    QRadioButton* RadioButton1 = nullptr; // "Add New Only"
    QRadioButton* RadioButton2 = nullptr; // "Replace All"
    QPushButton* Button4 = nullptr;      // import "Browse..."
    QLabel* ImportPath = nullptr;        // the import's exchange file
    QPushButton* Button3 = nullptr;      // "Import"
    QPushButton* Button5 = nullptr;      // export "Browse..."
    QLabel* ExportPath = nullptr;        // the export's exchange file
    QPushButton* Button6 = nullptr;      // "Export"
    QLabel* ExportResult = nullptr;      // what the export did
    QPushButton* Button1 = nullptr;      // "&Close"
    QPushButton* Button2 = nullptr;      // "&Help"

    QString ImportFile() const { return FImportFile; }
    QString ExportFile() const { return FExportFile; }

    void FormCreate();
    void Button5Click();   // export "Browse..."
    void Button4Click();   // import "Browse..."
    void Button6Click();   // "Export"
    void Button3Click();   // "Import"
    void TabSheet1Enter(); // entering "Export"
    void Button1Click();   // "&Close"
    void Button2Click();   // "&Help"

private:
    // The exchange file in the folder of `chosen` ("" when the dialog was cancelled).
    static QString ExchangeFileIn(const QString& chosen);
    // Where a browse dialog starts: the previous folder's exchange file, else the program home's.
    static QString StartPath(const QString& previous);

    QString FImportFile;
    QString FExportFile;
};

// "Dublin Core Import / Export Utility Help": what the two pages and the two options do.
class TDcExchangeHelp : public QDialog {
    Q_OBJECT
public:
    explicit TDcExchangeHelp(QWidget* parent = nullptr);
    static QString Text();
};
