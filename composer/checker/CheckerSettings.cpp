/*
 * Turns the current row of a settings query into a TCheckerSettings with optional fields. A field
 * is left empty when its column is missing, the row is empty or the value is null. Read runs the
 * query for one site, falls back to the 'Default' site when that gives no row, and closes the
 * query on every exit. The noise-word list is the text file srexclude.txt in the program
 * directory, read when it exists.
 */
#include "composer/checker/CheckerSettings.h"
#include "platform/Exception.h"
#include "platform/StringList.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <QFileInfo>

namespace {

std::optional<bool> Flag(const TDataSet& row, const char* name)
{
    const TField* f = row.FindField(QString::fromLatin1(name));
    // FindField gives null for a column the query does not select, so a narrower query just leaves
    // those settings unset.
    if (!f || row.IsEmpty() || f->IsNull())
        return std::nullopt;
    return f->AsBoolean();
}

std::optional<int> Number(const TDataSet& row, const char* name)
{
    const TField* f = row.FindField(QString::fromLatin1(name));
    if (!f || row.IsEmpty() || f->IsNull())
        return std::nullopt;
    return int(f->AsInteger());
}

} // namespace

namespace CheckerSettings {

TCheckerSettings FromRow(const TDataSet& row)
{
    TCheckerSettings s;
    // An inactive or empty row gives default-constructed settings.
    if (!row.Active() || row.IsEmpty())
        return s;
    s.KeyWords = Flag(row, "KeyWords");
    s.Description = Flag(row, "Description");
    s.Title = Flag(row, "Title");
    s.Revisit = Flag(row, "Revisit");
    s.Generator = Flag(row, "Generator");
    s.Language = Flag(row, "Language");
    s.Pragma = Flag(row, "Pragma");
    s.Rating = Flag(row, "Rating");
    s.Distribution = Flag(row, "Distribution");
    s.Author = Flag(row, "Author");
    s.Copyright = Flag(row, "Copyright");
    s.Sbots = Flag(row, "Sbots");
    s.Classification = Flag(row, "Classification");
    s.Ssurf = Flag(row, "SSURF");
    s.Rsac = Flag(row, "RSAC");
    s.Weburbia = Flag(row, "WEBURBIA");
    s.BodyChk = Flag(row, "BodyChk");
    s.KeyWordRepeats = Number(row, "KeyWordRepeats");
    s.KeyWordMin = Number(row, "KeyWordMin");
    s.KeyWordMax = Number(row, "KeyWordMax");
    s.DescriptionMin = Number(row, "DescriptionMin");
    s.DescriptionMax = Number(row, "DescriptionMax");
    s.TitleMin = Number(row, "TitleMin");
    s.TitleMax = Number(row, "TitleMax");
    s.CkAmt = Number(row, "CkAmt");
    return s;
}

bool Read(TQuery& query, const QString& site, TCheckerSettings& settings)
{
    settings = TCheckerSettings();
    // The guard closes the query on every way out of Read, the caught exception included, so the
    // query is never left open.
    struct TClose {
        TQuery& Query;
        ~TClose() { Query.Close(); }
    } close{query};
    try {
        query.Close();
        query.ParamByName(QStringLiteral("VQSite")).SetValue(site);
        query.Open();
        if (query.IsEmpty()) {
            query.Close();
            query.ParamByName(QStringLiteral("VQSite")).SetValue(QStringLiteral("Default"));
            query.Open();
        }
        settings = FromRow(query);
    } catch (const EDatabaseError&) {
        return false;
    }
    return true;
}

// The directory must already end with a separator: "C:/app/" gives "C:/app/srexclude.txt".
QString NoiseWordsPath(const QString& programDir) { return programDir + QStringLiteral("srexclude.txt"); }

QStringList ReadNoiseWords(const QString& programDir)
{
    const QString path = NoiseWordsPath(programDir);
    // A missing file gives an empty list rather than an error.
    if (!QFileInfo::exists(path))
        return {};
    TStringList words;
    words.LoadFromFile(path);
    return words.ToQStringList();
}

} // namespace CheckerSettings
