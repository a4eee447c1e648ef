/*
 * Implements the keyword page commands against TMainData's datasets, taking control texts as plain
 * values. Small helpers put a dataset into editing only when it is neither in edit nor in insert
 * state. KeyWordField supplies the field-name pattern that every ten-slot loop uses. Posting goes
 * through descg and the caller's keyword row; loading and writing defaults go through kwordset,
 * selected or updated by the site parameter.
 */
#include "composer/pages/KeyWordsCommands.h"
#include "composer/MainData.h"
#include "composer/reader/KeyWords.h"
#include "platform/Exception.h"
#include "platform/Services.h"
#include "platform/StringList.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace {

bool Editing(const TDataSet& ds) { return ds.State() == dsEdit || ds.State() == dsInsert; }

void StartEditing(TDataSet& ds)
{
    if (!Editing(ds))
        ds.Edit();
}

// Empty texts stay empty texts (a null text would store NULL).
QString Text(const QString& s) { return s.isNull() ? QStringLiteral("") : s; }

} // namespace

namespace KeyWordsCommands {

QString KeyWordField(int n) { return QStringLiteral("Key Word %1").arg(n); }

bool PostKeyWordsPage(TMainData& data, TDataSet& keywords, const QString& description)
{
    data.RequireOpen();
    TWaitCursor wait;
    TDataSet& descg = *data.descg;
    try {
        // Close then Open fetches descg afresh, so the description is written onto the current row
        // and not onto a stale buffer.
        descg.Close();
        descg.Open();
        descg.Edit();
        descg.FieldByName(QStringLiteral("Description"))->SetAsString(description);
        if (Editing(descg))
            descg.Post();
        // StartEditing comes first, so a keyword row in browse state is posted as well; whether
        // the row is active is the only thing that decides whether it is posted.
        if (keywords.Active())
            StartEditing(keywords);
        if (keywords.Active() && Editing(keywords)) {
            keywords.Post();
            keywords.Edit();
        }
    } catch (const EDatabaseError& e) {
        Services().ErrorBox(QStringLiteral("Could Not Post Changes to Current Tag.\n") + e.Message());
        return false;
    }
    return true;
}

bool LoadKeyWordDefaults(TMainData& data, const QString& site, TDataSet& keywords, QString& description)
{
    TWaitCursor wait;
    description.clear();
    // OpenSelection shows its own error, which is why the failure path returns a bare false.
    if (!data.OpenSelection(*data.kwordset, QStringLiteral("SELECT * FROM DefaultKeySettings WHERE (\"Zazaza Site\" = :site)"),
                            {{QStringLiteral("site"), site}}))
        return false;   // shown; the keywords stay as they are
    TDataSet& defaults = *data.kwordset;
    StartEditing(keywords);
    // Values are copied slot by slot, 1 to 10, by the same field name in both datasets.
    for (int i = 1; i <= 10; ++i)
        keywords.FieldByName(KeyWordField(i))->SetValue(defaults.FieldByName(KeyWordField(i))->Value());
    description = defaults.FieldByName(QStringLiteral("Description"))->AsString();
    return true;
}

bool WriteKeyWordDefaults(TMainData& data, const QString& site, const QStringList& editTexts, const QString& memoText)
{
    TWaitCursor wait;
    QStringList sets;
    TSqlArgs args;
    // Builds ten assignments with parameters k1 to k10. A list shorter than ten gives empty texts
    // for the missing slots: value() answers a null string, and Text turns it into an empty one.
    // For example, three texts leave k4 to k10 empty.
    for (int i = 1; i <= 10; ++i) {
        sets << QStringLiteral("\"Key Word %1\" = :k%1").arg(i);
        args.push_back({QStringLiteral("k%1").arg(i), Text(editTexts.value(i - 1))});
    }
    sets << QStringLiteral("Description = :d");
    args.push_back({QStringLiteral("d"), Text(memoText)});
    args.push_back({QStringLiteral("site"), site});
    return data.RunStatement(*data.kwordset,
                             QStringLiteral("UPDATE DefaultKeySettings SET ") + sets.join(QStringLiteral(", "))
                                 + QStringLiteral(" WHERE (\"Zazaza Site\" = :site)"),
                             args);
}

void ClearKeyWordFields(TDataSet& keywords)
{
    StartEditing(keywords);
    for (int i = 1; i <= 10; ++i)
        keywords.FieldByName(KeyWordField(i))->Clear();
}

// Examples: "" or "0" gives 5000, " 12 " gives 12 after trimming, and "abc" throws. The "0" test
// runs on the untrimmed text, so " 0 " gives 0.
int GeneratorBodyCheckAmount(const QString& ckAmtText)
{
    if (ckAmtText.isEmpty() || ckAmtText == QLatin1String("0"))
        return 5000;
    bool ok = false;
    const int amount = ckAmtText.trimmed().toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(ckAmtText));
    return amount;
}

QString MergeGeneratedKeyWords(const QStringList& editTexts, const QStringList& chosenWords)
{
    QString k = JoinKeyWords(editTexts);
    TStringList present;
    // The joined keywords are split again as comma text, so a chosen word is compared against each
    // existing keyword.
    present.SetCommaText(k);
    auto holds = [&](const QString& word) {
        for (const QString& item : present)
            if (item.compare(word, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    // Example: edits "a" and "b" with chosen words c, a, d. Walking backwards, d is appended, a is
    // already present, then c is appended, so the result ends ",d,c".
    for (qsizetype i = chosenWords.size() - 1; i >= 0; --i)
        if (!holds(chosenWords[i]))
            k += QLatin1Char(',') + chosenWords[i];
    return k;
}

// A slotTexts list shorter than ten sets the remaining fields to the empty string that value()
// answers for a missing index.
void SetKeyWordFields(TDataSet& keywords, const QStringList& slotTexts)
{
    StartEditing(keywords);
    for (int i = 1; i <= 10; ++i)
        keywords.FieldByName(KeyWordField(i))->SetAsString(slotTexts.value(i - 1));
}

} // namespace KeyWordsCommands
