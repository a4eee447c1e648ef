#pragma once
// TKWGenForm: the keyword generator window. It ranks the most frequent words of the body of
// one HTML page and lets the user tick words to hand over as keywords or to add to the
// noise-word list "srexclude.txt". The main window drives it through a small contract:
//
//     TKWGenForm form(mainWindow);
//     form.BodyCheckCount = ...;                    // body characters to examine
//     form.NoiseWords.Assign(...);                  // optional; else read from srexclude.txt
//     form.GenerateKeyWords(path);                  // analyse; reports its own failures
//     form.exec();
//     if (form.KeyWordCount() > 0) ... form.ChosenWords ...
//
// The number of words listed is kept as "kwgcount" under "Wexa/Brevin" in brevin.ini.
#include "platform/Exception.h"
#include "platform/StringList.h"

#include <QDialog>
#include <QPointer>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class TickXMLp;

namespace kwgdisp {
// The window's own exceptions (the composer has classes of the same names).
BREVIN_EXCEPTION(ENoFile, Exception);
BREVIN_EXCEPTION(EInvalidHTMLFile, Exception);
}

class TKWGenForm : public QDialog {
    Q_OBJECT
public:
    explicit TKWGenForm(QWidget* owner = nullptr);
    ~TKWGenForm() override;

    // --- what the main window sets and reads ---
    // Body characters examined; lowered to the body's length when that is shorter.
    int BodyCheckCount = 5000;
    // Words never listed; read from "srexclude.txt" in the program home when empty.
    TStringList NoiseWords;
    // Words handed over as keywords.
    TStringList ChosenWords;
    // Runs the whole analysis on `fileName` and fills the list; never throws.
    void GenerateKeyWords(const QString& fileName);
    int KeyWordCount() const { return ChosenWords.Count(); }

    // --- state ---
    QString ActiveFile;
    qint16 TopCount = 25;   // number of words to list (N)
    QString ProgramDir;     // the program home, with a trailing '/'

    void LoadTopCount();
    void SaveTopCount();
    // Steps of GenerateKeyWords.
    void ExtractBodyText();
    void ParseBodyText();
    void CountWords();

    // A note about the last analysis (e.g. a missing noise-word file); empty when none.
    QString StatusText() const;
    QString NoiseFileName() const { return ProgramDir + QStringLiteral("srexclude.txt"); }

    // Handlers.
    void SpeedButton1Click();   // "Add Checked to Key Words"
    void SpeedButton2Click();   // "Refresh List"
    void SpeedButton3Click();   // "Add Checked to Noise Words"
    void SpeedButton4Click();   // "Load Noise Words"
    void SpeedButton5Click();   // "Save Noise Words"
    void Edit1Change();
    void Button2Click();        // "&Help"

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void LoadNoiseWords();
    void UpdateGroupCaption();
    void SetStatus(const QString& text);
    // Words of the checked items, which are removed from the list.
    QStringList TakeCheckedWords();

    QTabWidget* PageControl1;
    QWidget* KeyWordsPage;
    QWidget* SetupPage;
    QWidget* HtmlPage;
    QWidget* StatisticsPage;
    QGroupBox* GroupBox1;
    QTreeWidget* ListView1;
    QToolButton* SpeedButton1;
    QToolButton* SpeedButton2;
    QToolButton* SpeedButton3;
    QToolButton* SpeedButton4;
    QToolButton* SpeedButton5;
    QSpinBox* UpDown1;
    QPlainTextEdit* nwMemo;
    QPlainTextEdit* RichEdit1;   // the parsed text runs
    QPlainTextEdit* RichEdit2;   // the extracted body text
    QPushButton* Button1;
    QPushButton* Button2;
    QLabel* StatusLabel;
    TickXMLp* Parser;
    QByteArray FBody;            // the extracted body text, UTF-8 (shown in RichEdit2)
    QByteArray FText;            // text runs of the current parse, one a line, UTF-8 (shown in RichEdit1)
    bool FFirstRun = true;
    bool FNoiseMemoLoaded = false; // the memo holds the saved list (loaded or saved)
};
