// The internet library's error codes and their texts, searched in order (first match wins).
#include "net/TickCore.h"

#include <iterator>

namespace {
// One row of the table: a code and its ASCII text, held as a string literal for the program's
// lifetime.
struct TErrorText {
    int Code;
    const char* Text;
};

// The rows are not in numeric order (12168 sits before 12157 to 12167), so lookup has to stay a
// full linear scan; a binary search would miss codes. Codes in the range with no row get the
// fallback text. Every text here ends in a full stop, so TickCore::SetError adds none.
const TErrorText ErrorTable[] = {
    {12001, "Internet Out Of Handles."},
    {12002, "Internet Timeout."},
    {12003, "Internet Extended Error."},
    {12004, "Internet Internal Error."},
    {12005, "Internet Invalid Url."},
    {12006, "Internet Unrecognized Scheme."},
    {12007, "Internet Name Not Resolved."},
    {12008, "Internet Protocol Not Found."},
    {12009, "Internet Invalid Option."},
    {12010, "Internet Bad Option Length."},
    {12011, "Internet Option Not Settable."},
    {12012, "Internet Shutdown."},
    {12013, "Internet Incorrect User Name."},
    {12014, "Internet Incorrect Password."},
    {12015, "Internet Login Failure."},
    {12016, "Internet Invalid Operation."},
    {12017, "Internet Operation Cancelled."},
    {12018, "Internet Incorrect Handle Type."},
    {12019, "Internet Incorrect Handle State."},
    {12020, "Internet Not Proxy Request."},
    {12021, "Internet Registry Value Not Found."},
    {12022, "Internet Bad Registry Parameter."},
    {12023, "Internet No Direct Access."},
    {12024, "Internet No Context."},
    {12025, "Internet No Callback."},
    {12026, "Internet Request Pending."},
    {12027, "Internet Incorrect Format."},
    {12028, "Internet Item Not Found."},
    {12029, "Internet Cannot Connect."},
    {12030, "Internet Connection Aborted."},
    {12031, "Internet Connection Reset."},
    {12032, "Internet Force Retry."},
    {12033, "Internet Invalid Proxy Request."},
    {12034, "Internet Need Ui."},
    {12036, "Internet Handle Exists."},
    {12037, "The security Certificate has an invalid date (has expired). Check also the SecurityFlags property."},
    {12038, "The security Certificate has an invalid name - i.e. it's not the same name as the web site's one. Check also the SecurityFlags property."},
    {12039, "Not allowed HTTP to HTTPS redirection. Check also the SecurityFlags property."},
    {12040, "Not allowed HTTPS to HTTP redirection. Check also the SecurityFlags property."},
    {12041, "Internet Mixed Security."},
    {12042, "Internet Chg Post Is Non Secure."},
    {12043, "Internet Post Is Non Secure."},
    {12044, "Internet Client Auth Cert Needed."},
    {12045, "Invalid Certification Authority."},
    {12046, "Internet Client Auth Not Setup."},
    {12047, "Internet Async Thread Failed."},
    {12048, "Internet Redirect Scheme Change."},
    {12049, "Internet Dialog Pending."},
    {12050, "Internet Retry Dialog."},
    {12052, "Internet Https Http Submit Redir."},
    {12053, "Internet Insert Cdrom."},
    {12110, "FTP Transfer is currently in progress."},
    {12111, "FTP connection dropped."},
    {12112, "The FTP server does not support the passive mode."},
    {12150, "Http Header Not Found."},
    {12151, "Http Downlevel Server."},
    {12152, "Http Invalid Server Response."},
    {12153, "Http Invalid Header."},
    {12154, "Http Invalid Query Request."},
    {12155, "Http Header Already Exists."},
    {12156, "Http Redirect Failed."},
    {12160, "Http Not Redirected."},
    {12161, "Http Cookie Needs Confirmation."},
    {12162, "Http Cookie Declined."},
    {12168, "Http Redirect Needs Confirmation."},
    {12157, "Internet Security Channel Error."},
    {12158, "Internet Unable To Cache File."},
    {12159, "Internet Tcpip Not Installed."},
    {12163, "Internet Disconnected."},
    {12164, "Internet Server Unreachable."},
    {12165, "Internet Proxy Server Unreachable."},
    {12166, "Internet Bad Auto Proxy Script."},
    {12167, "Internet Unable To Download Script."},
    {12169, "Invalid Security Certificate."},
    {12170, "Revoked Security Certificate."},
    {12171, "Failed due to security check."},
};
}

QString TickErrorTableText(int code, bool* found)
{
    // The first row with a matching code wins, so if a code were listed twice only its earlier
    // text would ever show.
    for (const TErrorText& e : ErrorTable) {
        if (e.Code == code) {
            if (found)
                *found = true;
            // The literals are plain ASCII, so Latin-1 decoding gives the same characters.
            return QString::fromLatin1(e.Text);
        }
    }
    // found is optional; a null pointer only skips the report.
    if (found)
        *found = false;
    // This text has no full stop, so SetError with an empty text turns an unlisted code such as 99
    // into "[99] (no description available)."
    return QStringLiteral("(no description available)");
}
