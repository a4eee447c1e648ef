#pragma once
// TSession: the named session through which datasets reach their databases. Names compare
// without regard to case. The private directory holds scratch tables; the network directory
// is the database's folder. Passwords are accepted and kept (SQLite files carry none).
#include "platform/Component.h"

#include <QStringList>
#include <functional>

class TDatabase;

class TSession : public TComponent {
    Q_OBJECT
public:
    explicit TSession(QObject* owner = nullptr);
    ~TSession() override;

    QString SessionName() const { return FSessionName; }
    void SetSessionName(const QString& name);

    QString PrivateDir() const { return FPrivateDir; }
    void SetPrivateDir(const QString& dir) { FPrivateDir = dir; }
    QString NetFileDir() const { return FNetFileDir; }
    void SetNetFileDir(const QString& dir) { FNetFileDir = dir; }

    bool Active() const { return FActive; }
    void SetActive(bool active);
    void Open() { SetActive(true); }
    void Close() { SetActive(false); }

    void AddPassword(const QString& password);
    void RemoveAllPasswords() { FPasswords.clear(); }
    QStringList Passwords() const { return FPasswords; }
    // Asked when a table needs a password the session does not hold; set `retry` to try again.
    std::function<void(TSession* sender, bool& retry)> OnPassword;

    // Databases connected in this session.
    void AddDatabase(TDatabase* db);
    void RemoveDatabase(TDatabase* db);
    TDatabase* FindDatabase(const QString& databaseName) const;
    // The database named `databaseName`, or, when the name is a folder, a database over
    // that folder's file tables (created on first use and kept for the session).
    TDatabase* OpenDatabase(const QString& databaseName);

    // The session of that name (empty: the first session created), or null.
    static TSession* Find(const QString& sessionName);

private:
    QString FSessionName;
    QString FPrivateDir;
    QString FNetFileDir;
    bool FActive = false;
    QStringList FPasswords;
    QList<QPointer<TDatabase>> FDatabases;
};
