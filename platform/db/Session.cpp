/*
 * Keeps a process-wide list of sessions for lookup by name, and per session the databases
 * connected through it and the passwords given to it. Each session adds itself to the list on
 * construction and leaves it on destruction. Deactivating closes every listed database that still
 * exists; activating only sets the flag. OpenDatabase activates the session, then opens a listed
 * database with the given name, or for an absolute folder path creates and opens a new database
 * over that folder.
 */
#include "platform/db/Session.h"
#include "platform/db/Database.h"
#include "platform/Exception.h"

#include <QDir>
#include <QFileInfo>
#include <QList>

namespace {
QList<TSession*>& Registry()
{
    // Created on first use; sessions stand in creation order, which Find relies on for an empty
    // name.
    static QList<TSession*> sessions;
    return sessions;
}
}

TSession::TSession(QObject* owner) : TComponent(owner) { Registry().append(this); }

TSession::~TSession()
{
    // Leaves the list before closing, so Find no longer returns a session being destroyed.
    Registry().removeAll(this);
    SetActive(false);
}

void TSession::SetSessionName(const QString& name)
{
    // An empty name never conflicts; other names clash regardless of case, e.g. "Main" against
    // "MAIN".
    for (TSession* s : Registry())
        if (s != this && !name.isEmpty() && s->FSessionName.compare(name, Qt::CaseInsensitive) == 0)
            throw EDatabaseError(QStringLiteral("Duplicate session name '%1'").arg(name));
    FSessionName = name;
}

void TSession::SetActive(bool active)
{
    if (FActive == active)
        return;
    if (!active) {
        // QPointer entries turn null once their database is destroyed, so those are skipped.
        for (const auto& db : FDatabases)
            if (db)
                db->Close();
    }
    FActive = active;
}

void TSession::AddPassword(const QString& password)
{
    if (!FPasswords.contains(password))
        FPasswords.append(password);
}

void TSession::AddDatabase(TDatabase* db)
{
    if (db && !FDatabases.contains(db))
        FDatabases.append(db);
}

void TSession::RemoveDatabase(TDatabase* db) { FDatabases.removeAll(db); }

TDatabase* TSession::FindDatabase(const QString& databaseName) const
{
    // The name asked for decides the case rule: "Sales" matches "SALES", but "/data/x" does not
    // match "/Data/x".
    for (const auto& db : FDatabases)
        // Database names compare without case; folder paths exactly.
        if (db && db->DatabaseName().compare(databaseName, databaseName.contains(QLatin1Char('/')) ? Qt::CaseSensitive
                                                                                                   : Qt::CaseInsensitive) == 0)
            return db;
    return nullptr;
}

TDatabase* TSession::OpenDatabase(const QString& databaseName)
{
    if (!FActive)
        SetActive(true);
    if (TDatabase* db = FindDatabase(databaseName)) {
        db->Open();
        return db;
    }
    QFileInfo info(databaseName);
    if (!databaseName.isEmpty() && info.isAbsolute() && info.isDir()) {
        // A folder of file tables: a scratch connection that attaches each file it opens.
        auto* db = new TDatabase(this);
        db->SetDatabaseName(databaseName);
        // cleanPath drops any trailing slash and one is added back, so "/data/tables/" and
        // "/data/tables" both give "/data/tables/".
        db->SetDirectory(QDir::cleanPath(info.absoluteFilePath()) + QLatin1Char('/'));
        db->SetSessionName(FSessionName);
        db->Open();
        return db;
    }
    throw EDatabaseError(QStringLiteral("Unknown database: %1").arg(databaseName));
}

TSession* TSession::Find(const QString& sessionName)
{
    auto& all = Registry();
    // An empty name returns the oldest registered session, or null when there is none.
    if (sessionName.isEmpty())
        return all.isEmpty() ? nullptr : all.first();
    for (TSession* s : all)
        if (s->FSessionName.compare(sessionName, Qt::CaseInsensitive) == 0)
            return s;
    return nullptr;
}
