/*
 * Records the family's last error code and text, builds a default text from the error table when
 * none is given, and raises the exception that the virtual CreateException makes.
 */
#include "net/TickCore.h"

TickCore::TickCore(QObject* owner) : TComponent(owner)
{
    TickCore::Initialise();
}

TickCore::~TickCore() = default;

bool TickCore::Initialise()
{
    FLastError = 0;
    FLastErrorText.clear();
    return true;
}

std::unique_ptr<ick::EskBase> TickCore::CreateException(int code, const QString& text) const
{
    return std::make_unique<ick::EskBase>(code, text);
}

void TickCore::SetError(int code, const QString& text)
{
    // Code 0 keeps the previous error and text and raises nothing.
    if (code == 0)
        return;
    FLastError = code;
    if (!text.isEmpty()) {
        FLastErrorText = text;
    } else {
        // The table's texts mostly end in a full stop already; never double it.
        QString tableText = TickErrorTableText(code);
        if (!tableText.endsWith(QLatin1Char('.')))
            tableText += QLatin1Char('.');
        FLastErrorText = QStringLiteral("[%1] %2").arg(code).arg(tableText);
    }
    // FRaise is never cleared, so every nonzero code throws, and code after a SetError call in its
    // caller does not run.
    if (FRaise)
        CreateException(FLastError, FLastErrorText)->Raise();
}

void TickCore::ErrorNotification(int code, const QString& text)
{
    if (OnError)
        OnError(this, code, text);
}

void TickCore::CloneFromComponent(TComponent* source)
{
    // Only the OnError binding is copied; the last error stays this component's own.
    if (auto* other = dynamic_cast<TickCore*>(source))
        OnError = other->OnError;
}
