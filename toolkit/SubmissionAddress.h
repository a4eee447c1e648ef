#pragma once
// The semi-automatic search-engine submission without a window: the four engines' add-URL
// requests, built for each chosen page of a site, checked against each engine's rules and
// handed to an opener (the browser) one after the other.
//
// The request forms keep each engine's fixed path and query keys; the engines' hosts are
// settings ("Pellucor/Webmoor": "Altavista Host", "HotBot Host", "Infoseek Host",
// "Lycos Host", each "host" or "host:port"), none set by default. The page address goes
// into the query percent-encoded as a whole, and so does the e-mail address.
#include <QString>
#include <QStringList>
#include <functional>

namespace Submission {

enum TEngine { Altavista = 0, HotBot = 1, Infoseek = 2, Lycos = 3 };
constexpr int EngineCount = 4;

struct TEngineInfo {
    QString Name;          // as the radio group shows it
    QString HostSetting;   // its value name in "Pellucor/Webmoor"
    bool SingleFile;       // one page per submission
    bool NeedsEmail;       // the request carries the contact's e-mail address
};
const TEngineInfo& Engine(int engine);

// The engine's "host[:port]" from the settings, trimmed; empty when none is set.
QString EngineHost(int engine);
// Whether a setting's text is a usable "host" or "host:port".
bool IsValidEngineHost(const QString& hostPort);

// "http://" + site + "/" [+ subdirectory + "/"] + the stored file's name without folders
// (split at "/" and "\"). Blanks and slashes around the subdirectory are dropped; its
// backslashes become "/".
QString PageAddress(const QString& site, const QString& subdirectory, const QString& storedPath);

// The engine's request for one page. `hostPort` is the engine's host; `siteAddress` the
// site's IP address (HotBot only).
QString RequestAddress(int engine, const QString& hostPort, const QString& pageAddress, const QString& email,
                       const QString& siteAddress);

// Messages of a run that stops.
QString NoHostMessage();
QString MultiFileMessage(int engine);
QString NoEmailMessage();

struct TSubmitSinks {
    std::function<void(int panel, const QString& text)> Status;
    // The address being processed ("Current URL").
    std::function<void(const QString& text)> ShowAddress;
    // Opens a request in the browser; false when it could not be opened.
    std::function<bool(const QString& address)> Open;
    // The IP address of the site's host (HotBot). Empty on failure, with `error` saying why.
    std::function<QString(const QString& site, QString& error)> LookupSite;
    std::function<void(const QString& text)> Message;
};

struct TSubmitResult {
    QStringList Opened;   // the requests handed to the opener, in order
    QString Stopped;      // why the run stopped early; empty when it ran to its end
};

// Submits `storedPaths` (the chosen files, in selection order) of `site` to `engine`.
TSubmitResult RunSubmit(int engine, const QString& site, const QString& subdirectory, const QStringList& storedPaths,
                        const QString& email, const TSubmitSinks& sinks);

}
