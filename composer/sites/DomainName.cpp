/*
 * Checks domain names three ways, each answering a message ready to show or an empty string.
 * DomainNameError checks a name the user typed. DomainFolderError checks a stored name before it
 * becomes a folder. DomainFolderClash uses the caller's isDomain lookup to refuse names whose
 * folders would coincide with another domain's "P." folder.
 */
#include "composer/sites/DomainName.h"

QString DomainNameError(const QString& name)
{
    // Every check runs on the trimmed text, so "  shop  " is judged as "shop".
    const QString n = name.trimmed();
    if (n.isEmpty())
        return QStringLiteral("Please enter a Domain Name");
    // The first offending character decides the message. A quote or slash is named in it; a
    // control character is not, because printing it would show nothing useful.
    for (QChar c : n) {
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('/') || c == QLatin1Char('\\'))
            return QStringLiteral("Invalid Character in Domain Name ( %1 ), please reenter").arg(c);
        // Refuses codes below 0x20, DEL and anything else Unicode classes as a control character,
        // such as the C1 range.
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.category() == QChar::Other_Control)
            return QStringLiteral("Invalid Character in Domain Name, please reenter");
    }
    if (n == QLatin1String(".") || n == QLatin1String(".."))
        return QStringLiteral("Invalid Domain Name ( %1 ), please reenter").arg(n);
    // Length is counted in UTF-16 code units after trimming: 50 passes and 51 is refused.
    if (n.size() > MaxDomainNameLength)
        return QStringLiteral("Domain Name is longer than %1 characters, please reenter").arg(MaxDomainNameLength);
    return {};
}

QString DomainFolderClash(const QString& name, bool adding, const std::function<bool(const QString&)>& isDomain)
{
    const QString prefix = QStringLiteral("P.");
    // The name is used as given, not trimmed.
    if (name.startsWith(prefix)) {
        if (adding)
            return QStringLiteral("Invalid Domain Name ( %1 ): names beginning with \"P.\" are kept for the pointer "
                                  "folders of other domains, please reenter")
                .arg(name);
        // For example, "P.shop" while "shop" is a domain: the second folder of "shop" would hold
        // the backups of "P.shop".
        if (isDomain(name.mid(prefix.size())))
            return QStringLiteral("The Domain Name ( %1 ) uses the pointer folder of the domain %2 as its backup folder; "
                                  "the domain was not selected.")
                .arg(name, name.mid(prefix.size()));
    }
    // This check applies to every name, including one that begins with "P.". For example, "shop"
    // is refused while "P.shop" exists.
    if (isDomain(prefix + name))
        return adding ? QStringLiteral("Invalid Domain Name ( %1 ): its pointer folder would be the backup folder of the "
                                       "domain %2, please reenter")
                            .arg(name, prefix + name)
                      : QStringLiteral("The Domain Name ( %1 ) uses the backup folder of the domain %2 as its pointer "
                                       "folder; the domain was not selected.")
                            .arg(name, prefix + name);
    return {};
}

QString DomainFolderError(const QString& name)
{
    // Nothing is trimmed here, and quotes and length are not checked. Names made only of spaces
    // are refused, but leading or trailing spaces are allowed.
    bool plain = !name.trimmed().isEmpty() && name != QLatin1String(".") && name != QLatin1String("..");
    for (QChar c : name)
        plain = plain && c != QLatin1Char('/') && c != QLatin1Char('\\') && c.unicode() >= 0x20 && c.unicode() != 0x7F
                && c.category() != QChar::Other_Control;
    if (plain)
        return {};
    return QStringLiteral("The Domain Name ( %1 ) cannot be used as a folder name; the domain was not selected.").arg(name);
}
