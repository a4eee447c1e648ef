#pragma once
// Failures of the head normaliser and of the META reader and writer. They carry only their
// message; the commands that start the work catch them and report the message.
#include "platform/Exception.h"

BREVIN_EXCEPTION(EInvalidHTMLFile, Exception); // the page cannot be cut or shaped
BREVIN_EXCEPTION(EInvalidMetaTag, Exception);  // a tag of the head is malformed
BREVIN_EXCEPTION(ENoFile, Exception);          // no file name was given to a loading command

namespace HeadMessages {
// Reasons for EInvalidHTMLFile.
inline const char* const MissingHeadEnd = "Missing '</HEAD>' Tag";
inline const char* const MissingBody = "Missing '<BODY> or <FRAMESET>' Tag";
inline const char* const MissingHead = "Missing '<HEAD>' Tag";
inline const char* const MissingScriptEnd = "Invalid Usage in HEAD, Missing '</SCRIPT>' Tag - Cannot Continue!";
inline const char* const MissingStyleEnd = "Invalid Usage in HEAD, Missing '</STYLE>' Tag - Cannot Continue!";

// "The File '<file>' is not a valid HTML 3.2 File" + line break + "(<reason>)".
QString InvalidHtml(const QString& file, const char* reason);

QString TitleImproperlyEnded();
// A title start tag without "</title>" in a page being written.
QString TitleNotClosed();
// The empty-title message, ending with the page's path.
QString TitleEmpty(const QString& path);
QString NotValidMetaTag();
QString NoFileToLoad();
}
