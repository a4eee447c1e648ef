#pragma once
// The program's exception family. Every failure the program reports is an Exception (or a
// subclass) carrying the text shown to the user and the class name some messages include.
#include <QString>
#include <exception>
#include <string>

class Exception : public std::exception {
public:
    explicit Exception(QString message) : FMessage(std::move(message)), FUtf8(FMessage.toStdString()) {}
    ~Exception() override = default;

    const QString& Message() const noexcept { return FMessage; }
    void SetMessage(const QString& m) { FMessage = m; FUtf8 = m.toStdString(); }
    virtual QString ClassName() const { return QStringLiteral("Exception"); }
    const char* what() const noexcept override { return FUtf8.c_str(); }

private:
    QString FMessage;
    std::string FUtf8;
};

// Declares `class Name : public Base` whose ClassName() answers "Name".
#define BREVIN_EXCEPTION(Name, Base)                                         \
    class Name : public Base {                                               \
    public:                                                                  \
        using Base::Base;                                                    \
        QString ClassName() const override { return QStringLiteral(#Name); } \
    }

// General families used across folders.
BREVIN_EXCEPTION(EAbort, Exception);           // silent abort: the command wrapper shows nothing
BREVIN_EXCEPTION(EConvertError, Exception);    // text that is not a valid number or date
BREVIN_EXCEPTION(EStringListError, Exception); // list index out of bounds, duplicates
BREVIN_EXCEPTION(EInOutError, Exception);      // a file could not be read or written
BREVIN_EXCEPTION(EDatabaseError, Exception);   // the dataset engine's failures
BREVIN_EXCEPTION(EDBEngineError, EDatabaseError);
BREVIN_EXCEPTION(EInvalidOperation, Exception);   // an operation the control cannot do now
BREVIN_EXCEPTION(EDateTimeError, Exception);      // a date outside a date control's limits

// Text of any exception for an error box: our own carry their message, others their what().
QString ExceptionText(const std::exception& e);
