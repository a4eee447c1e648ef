/*
 * Builds the message texts that the head exceptions carry. Each function returns a new QString;
 * InvalidHtml puts the file name and one of the reason constants from the header into a fixed
 * template.
 */
#include "composer/head/HeadExceptions.h"

namespace HeadMessages {

QString InvalidHtml(const QString& file, const char* reason)
{
    // The two-argument arg fills %1 and %2 in a single pass, so a file name that itself contains
    // "%2" is left as it is.
    return QStringLiteral("The File '%1' is not a valid HTML 3.2 File\n(%2)").arg(file, QLatin1String(reason));
}

QString TitleImproperlyEnded()
{
    return QStringLiteral("Title Tag improperly ended. Another tag starts before '</title>' tag");
}

QString TitleNotClosed()
{
    return QStringLiteral("Title Tag improperly ended. Missing '</title>' tag");
}

QString TitleEmpty(const QString& path)
{
    return QStringLiteral("Title Tag used improperly (Missing 'Content') The title tag requires some content to be "
                          "a useful addition!  e.g. My Home Page please update this file before submitting it to the "
                          "search engines for ranking! \nFile name = ")
        + path;
}

QString NotValidMetaTag() { return QStringLiteral("not valid meta tag"); }
QString NoFileToLoad() { return QStringLiteral("No File To Load"); }

}
