/*
 * Only addresses that parse strictly as http or https with a host pass the check. One function
 * only answers whether an address passes. The other also opens it through QDesktopServices and
 * shows a warning when it is refused or the browser fails.
 */
#include "toolkit/BrowserLaunch.h"
#include "platform/Services.h"

#include <QDesktopServices>
#include <QUrl>

namespace {
QUrl WebUrl(const QString& address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty())
        return {};
    return url;
}
}

bool IsWebAddress(const QString& address) { return WebUrl(address).isValid(); }

bool OpenURLInBrowser(const QString& address)
{
    const QUrl url = WebUrl(address);
    if (!url.isValid()) {
        Services().MessageDlg(QStringLiteral("\"%1\" is not a web address. Only http and https addresses are opened "
                                             "in the browser.").arg(address),
                              TMsgDlgType::mtWarning, mbOK);
        return false;
    }
    // Reached only for checked addresses; openUrl's own failure gets a separate message.
    if (!QDesktopServices::openUrl(url)) {
        Services().MessageDlg(QStringLiteral("The browser could not be started for %1").arg(url.toString()),
                              TMsgDlgType::mtWarning, mbOK);
        return false;
    }
    return true;
}
