/*
 * Builds search-engine add-URL requests for chosen pages of a site and hands them to an opener,
 * with no window involved. Engine() gives each engine's fixed traits, EngineHost reads the
 * engine's host from the settings and IsValidEngineHost vets it, and PageAddress and
 * RequestAddress compose the two addresses of each submission. RunSubmit ties these together: it
 * checks the selection and the host, then for each page checks the engine's limits and the e-mail,
 * shows both addresses, reports progress and opens the request. Every step reports only through
 * whichever TSubmitSinks callbacks are set, and a stop records its reason in the result.
 */
#include "toolkit/SubmissionAddress.h"
#include "platform/Settings.h"
#include "toolkit/PublishRun.h"

#include <QUrl>

namespace Submission {

namespace {
constexpr int kActivityPanel = 3;
const QString kSettingsKey = QStringLiteral("Pellucor/Webmoor");

QString Encoded(const QString& text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); }

// Backslashes are turned into "/" first so leading and trailing ones are stripped too, e.g. "
// \docs\web/ " gives "docs/web"; a value of only slashes gives an empty string.
QString TrimSubdirectory(QString subdirectory)
{
    subdirectory.replace(QLatin1Char('\\'), QLatin1Char('/'));
    subdirectory = subdirectory.trimmed();
    while (subdirectory.startsWith(QLatin1Char('/')))
        subdirectory.remove(0, 1);
    while (subdirectory.endsWith(QLatin1Char('/')))
        subdirectory.chop(1);
    return subdirectory;
}
} // namespace

// Out-of-range indices are clamped rather than rejected, so -1 gives the first entry and 7 the
// last; the table's order must follow the TEngine values.
const TEngineInfo& Engine(int engine)
{
    static const TEngineInfo engines[EngineCount] = {
        {QStringLiteral("Altavista"), QStringLiteral("Altavista Host"), false, false},
        {QStringLiteral("HotBot"), QStringLiteral("HotBot Host"), true, true},
        {QStringLiteral("Infoseek"), QStringLiteral("Infoseek Host"), true, false},
        {QStringLiteral("Lycos"), QStringLiteral("Lycos Host"), false, true},
    };
    return engines[qBound(0, engine, EngineCount - 1)];
}

QString EngineHost(int engine)
{
    TRegistry reg;
    reg.OpenKey(kSettingsKey, true);
    return reg.ReadString(Engine(engine).HostSetting).trimmed();
}

// Two gates: the character list rejects "/", "@", "?", "#" and blanks, so the text cannot add a
// path, user info or query, and the strict parse then needs a non-empty host; "host:8080" and
// "[::1]:43" pass, while ":80" fails on its empty host.
bool IsValidEngineHost(const QString& hostPort)
{
    if (hostPort.isEmpty())
        return false;
    for (const QChar c : hostPort)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char(':')
              || c == QLatin1Char('[') || c == QLatin1Char(']')))
            return false;
    const QUrl url(QStringLiteral("http://") + hostPort + QLatin1Char('/'), QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty() && url.path() == QLatin1String("/") && url.userInfo().isEmpty();
}

QString PageAddress(const QString& site, const QString& subdirectory, const QString& storedPath)
{
    QString address = QStringLiteral("http://") + site.trimmed() + QLatin1Char('/');
    if (const QString sub = TrimSubdirectory(subdirectory); !sub.isEmpty())
        address += sub + QLatin1Char('/');
    return address + RemoteNameOf(storedPath);
}

