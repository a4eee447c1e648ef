#pragma once
// Opens a web address in the user's browser. Only http and https addresses with a host are
// opened; any other text is refused with a message and is never started as a program.
#include <QString>

// True when the address was handed to the browser.
bool OpenURLInBrowser(const QString& address);
// Whether OpenURLInBrowser accepts the address.
bool IsWebAddress(const QString& address);
