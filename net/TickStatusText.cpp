/*
 * Maps an internet-library notification code to the text of its status event. Codes 60 and 70 give
 * nothing, and code 200 is worded by the state value it carries. Any other code is looked up in a
 * fixed table, and a code not in the table gets a fixed unknown-state text.
 */
#include "net/TickStatusText.h"

namespace {
struct TStatusRow {
    int code;
    const char* text;
    // When set, the caller's info text, if not empty, follows the row's text after a blank.
    bool withInfo;
};

const TStatusRow kRows[] = {
    {10, "Looking up the IP address", true},
    {11, "Successfully found the IP address", true},
    {20, "Connecting to the socket address", true},
    {21, "Successfully connected to", true},
    {30, "Sending the information request to the server.", false},
    {31, "Successfully sent the information request to the server.", false},
    {40, "Waiting for the server to respond to a request.", false},
    {41, "Successfully received a response from the server.", false},
    {43, "", false},
    {50, "Closing the connection to the server.", false},
    {51, "Successfully closed the connection to the server.", false},
    {100, "An asynchronous operation has been completed.", false},
    {110, "An HTTP request is about to automatically redirect the request to", true},
    {120, "Received an intermediate (100 level) status code message from the server.", false},
};

// Any state value other than the five listed falls to the default. So code 200 with state 0, the
// declared default argument, also yields the secure/nonsecure text.
QString StateText(int state)
{
    switch (state) {
    case 1: return QStringLiteral("Online state.");
    case 2: return QStringLiteral("Offline because no network connection could be established.");
    case 16: return QStringLiteral("Offline by user request.");
    case 256: return QStringLiteral("No network requests are being made by Wininet.");
    case 512: return QStringLiteral("Network requests are being made by Wininet.");
    default: return QStringLiteral("Moved between a secure (HTTPS) and a nonsecure (HTTP) site.");
    }
}
} // namespace

std::optional<QString> TickStatusText(int code, const QString& info, int state)
{
    if (code == 60 || code == 70)
        return std::nullopt;
    if (code == 200)
        return StateText(state);
    // The first row with the code wins. For example, code 21 with info "host" gives "Successfully
    // connected to host", and code 30 ignores any info.
    for (const TStatusRow& row : kRows) {
        if (row.code != code)
            continue;
        QString text = QString::fromLatin1(row.text);
        if (row.withInfo && !info.isEmpty())
            text += QLatin1Char(' ') + info;
        return text;
    }
    return QStringLiteral("Unknown state ?!");
}
