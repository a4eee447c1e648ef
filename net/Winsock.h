#pragma once
// CWinsock: the common base of the socket components. Socket calls go through a table that
// holds failing fallbacks until WinsockLoaded is set, then the POSIX calls.
#include "net/SkBase.h"
#include "net/SocketApi.h"

class CWinsock : public TskBase {
    Q_OBJECT
public:
    explicit CWinsock(QObject* owner = nullptr);
    ~CWinsock() override;

    bool WinsockLoaded() const { return FLoaded; }
    virtual void SetWinsockLoaded(bool on);
    QString WinsockInfo() const { return FInfo; }
    QString WinsockStatus() const { return FStatus; }

    virtual QString LocalHost() const;
    virtual void SetLocalHost(const QString&) {}

    void CloneFromComponent(const TskBase& source) override;

    // The bound call table. Tests may bind a modified copy of the POSIX table; it stays bound
    // until the layer is unloaded.
    const TSocketApi& Api() const { return *FApi; }
    void BindApiForTesting(const TSocketApi& api) { FTestApi = api; FApi = &FTestApi; }

protected:
    bool LoadWinsock();
    void UnloadWinsock();
    void BindFallbacks() { FApi = &FallbackSocketApi(); }
    // Formatted text of the table's last error.
    QString LastSocketErrorText() const { return FormatErrorText(FApi->WSAGetLastError()); }

private:
    const TSocketApi* FApi;
    TSocketApi FTestApi{};
    int FLoadCount = 0;
    bool FLoaded = false;
    bool FGuard = true;
    QString FInfo;
    QString FStatus = QStringLiteral("Down");
};
