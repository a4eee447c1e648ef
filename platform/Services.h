#pragma once
// The services windows use to talk to the user and the world outside: message boxes, input
// boxes, file dialogs, the wait cursor, the beep, help and the clock. Code never opens a
// QMessageBox or QFileDialog itself; it asks Services(). Tests install a scripted double.
#include "platform/DateTime.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <memory>

class QColor;
class QFont;
class QPrinter;
class QTextDocument;
class QUrl;
class QWidget;
struct TPageSetupData;

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// Buttons as a bit set, results as the usual modal results.
enum TMsgDlgBtn : unsigned {
    mbYes = 1u << 0, mbNo = 1u << 1, mbOK = 1u << 2, mbCancel = 1u << 3, mbAbort = 1u << 4,
    mbRetry = 1u << 5, mbIgnore = 1u << 6, mbAll = 1u << 7, mbHelp = 1u << 8,
};
using TMsgDlgButtons = unsigned;
constexpr TMsgDlgButtons mbYesNoCancel = mbYes | mbNo | mbCancel;
constexpr TMsgDlgButtons mbOKCancel = mbOK | mbCancel;
constexpr TMsgDlgButtons mbYesNo = mbYes | mbNo;

enum TModalResult : int {
    mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7, mrAll = 8,
};

class IServices {
public:
    virtual ~IServices() = default;

    // Error box (the application's exception box): one OK button.
    virtual void ErrorBox(const QString& text) = 0;
    // Plain message with an OK button.
    virtual void ShowMessage(const QString& text) = 0;
    // Typed dialog; returns the modal result of the button pressed.
    virtual int MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext = 0) = 0;
    // Input box: true with `value` changed when OK was pressed.
    virtual bool InputQuery(const QString& caption, const QString& prompt, QString& value) = 0;
    // File dialogs. `filter` uses the "Text|*.a;*.b|Other|*.c" form. Empty result = cancelled.
    virtual QStringList OpenFiles(const QString& title, const QString& filter, const QString& dir, bool multiSelect) = 0;
    virtual QString SaveFile(const QString& title, const QString& filter, const QString& dir, const QString& fileName) = 0;
    virtual void Beep() = 0;
    // Wait cursor on/off (nested: pairs are counted by WaitCursor).
    virtual void SetWaitCursor(bool on) = 0;
    // Opens the help page of a context number.
    virtual void ShowHelp(int context) = 0;
    virtual TDateTime Now() = 0;
    // Lets pending window events run (not user input) during a long command.
    virtual void ProcessMessages() = 0;
    // Print preview of a paginated document, with Print and "Save as PDF…"; returns when
    // the preview closes. The document stays the caller's. Without a screen (the base
    // service) nothing is shown.
    virtual void PrintPreview(QTextDocument& document, const QString& caption);
    // Font dialog with colour, offering every installed font: true with `font` and `color`
    // changed when confirmed. The base service answers Cancel.
    virtual bool FontDialog(QFont& font, QColor& color);
    // Print dialog for `printer` (printer, copies and collate, page range): true when
    // confirmed, with the choices set on `printer`. The base service answers Cancel.
    virtual bool PrintDialog(QPrinter& printer);
    // Page setup (TPageSetupData below): true with `data` changed when confirmed. The base
    // service answers Cancel.
    virtual bool PageSetup(TPageSetupData& data);
    // Opens an address in the user's browser or mail program; false when nothing could be
    // started. The base service opens nothing.
    virtual bool OpenURL(const QUrl& url);
};

// What the page setup shows and returns. Margins are whole numbers in thousandths of an inch,
// or in hundredths of a millimetre when Metric is set. Papers lists the paper codes offered
// with their names; PaperEnabled off shows the paper but offers no choice.
struct TPageSetupData {
    int MarginLeft = 1000;
    int MarginTop = 1000;
    int MarginRight = 1000;
    int MarginBottom = 1000;
    bool Metric = false;
    int PaperSize = 1;
    bool PaperEnabled = true;
    bool Landscape = false;
    QList<QPair<int, QString>> Papers;
};

// The services in force.
IServices& Services();
// Installs `services` for the lifetime of the returned guard (tests, or the program's start).
class TServicesScope {
public:
    explicit TServicesScope(IServices* services);
    ~TServicesScope();
    TServicesScope(const TServicesScope&) = delete;
    TServicesScope& operator=(const TServicesScope&) = delete;
private:
    IServices* FPrevious;
};

QString InputBox(const QString& caption, const QString& prompt, const QString& defaultValue);

// Wait cursor while in scope.
class TWaitCursor {
public:
    TWaitCursor() { Services().SetWaitCursor(true); }
    ~TWaitCursor() { Services().SetWaitCursor(false); }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};

// Converts "Text|*.a;*.b|Other|*.c" into Qt's "Text (*.a *.b);;Other (*.c)", adding the
// upper-case form of each pattern since Linux names are case-sensitive.
QString QtFileFilter(const QString& filter);
