/*
 * Records a component's last error, builds the exception through the virtual
 * CreateComponentException, and reports errors through OnError.
 */
#include "net/SkBase.h"

TskBase::TskBase(QObject* owner) : TComponent(owner) {}

// Any SetError during the rest of destruction then only records the error.
TskBase::~TskBase() { FRaiseErrors = false; }

void TskBase::SetError(int code, const QString* text)
{
    FLastErrorCode = code;
    FLastError = text ? *text : FormatErrorText(code);
    if (FRaiseErrors)
        CreateComponentException(code, FLastError)->Raise();
}

std::unique_ptr<EskBase> TskBase::CreateComponentException(int code, const QString& text) const
{
    return std::make_unique<EskBase>(code, text);
}

void TskBase::FireError(int code, const QString& description)
{
    if (OnError)
        OnError(this, code, description);
}

// Only the error handler is copied; the error state stays with each component.
void TskBase::CloneFromComponent(const TskBase& source) { OnError = source.OnError; }