// The host goes in unencoded, which is why RunSubmit validates it first; any engine value other
// than the first three takes the default form.
QString RequestAddress(int engine, const QString& hostPort, const QString& pageAddress, const QString& email,
                       const QString& siteAddress)
{
    const QString base = QStringLiteral("http://") + hostPort;
    const QString page = Encoded(pageAddress);
    switch (engine) {
    case Altavista:
        return base + QStringLiteral("/cgi-bin/newurl?ad=1&q=") + page;
    // The redirect target is built on the same host and encoded as a whole, like the page.
    case HotBot:
        return base + QStringLiteral("/addurl.html?ip=") + Encoded(siteAddress) + QStringLiteral("&redirect=")
               + Encoded(base + QStringLiteral("/addurl2.html")) + QStringLiteral("&newurl=") + page
               + QStringLiteral("&email=") + Encoded(email) + QStringLiteral("&send.x=19&send.y=9");
    case Infoseek:
        return base + QStringLiteral("/AddURL/addurl?sv=IS&lk=noframes&nh=10&url=") + page
               + QStringLiteral("&CAT=Add%2FUpdate+URL&pg=URL.html");
    default:
        return base + QStringLiteral("/cgi-bin/spider_now.pl?query=") + page + QStringLiteral("&email=") + Encoded(email)
               + QStringLiteral("&&opt-in=on");
    }
}

QString NoHostMessage() { return QStringLiteral("No submission address is set for this engine."); }

QString MultiFileMessage(int engine)
{
    return QStringLiteral("Multi File Submitting Not Supported on %1...").arg(Engine(engine).Name);
}

QString NoEmailMessage() { return QStringLiteral("You must fill in your email address in Contact Info!"); }

// The no-files, host and validity checks come before the loop, so a run that fails them opens
// nothing; with no Open sink set, each request is still listed as opened.
TSubmitResult RunSubmit(int engine, const QString& site, const QString& subdirectory, const QStringList& storedPaths,
                        const QString& email, const TSubmitSinks& sinks)
{
    TSubmitResult result;
    auto status = [&](const QString& text) {
        if (sinks.Status)
            sinks.Status(kActivityPanel, text);
    };
    // Returns the result as it stands, so requests opened before the stop stay listed in Opened.
    auto stop = [&](const QString& why) {
        result.Stopped = why;
        status(why);
        return result;
    };
    const TEngineInfo& info = Engine(engine);
    const int n = int(storedPaths.size());
    if (n == 0)
        return stop(QStringLiteral("No files selected"));
    const QString host = EngineHost(engine);
    if (host.isEmpty()) {
        if (sinks.Message)
            sinks.Message(NoHostMessage());
        return stop(NoHostMessage());
    }
    if (!IsValidEngineHost(host)) {
        const QString why = QStringLiteral("The submission address set for %1 (\"%2\") is not a host name.").arg(info.Name, host);
        if (sinks.Message)
            sinks.Message(why);
        return stop(why);
    }

    QString siteAddress;
    for (int i = 0; i < n; ++i) {
        const QString page = PageAddress(site, subdirectory, storedPaths[i]);
        if (sinks.ShowAddress)
            sinks.ShowAddress(page);
        // Checked inside the loop but on its first pass, so a single-file engine given two pages
        // stops after showing the first page's address and before opening anything.
        if (info.SingleFile && n > 1)
            return stop(MultiFileMessage(engine));
        if (info.NeedsEmail && email.trimmed().isEmpty())
            return stop(NoEmailMessage());
        // The site's address is looked up once, on the first page, and reused for the rest; a
        // lookup that fails without a reason gets a generic message.
        if (engine == HotBot && siteAddress.isEmpty()) {
            QString error;
            siteAddress = sinks.LookupSite ? sinks.LookupSite(site.trimmed(), error) : QString();
            if (siteAddress.isEmpty())
                return stop(error.isEmpty() ? QStringLiteral("The address of %1 could not be found").arg(site) : error);
        }
        const QString request = RequestAddress(engine, host, page, email.trimmed(), siteAddress);
        if (sinks.ShowAddress)
            sinks.ShowAddress(request);
        // Counts from one: the second of three pages shows "Processing files: 2 of 3".
        status(QStringLiteral("Processing files: %1 of %2").arg(i + 1).arg(n));
        if (sinks.Open && !sinks.Open(request))
            return stop(QStringLiteral("The browser could not be started"));
        result.Opened << request;
    }
    status(QStringLiteral("Done"));
    return result;
}

}
