/*
 * Counts loads of the socket layer per component. The first LoadWinsock binds the POSIX call
 * table, later ones only count, and the last UnloadWinsock rebinds the failing fallbacks. FGuard
 * is cleared while either runs, so SetWinsockLoaded does nothing meanwhile.
 */
#include "net/Winsock.h"

CWinsock::CWinsock(QObject* owner) : TskBase(owner), FApi(&FallbackSocketApi()) {}

CWinsock::~CWinsock()
{
    SetRaiseErrors(false);
    if (FLoaded)
        UnloadWinsock();
}

void CWinsock::SetWinsockLoaded(bool on)
{
    if (!FGuard)
        return;
    if (on && !FLoaded)
        FLoaded = LoadWinsock();
    else if (!on && FLoaded) {
        UnloadWinsock();
        FLoaded = false;
    }
}

bool CWinsock::LoadWinsock()
{
    FGuard = false;
    // Loads after the first only raise the count and report success.
    if (FLoadCount++ > 0) {
        FGuard = true;
        return true;
    }
    // The POSIX layer needs no start-up; it always offers version 1.1 of the interface.
    FApi = &PosixSocketApi();
    FInfo = QStringLiteral("POSIX sockets");
    FStatus = QStringLiteral("Running");
    FGuard = true;
    return true;
}

void CWinsock::UnloadWinsock()
{
    FGuard = false;
    if (FLoadCount > 0) {
        --FLoadCount;
        // Every unload clears the info, but the table changes only when the count reaches zero.
        FInfo.clear();
        FStatus = QStringLiteral("Down");
        if (FLoadCount == 0)
            BindFallbacks();
    }
    FGuard = true;
}

QString CWinsock::LocalHost() const
{
    char name[101] = {};
    if (FApi->gethostname(name, 100) != 0)
        return LastSocketErrorText();
    return QString::fromLocal8Bit(name);
}

void CWinsock::CloneFromComponent(const TskBase& source)
{
    TskBase::CloneFromComponent(source);
    if (auto* s = dynamic_cast<const CWinsock*>(&source))
        SetWinsockLoaded(s->WinsockLoaded());
}
