#pragma once
// TickCore: the common base of the internet-library family (the HTTP component and the
// XML/HTML push parser). It gives every member one error convention: the last error code
// and text, a table of texts for the internet library's error codes, and an exception class
// that is always raised when an error is recorded.
#include "platform/Component.h"
#include "platform/Exception.h"

#include <QString>
#include <functional>
#include <memory>

namespace ick {
// The family's exception: an integer Code and the message "<code>: <text>". It lives in its
// own namespace because the socket family has an exception class of the same name.
class EskBase : public Exception {
public:
    EskBase(int code, const QString& text)
        : Exception(QString::number(code) + QStringLiteral(": ") + text), FCode(code), FText(text) {}
    int Code() const { return FCode; }
    // The text without the leading code.
    const QString& Text() const { return FText; }
    QString ClassName() const override { return QStringLiteral("EskBase"); }
    // Throws a copy of this exception as its own most derived class.
    [[noreturn]] virtual void Raise() const { throw *this; }

private:
    int FCode;
    QString FText;
};
}

// Text of an internet-library error code from the family's table; `found` tells whether the
// code is listed. An unlisted code gives "(no description available)".
QString TickErrorTableText(int code, bool* found = nullptr);

// The family's own error codes.
enum : int {
    ickErrNoAttributes = 101,     // "No attributes available." / "Invalid attribute index."
    ickErrWaitFailed = 120,       // "Error waiting for worker thread."
    ickErrBusy = 143,             // "Busy performing current action"
    ickErrFileIO = 144,           // attached or local file read/write
    ickErrHttpStatus = 151,       // reply status not 2xx
    ickErrNoServer = 152,         // "No server specified in URL."
    ickErrBadScheme = 153,        // "Specified URLScheme is invalid."
    ickErrFileOpen = 302,         // attached or local file cannot be opened
};

class TickCore;
using TickErrorEvent = std::function<void(TickCore* Sender, int Code, const QString& Text)>;

class TickCore : public TComponent {
    Q_OBJECT
public:
    explicit TickCore(QObject* owner = nullptr);
    ~TickCore() override;

    int LastError() const { return FLastError; }
    const QString& LastErrorText() const { return FLastErrorText; }
    // Every recorded error is raised; the flag exists for the convention and never clears.
    bool RaiseErrors() const { return FRaise; }

    // Fired only by ErrorNotification, which the family itself never calls.
    TickErrorEvent OnError;

    // Does nothing for code 0. Otherwise records the code and the text (or, for an empty
    // text, "[<code>] <table text>.") and raises the exception CreateException makes.
    virtual void SetError(int code, const QString& text);
    // Copies the settings and event bindings of another component of the same class.
    virtual void CloneFromComponent(TComponent* source);

protected:
    // A new exception carrying `code` and `text`; subclasses answer their own class.
    virtual std::unique_ptr<ick::EskBase> CreateException(int code, const QString& text) const;
    virtual void ErrorNotification(int code, const QString& text);
    // Puts the fields to their defaults. Subclasses call their parent's version first; each
    // constructor runs its own class's part (virtual calls do not reach subclasses there).
    virtual bool Initialise();

    int FLastError = 0;
    QString FLastErrorText;

private:
    bool FRaise = true;
};
