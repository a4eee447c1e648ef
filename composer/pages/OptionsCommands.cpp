/*
 * Carries out the option pages' commands on a settings dataset and on the domain's
 * DefaultTagSettings row, which is picked by its "Zazaza Site" column. Every command that changes
 * values first puts the dataset into editing and then changes only its edit buffer.
 * PostOptionsPage is the only function here that posts the dataset. Defaults are written through
 * sds2 and read back through tssq2.
 */
#include "composer/pages/OptionsCommands.h"
#include "composer/MainData.h"
#include "composer/reader/PicsServices.h"
#include "platform/Services.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace {

// Edit is called only from a state that is neither editing nor inserting, so a row already being
// changed keeps its buffer.
void StartEditing(TDataSet& ds)
{
    if (ds.State() != dsEdit && ds.State() != dsInsert)
        ds.Edit();
}

// Turns a null QString into an empty, non-null one; every other text passes through unchanged. It
// is applied to each bound value except the site.
QString Text(const QString& s) { return s.isNull() ? QStringLiteral("") : s; }

// These are the sixteen fields Load Defaults copies. BullDate and BullText are absent, so the
// file's bulletin survives a load.
const char* const LoadedFields[] = {"Generator", "Sbots",  "Rating", "Distribution", "Site Classification", "Copyright",
                                    "Author",    "Language", "Replyto", "refresh",    "Expires",             "RSAC",
                                    "SSURF",     "WEBURBIA", "LINK",    "REL"};

} // namespace

namespace OptionsCommands {

void PostOptionsPage(TDataSet& settings)
{
    TWaitCursor wait;
    StartEditing(settings);
    // Putting the row back into editing after the post leaves it ready for more changes. If Post
    // throws, Edit is never reached.
    settings.Post();
    settings.Edit();
}

bool WriteOptionDefaults(TMainData& data, const QString& site, const TOptionTexts& v)
{
    TWaitCursor wait;
    const bool first = data.RunStatement(
        *data.sds2,
        QStringLiteral("UPDATE DefaultTagSettings SET Generator = :generator, Sbots = :sbots, Rating = :rating, "
                       "Distribution = :distribution, Copyright = :copyright, Author = :author, "
                       "\"Site Classification\" = :classification, Language = :language, Replyto = :replyto, "
                       "refresh = :refresh, LINK = :link, REL = :rel, Expires = :expires "
                       "WHERE (\"Zazaza Site\" = :site)"),
        {{QStringLiteral("generator"), Text(v.Generator)},
         {QStringLiteral("sbots"), Text(v.Robots)},
         {QStringLiteral("rating"), Text(v.Rating)},
         {QStringLiteral("distribution"), Text(v.Distribution)},
         {QStringLiteral("copyright"), Text(v.Copyright)},
         {QStringLiteral("author"), Text(v.Author)},
         {QStringLiteral("classification"), Text(v.Classification)},
         {QStringLiteral("language"), Text(v.Language)},
         {QStringLiteral("replyto"), Text(v.Replyto)},
         {QStringLiteral("refresh"), Text(v.Refresh)},
         {QStringLiteral("link"), Text(v.Link)},
         {QStringLiteral("rel"), Text(v.Rel)},
         {QStringLiteral("expires"), Text(v.Expires)},
         {QStringLiteral("site"), site}});
    // The second statement runs even when the first one failed, because both results are kept
    // before they are combined.
    const bool second = data.RunStatement(
        *data.sds2,
        QStringLiteral("UPDATE DefaultTagSettings SET RSAC = :rsac, SSURF = :ssurf, WEBURBIA = :weburbia "
                       "WHERE (\"Zazaza Site\" = :site)"),
        {{QStringLiteral("rsac"), Text(v.Rsac)},
         {QStringLiteral("ssurf"), Text(v.Ssurf)},
         {QStringLiteral("weburbia"), Text(v.Weburbia)},
         {QStringLiteral("site"), site}});
    return first && second;
}

bool LoadOptionDefaults(TMainData& data, const QString& site, TDataSet& settings)
{
    TWaitCursor wait;
    // When the read fails, the function returns before StartEditing, so `settings` keeps both its
    // state and its values.
    if (!data.OpenSelection(*data.tssq2, QStringLiteral("SELECT * FROM DefaultTagSettings WHERE (\"Zazaza Site\" = :site)"),
                            {{QStringLiteral("site"), site}}))
        return false;   // shown; the page keeps its values
    TDataSet& defaults = *data.tssq2;
    StartEditing(settings);
    for (const char* name : LoadedFields) {
        const QString field = QString::fromLatin1(name);
        // FieldByName is used on both datasets, so each listed name must exist in both the file's
        // settings and DefaultTagSettings.
        settings.FieldByName(field)->SetValue(defaults.FieldByName(field)->Value());
    }
    return true;
}

void ClearOptionsPage(TDataSet& settings)
{
    StartEditing(settings);
    for (const char* name : {"Generator", "Sbots", "Rating", "Distribution", "Site Classification", "Copyright", "Author",
                             "Language", "Replyto", "refresh", "Expires", "BullText"})
        settings.FieldByName(QString::fromLatin1(name))->SetAsString(QString());
    // BullDate is cleared with Clear rather than being set to a string.
    settings.FieldByName(QStringLiteral("BullDate"))->Clear();
}

void ClearOtherPage(TDataSet& settings)
{
    StartEditing(settings);
    for (const char* name : {"SSURF", "RSAC", "WEBURBIA", "LINK", "REL"})
        settings.FieldByName(QString::fromLatin1(name))->SetAsString(QString());
}

QString SafeForKidsLabel()
{
    // The service whose labels the reader sorts into WEBURBIA (the third of the services).
    return QStringLiteral("(PICS-1.1 \"") + PicsServices::Addresses().value(2) + QStringLiteral("\" l r (s 0))");
}

void SetSafeForKids(TDataSet& settings)
{
    // Only the edit buffer changes; posting is left to Next or to the caller.
    StartEditing(settings);
    settings.FieldByName(QStringLiteral("WEBURBIA"))->SetAsString(SafeForKidsLabel());
}

} // namespace OptionsCommands
