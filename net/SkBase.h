#pragma once
// TskBase: the error convention shared by every socket component. A component keeps the
// code and text of its last error, raises its own exception class when RaiseErrors is on,
// and reports failures found outside a user's call through OnError.
#include "platform/Component.h"
#include "platform/Exception.h"
#include <QString>
#include <functional>
#include <memory>

// Socket exceptions carry the numeric code besides the message "<code>: <text>".
class EskBase : public Exception {
public:
    EskBase(int code, const QString& text)
        : Exception(QString::number(code) + QStringLiteral(": ") + text), FCode(code) {}
    int Code() const noexcept { return FCode; }
    QString ClassName() const override { return QStringLiteral("EskBase"); }
    // Throws this object as its most derived class.
    [[noreturn]] virtual void Raise() const { throw *this; }

private:
    int FCode;
};

#define BREVIN_SK_EXCEPTION(Name, Base)                                      \
    class Name : public Base {                                               \
    public:                                                                  \
        using Base::Base;                                                    \
        QString ClassName() const override { return QStringLiteral(#Name); } \
        [[noreturn]] void Raise() const override { throw *this; }            \
    }

BREVIN_SK_EXCEPTION(EskIPPort, EskBase);
BREVIN_SK_EXCEPTION(EskIPInfo, EskBase);
BREVIN_SK_EXCEPTION(EskICMPPort, EskBase);
BREVIN_SK_EXCEPTION(EskFTP, EskBase);
BREVIN_SK_EXCEPTION(EskHTTP, EskBase);

using TErrorEvent = std::function<void(QObject* Sender, int ErrorCode, const QString& Description)>;

class TskBase : public TComponent {
    Q_OBJECT
public:
    explicit TskBase(QObject* owner = nullptr);
    ~TskBase() override;

    int LastErrorCode() const { return FLastErrorCode; }
    QString LastError() const { return FLastError; }
    bool RaiseErrors() const { return FRaiseErrors; }
    void SetRaiseErrors(bool on) { FRaiseErrors = on; }
    TErrorEvent OnError;

    // Records the error (Text null: the table text of Code) and raises when RaiseErrors is on.
    void SetError(int code, const QString* text = nullptr);
    void SetError(int code, const QString& text) { SetError(code, &text); }

    // "Ok" for 0, else "[<code>] <table text>." with "(no description available)" for an unknown code.
    static QString FormatErrorText(int code);
    // The table text alone, or an empty text for an unknown code.
    static QString ErrorTableText(int code);

    virtual std::unique_ptr<EskBase> CreateComponentException(int code, const QString& text) const;
    virtual void FireError(int code, const QString& description);
    virtual void CloneFromComponent(const TskBase& source);

protected:
    void ClearError() { FLastErrorCode = 0; FLastError.clear(); }
    void SetLastErrorText(const QString& text) { FLastError = text; }
    void SetLastErrorQuietly(int code, const QString& text) { FLastErrorCode = code; FLastError = text; }

    // Runs fn with RaiseErrors off and restores it, also when fn throws.
    template <class F> auto WithoutRaise(F&& fn)
    {
        struct Restore { TskBase* b; bool was; ~Restore() { b->FRaiseErrors = was; } } r{this, FRaiseErrors};
        FRaiseErrors = false;
        return fn();
    }

private:
    int FLastErrorCode = 0;
    QString FLastError;
    bool FRaiseErrors = true;
};
