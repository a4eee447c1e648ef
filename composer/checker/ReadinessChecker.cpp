/*
 * Builds the readiness report, one list entry per line, from a filled TCheckerInputs.
 * RunReadinessCheck writes a header and stops there when the settings could not be read. Otherwise
 * it adds, in order, the keyword, description, title, PICS and presence sections, the advanced
 * keyword checks, the optional body-word counts, a fixed information block and the preview. Every
 * section appends to one TReport, so the order of the calls is the order of the report. For the
 * body counts, the body region is found in the raw page bytes by an ASCII tag search, decoded,
 * case-folded, and searched for whole words by TRegionWords.
 */
#include "composer/checker/ReadinessChecker.h"
#include "composer/head/HeadExceptions.h"
#include "composer/head/PageCodec.h"
#include "platform/StringList.h"

#include <QHash>
#include <QRegularExpression>

namespace {

// The detail text used when a body or frameset opens but never closes; when no opening tag is
// found, the message comes from HeadMessages instead.
const char* const MissingBodyEnd = "Missing '</BODY>or </FRAMESET>' Tag";

// A missing setting counts as off, so a check whose flag is nullopt is skipped like one set to
// false.
bool IsSet(const std::optional<bool>& flag) { return flag.value_or(false); }

// ASCII case-insensitive search of `what` (lower case) in `page` from `from`; -1 when absent.
qsizetype FindTag(const QByteArray& page, const char* what, qsizetype from)
{
    // The loop bound i + n <= size keeps page[i + k] in range. Only the page's ASCII capitals are
    // lowered; other bytes must match exactly.
    const qsizetype n = qsizetype(qstrlen(what));
    // The first byte is compared without folding. Every caller here passes a pattern starting with
    // '<', which has no case.
    const char first = what[0];
    for (qsizetype i = from; i + n <= page.size(); ++i) {
        if (page[i] != first)
            continue;
        qsizetype k = 1;
        while (k < n) {
            char c = page[i + k];
            if (c >= 'A' && c <= 'Z')
                c = char(c + 32);
            if (c != what[k])
                break;
            ++k;
        }
        if (k == n)
            return i;
    }
    return -1;
}

// ASCII is tested directly; above it, any Unicode letter or number is a word character. The 0 that
// the code-point helpers return at either end of the text is not a word character, so the ends of
// the text act as word boundaries.
bool IsWordChar(char32_t c)
{
    if (c < 0x80)
        return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') || c == U'_';
    return QChar::isLetterOrNumber(c);
}

// The text with every character case-folded (one for one; ASCII without a table lookup).
QString Folded(const QString& text)
{
    // Each UTF-16 unit, or surrogate pair, is written back at the same position, so the folded
    // text is as long as the input.
    QString out(text.size(), Qt::Uninitialized);
    QChar* to = out.data();
    const QChar* from = text.constData();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = from[i].unicode();
        if (c < 0x80) {
            to[i] = QChar(c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c);
        } else if (QChar::isHighSurrogate(c) && i + 1 < n && from[i + 1].isLowSurrogate()) {
            const char32_t folded = QChar::toCaseFolded(QChar::surrogateToUcs4(c, from[i + 1].unicode()));
            to[i] = QChar(QChar::highSurrogate(folded));
            to[i + 1] = QChar(QChar::lowSurrogate(folded));
            ++i;
        } else {
            to[i] = QChar(QChar::toCaseFolded(char32_t(c)));
        }
    }
    return out;
}

// The code point that ends just before `pos` / starts at `pos`.
char32_t CodePointBefore(QStringView s, qsizetype pos)
{
    // Returns 0 at the start of the text, and CodePointAt returns 0 at the end, so a match at
    // either edge is bounded there.
    if (pos <= 0)
        return 0;
    const QChar low = s[pos - 1];
    // A low surrogate with no high one before it comes back as its own unit.
    if (low.isLowSurrogate() && pos >= 2 && s[pos - 2].isHighSurrogate())
        return QChar::surrogateToUcs4(s[pos - 2], low);
    return low.unicode();
}

char32_t CodePointAt(QStringView s, qsizetype pos)
{
    if (pos >= s.size())
        return 0;
    const QChar high = s[pos];
    if (high.isHighSurrogate() && pos + 1 < s.size() && s[pos + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(high, s[pos + 1]);
    return high.unicode();
}

bool AllWordChars(QStringView word)
{
    // An empty word is not treated as all word characters, so it never becomes a table key; Count
    // gives it 0 directly.
    if (word.isEmpty())
        return false;
    for (qsizetype i = 0; i < word.size();) {
        const char32_t c = CodePointAt(word, i);
        if (!IsWordChar(c))
            return false;
        // A code point above 0xFFFF took a surrogate pair, so the scan steps over two units.
        i += c > 0xFFFF ? 2 : 1;
    }
    return true;
}

// Whole-word counts of several words in one text, folded once. Words made only of word
// characters are counted in one pass over the text's words (a table lookup per word, no
// copies); others are searched for.
class TRegionWords {
public:
    explicit TRegionWords(const QString& text) : FFolded(Folded(text)) {}

    // Folds every word once. Words made only of word characters become keys of one table filled in
    // a single pass; the others are found by Search. Example: for the text "Cat cat-dog CATS" and
    // the words {"cat", "cat-dog"}, the pass sees cat, cat, dog and cats, so "cat" gets 2; Search
    // finds "cat-dog" once, bounded by blanks. Duplicate words share one key and report the same
    // count.
    QList<int> Count(const QStringList& words) const
    {
        QStringList folded;
        for (const QString& w : words)
            folded << Folded(w);
        // The keys are views into `folded`, which lives until the function returns, so the table
        // must not be kept past this call.
        QHash<QStringView, int> table;
        for (const QString& w : folded)
            if (AllWordChars(w))
                table.insert(QStringView(w), 0);
        if (!table.isEmpty())
            CountWords(table);
        QList<int> counts;
        for (const QString& w : folded)
            counts << (w.isEmpty() ? 0 : AllWordChars(w) ? table.value(QStringView(w)) : Search(w));
        return counts;
    }

private:
    void CountWords(QHash<QStringView, int>& table) const
    {
        // Walks maximal runs of word characters and looks each whole run up. A key therefore
        // counts only when it is an entire run, never part of a longer word.
        const QStringView s(FFolded);
        qsizetype i = 0;
        while (i < s.size()) {
            char32_t c = CodePointAt(s, i);
            if (!IsWordChar(c)) {
                i += c > 0xFFFF ? 2 : 1;
                continue;
            }
            const qsizetype start = i;
            // `c` is updated inside the condition, so the step after it uses the width of the code
            // point just tested.
            while (i < s.size() && IsWordChar(c = CodePointAt(s, i)))
                i += c > 0xFFFF ? 2 : 1;
            const auto hit = table.find(s.mid(start, i - start));
            if (hit != table.end())
                ++hit.value();
        }
    }

    int Search(const QString& w) const
    {
        const QStringView s(FFolded);
        int count = 0;
        qsizetype from = 0;
        while (true) {
            // The search is a plain one in the already folded text. Boundaries are then checked
            // with IsWordChar on the code points around the match.
            const qsizetype at = s.indexOf(w, from);
            if (at < 0)
                break;
            // A match must not run on into a word on either side.
            const bool before = IsWordChar(CodePointBefore(s, at));
            const bool after = IsWordChar(CodePointAt(s, at + w.size()));
            // An accepted match is skipped whole, so matches never overlap. A rejected match moves
            // on one unit, so a match starting inside it can still be found. Example: "aa" in
            // "aaa" is rejected at 0 (an 'a' follows) and at 1 (an 'a' precedes), giving 0.
            if (!before && !after) {
                ++count;
                from = at + w.size();
            } else {
                from = at + 1;
            }
        }
        return count;
    }

    // The folded text is built once per instance, so several Count calls share it.
    QString FFolded;
};

// A linear scan with Qt's case-insensitive compare of whole items; no part of an item is matched.
bool ContainsNoCase(const QStringList& list, const QString& word)
{
    for (const QString& item : list)
        if (item.compare(word, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Collects the report; Blank adds an empty entry, which is shown as an empty line.
class TReport {
public:
    QStringList Lines;
    TReport& operator<<(const QString& line)
    {
        Lines << line;
        return *this;
    }
    TReport& operator<<(const char* line) { return *this << QString::fromUtf8(line); }
    void Blank() { Lines << QString(); }
};

// `check`: the name in the first line; `tag`: the name in the recommendations.
void InvalidLimitsBlock(TReport& r, const char* check, const char* tag, int min, int max)
{
    // `min` and `max` are only printed as the recommended figures; nothing here tests them.
    r.Blank();
    r << "********************* Clearpost! ERROR *********************";
    r << QStringLiteral(" The %1 check values set for this domain are invalid.").arg(QLatin1String(check));
    r << " Please use the Clearpost Editor to correct these settings ";
    r << " and run Clearpost again.";
    r << QStringLiteral(" The recommended settings for %1 tag minimum characters is %2.").arg(QLatin1String(tag)).arg(min);
    r << QStringLiteral(" The recommended settings for %1 tag maximum characters is %2.").arg(QLatin1String(tag)).arg(max);
    r.Blank();
}

void KeywordSection(TReport& r, const TCheckerInputs& in)
{
    const TCheckerSettings& s = in.Settings;
    // The section appears only when the keyword flag is true.
    if (!IsSet(s.KeyWords))
        return;
    r.Blank();
    r << "[Keywords Tag Usage]";
    r.Blank();
    r << "-  The Keywords check validates that you are using the tag effectively";
    r << "-  and that you are not abusing it in a way that can be considered";
    r << "-  SPAM by the search engines!";
    r.Blank();
    // A missing limit reads as -10000, which fails the min < 0 test below, so an unset minimum or
    // maximum gives the invalid-settings block rather than a length verdict.
    const int min = s.KeyWordMin.value_or(-10000);
    const int max = s.KeyWordMax.value_or(-10000);
    // The length is counted in UTF-16 units of the composed text, separators included. Example:
    // with limits 750 and 1000, a 500-unit text takes the too-short branch.
    const qsizetype length = in.KeywordText.size();
    if (max < min || min < 0 || max < 0) {
        InvalidLimitsBlock(r, "Keywords", "key words", 750, 1000);
        r.Blank();
    } else if (length < min) {
        r << "REPORT: Warning, You are not using the Keywords tag effectively";
        r << QStringLiteral("        You are using: %1 Characters").arg(length);
        r << QStringLiteral("        You can use up to %1 Characters").arg(max);
        r.Blank();
    } else if (length > max) {
        r << "REPORT: Warning, You are not using the Keywords tag effectively";
        r << QStringLiteral("        You are using%1 Characters").arg(length);
        r << QStringLiteral("        It is recommended that you use no more than %1 Characters!").arg(max);
        r.Blank();
    } else {
        r << "REPORT: The Keywords tag is being used effectively";
        r.Blank();
    }
}

void DescriptionSection(TReport& r, const TCheckerInputs& in)
{
    const TCheckerSettings& s = in.Settings;
    if (!IsSet(s.Description))
        return;
    r.Blank();
    r << "[Description Tag Usage]";
    r << "-  The Description tag validates that you are using the description tag to the fullest.";
    r << "-  In addition it validates that it is formatted properly.";
    r.Blank();
    // As with keywords, a missing limit becomes -10000 and so leads to the invalid-settings block.
    const int min = s.DescriptionMin.value_or(-10000);
    const int max = s.DescriptionMax.value_or(-10000);
    const qsizetype length = in.Description.size();
    if (max < min || min < 0 || max < 0) {
        InvalidLimitsBlock(r, "Description", "Description", 120, 200);
    } else if (length < min) {
        // Limits are valid here, so max >= min > length >= 0: max is not 0.
        const qint64 percent = qint64(min) * 100 / max;
        r << "REPORT: Warning, You are not using the Description tag effectively";
        r << QStringLiteral("        You are using: %1 Characters, this is less than %2% of the recommended length")
                 .arg(length)
                 .arg(percent);
        r << QStringLiteral("        You can use up to %1 Characters").arg(max);
        r.Blank();
    } else if (length > max) {
        r << "REPORT: Warning, You are not using the Description tag effectively";
        r << QStringLiteral("        You are using%1 Characters, the recommended max length is %2 Characters!").arg(length).arg(max);
        r << QStringLiteral("        It is recommended that you use no more than %1 Characters!").arg(max);
        r.Blank();
    } else {
        r << "REPORT: The Description tag is being used effectively";
        r.Blank();
    }
}

void TitleSection(TReport& r, const TCheckerInputs& in)
{
    const TCheckerSettings& s = in.Settings;
    // The blank line is written before the flag test, so it appears even when the title check is
    // off.
    r.Blank();
    if (!IsSet(s.Title))
        return;
    // A missing limit reads as 0, and there is no validity test here. With both limits missing,
    // any non-empty title takes the too-long branch and an empty title is reported as effective.
    const int min = s.TitleMin.value_or(0);
    const int max = s.TitleMax.value_or(0);
    const qsizetype length = in.Title.size();
    r << "[Title Line]";
    r << "-  This Check validates that you are using the Title tag correctly)";
    r.Blank();
    if (length < min) {
        r << "REPORT: Warning, You are not using the Site Title effectively";
        r << QStringLiteral("        You are using:  %1 Characters, the recommended length is %2").arg(length).arg(min);
        r << QStringLiteral("        You can use up to %1 Characters").arg(max);
        r.Blank();
    } else if (length > max) {
        r << "REPORT: Warning, You are not using the Site Title effectively";
        r << QStringLiteral("        You are using:  %1 Characters, the recommended max length is %2 Characters!").arg(length).arg(max);
        r << "        It is recommended that you use no more than 80 Characters!";
        r.Blank();
    } else {
        r << "REPORT: The Site Title is being used effectively";
        r.Blank();
    }
}

void PicsSection(TReport& r, const TCheckerInputs& in)
{
    const TCheckerSettings& s = in.Settings;
    // The PICS section has no flag of its own and always appears.
    r.Blank();
    r << "[PICS Usage]";
    r.Blank();
    r << "-  This Check validates that you are using the PICS Content Rating System properly";
    r.Blank();
    // When all three labels are empty, one general warning ends the section, without the closing
    // blank line.
    if (in.Ssurf.isEmpty() && in.Rsac.isEmpty() && in.Weburbia.isEmpty()) {
        r << "REPORT: Warning, You are not using a PICS Rating System tag!";
        r << "        This could limit your site visibility on the Internet";
        return;
    }
    r << "[PICS Rating System Summary]";
    // The references point into `in` and its settings, which outlive the loop.
    const struct {
        const QString& Label;
        const std::optional<bool>& Flag;
        const char* Shown;
        const char* Warning;
    } services[] = {
        {in.Ssurf, s.Ssurf, "    SafeSurf Tag = ", "REPORT: Warning: You are not using a PICS Rating System tag for SafeSurf!"},
        {in.Rsac, s.Rsac, "    RSAC Tag = ", "REPORT: Warning, You are not using a PICS Rating System tag for RSACi!"},
        {in.Weburbia, s.Weburbia, "    WEBURBIA Tag = ", "REPORT: Warning, You are not using a PICS Rating System tag for Weburbia!"},
    };
    for (const auto& service : services) {
        // A label that is set is shown. A missing label is warned about only when its flag marks
        // it as required; otherwise nothing is printed for it.
        if (!service.Label.isEmpty()) {
            r << QString::fromUtf8(service.Shown) + service.Label;
        } else if (IsSet(service.Flag)) {
            r << service.Warning;
            r << "        You have specified this as required";
            r.Blank();
        }
    }
    r.Blank();
}

void PresenceSections(TReport& r, const TCheckerInputs& in)
{
    const TCheckerSettings& s = in.Settings;
    const QString required = QStringLiteral("        You specified this tag as required");
    struct TPresence {
        const std::optional<bool>& Flag;
        bool Present;
        QStringList Lead, Yes, No;
    };
    const TPresence checks[] = {
        {s.Revisit, !in.Revisit.isEmpty(),
         {"", "[Revisit Tag Usage]", "", "-  This Check validates that you are using the revisit tag",
          "-  This tag provides you with the ability of instructing the search",
          "-  engine robots on when they should return to re-index your page.", ""},
         {"REPORT: The Revisit Tag is being used"},
         {"REPORT: Warning, You are not using the Revisit tag which",
          "        tells search engine spiders when to come back to reindex your site, this feature is strongly recommended"}},
        {s.Sbots, !in.RobotText.isEmpty(),
         {"", "[Robot-text Tag Usage]", "", "-  This check validates that you are using the robot-text tag which",
          "-  allows you to define what actions the search engine robots", "-  should take, in relation to indexing your page!", ""},
         {"REPORT: The robot-text Tag is being used"},
         {"REPORT: Warning, You are not using the Robots-text tag!",
          "        This tag tells the search engine crawlere how they should index this page and all linked pages, this feature is strongly recommended"}},
        {s.Generator, !in.Generator.isEmpty(),
         {"", "[Generator Tag Usage]", "- This Check validates that you are using the generator tag", ""},
         {"REPORT: The Generator Tag is being used"},
         {"REPORT: Warning, You are not using the Generator Tag!", "You specified this tag as required"}},
        {s.Language, !in.Language.isEmpty(),
         {"[Language Tag Usage]", "-  This Check validates that you are using the Language tag", ""},
         {"REPORT: The Language Tag is being used"},
         {"REPORT: Warning, You are not using the Language Tag!", required}},
        {s.Author, !in.Author.isEmpty(),
         {"", "[Author Tag Usage]", "-  This Check validates that you are using the Author tag", ""},
         {"REPORT: The Author Tag is being used"},
         {"REPORT: Warning, You are not using the Author Tag!", required}},
        {s.Classification, !in.Classification.isEmpty(),
         {"", "[Classification Tag Usage]", "(-  This Check validates that you are using the Calssification tag", ""},
         {"REPORT: The Classification Tag is being used"},
         {"REPORT: Warning, You are not using the Classification Tag!", required}},
        {s.Rating, !in.Rating.isEmpty(),
         {"", "[Rating Tag Usage]", "- This Check validates that you are using the Rating tag", ""},
         {"REPORT: The Rating Tag is being used"},
         {"REPORT: Warning, You are not using the Rating Tag!", required}},
        {s.Distribution, !in.Distribution.isEmpty(),
         {"", "[Distribution Tag Usage]", "-  This Check validates that you are using the Distribution tag", ""},
         {"REPORT: The Distribution Tag is being used"},
         {"REPORT: Warning, You are not using the Distribution Tag!", required}},
        {s.Pragma, in.Pragma,
         {"", "[Pragma Tag Usage]", "-  This Check validates that you are using the Pragma tag", ""},
         {"REPORT: The Pragma Tag is being used"},
         {"REPORT: Warning, You are not using the Pragma Tag!", required}},
        {s.Copyright, !in.Copyright.isEmpty(),
         {"[Copyright]", "-  Simply put, Protect your copyright. This check verifies",
          "-  That you have properly protected your copyright via meta",
          "-  data. This is a good first step in protecting your work", ""},
         {"REPORT: The Copyright Tag is being used"},
         {"REPORT: Warning, You are not using the copyright tag!",
          "        The Copyright tag indicates the owner of the document, this feature is strongly recommended"}},
    };
    for (const TPresence& check : checks) {
        // A tag whose flag is missing or false gets no section at all.
        if (!IsSet(check.Flag))
            continue;
        r.Lines << check.Lead << (check.Present ? check.Yes : check.No);
        r.Blank();
    }
}

// Steps 1 and 2 of the advanced checks: the repeat warnings; answers the keyword set (the
// distinct words counted, in the order they first appear).
QStringList RepeatChecks(TReport& r, const QStringList& words, const QStringList& noise, int repeats)
{
    QStringList set;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString& word = words[i];
        // A noise word, or a word already in the set in any letter case, is skipped, so the set
        // keeps the first spelling seen.
        if (ContainsNoCase(noise, word) || ContainsNoCase(set, word))
            continue;
        // The last word is added without a count, so it never draws a warning.
        if (i + 1 < words.size()) {
            int count = 0;
            // The count starts at i. Any earlier copy would already have put the word in the set
            // and caused a skip, so this covers every occurrence. Example: "a, b, A, a" with
            // repeats 2 warns that a appears 3 times and answers {a, b}.
            for (qsizetype j = i; j < words.size(); ++j)
                if (words[j].compare(word, Qt::CaseInsensitive) == 0)
                    ++count;
            if (count > repeats) {
                r.Blank();
                r << QStringLiteral("WARNING! Keyword %1 is repeated %2 times throughout keywords. Keywords Tag will be disqualified!")
                         .arg(word)
                         .arg(count);
                r.Blank();
            }
        }
        set << word;
    }
    return set;
}

bool AnyKeywordIn(const QStringList& keywords, const QStringList& items)
{
    // A keyword must equal a whole item of the split text, in any letter case; a keyword inside a
    // longer item does not count.
    for (const QString& k : keywords)
        if (ContainsNoCase(items, k))
            return true;
    return false;
}

void BodySection(TReport& r, const TCheckerInputs& in, const QStringList& keywords)
{
    const TCheckerSettings& s = in.Settings;
    // A missing file gets blank lines around its error; an unreadable file also shows PageError.
    if (in.Page == TCheckerPage::Missing) {
        r.Blank();
        r << QStringLiteral("ERROR: Cannot Load Active File: ") + in.CurrentFile + QStringLiteral(" because it no longer exists!");
        r.Blank();
        return;
    }
    if (in.Page == TCheckerPage::CannotOpen) {
        r << QStringLiteral("ERROR: Cannot Load Active File: ") + in.CurrentFile;
        r << in.PageError;
        r.Blank();
        return;
    }
    try {
        // A negative or missing CkAmt becomes 0. BodyRegion still checks the body tags, so a page
        // without them still gives an error, but the region is then empty and every count is 0.
        const int limit = std::max(0, s.CkAmt.value_or(0));
        const QString region = ReadinessCheck::BodyRegion(in.PageBytes, limit, in.CurrentFile);
        r.Blank();
        r << "[Body Text For KeyWord Usage & Counts]";
        r.Blank();
        r << QStringLiteral("- Checking the first %1 characters of the body text.").arg(region.size());
        r.Blank();
        QStringList counted;
        // Blanks, line breaks and noise words are left out. `counted` and the answer of Count
        // share indices.
        for (const QString& word : keywords)
            if (!(word.isEmpty() || word == QLatin1String(" ") || word == QLatin1String("\r") || word == QLatin1String("\n")
                  || word == QLatin1String("\r\n") || ContainsNoCase(in.NoiseWords, word)))
                counted << word;
        const QList<int> counts = TRegionWords(region).Count(counted);
        for (qsizetype i = 0; i < counted.size(); ++i)
            r << QStringLiteral("KeyWord: %1 is used %2 times.").arg(counted[i].trimmed()).arg(counts[i]);
    } catch (const EInvalidHTMLFile& e) {
        r << QStringLiteral("ERROR: ") + e.Message();
        r.Blank();
    }
}

} // namespace

namespace ReadinessCheck {

QStringList SplitWords(const QString& text)
{
    // The splitting follows TStringList's comma-text rules.
    TStringList list;
    list.SetCommaText(text);
    return list.ToQStringList();
}

QString BodyRegion(const QByteArray& page, int limit, const QString& currentFile)
{
    // The tag searches run on the raw bytes before any decoding. The closing tag is searched for
    // from the opening one, so a closing tag earlier in the page is ignored.
    qsizetype open = FindTag(page, "<body", 0);
    if (open < 0)
        open = FindTag(page, "<frameset", 0);
    if (open < 0)
        throw EInvalidHTMLFile(HeadMessages::InvalidHtml(currentFile, HeadMessages::MissingBody));
    qsizetype close = FindTag(page, "</body>", open);
    if (close < 0)
        close = FindTag(page, "</frameset>", open);
    if (close < 0)
        throw EInvalidHTMLFile(HeadMessages::InvalidHtml(currentFile, MissingBodyEnd));
    // The region begins five bytes past the tag's '<' for either tag. std::min keeps start at or
    // before close, so the length below is never negative.
    const qsizetype start = std::min(open + 5, close);
    // The tags are validated before this test, so a limit of 0 still throws for a page that has no
    // body.
    if (limit <= 0)
        return {};
    // At most four bytes make one character in the charsets pages use, so the first
    // 4 x limit bytes hold at least `limit` whole characters.
    const qsizetype bytes = std::min<qint64>(close - start, qint64(limit) * 4 + 4);
    // The charset is detected from the whole page, but only the slice is decoded.
    QString region = TPageCodec::Detect(page).Decode(page.mid(start, bytes));
    if (region.size() > limit)
        region.truncate(limit);
    return region;
}

// Count answers one entry for the one word; value(0) would give 0 if the list were empty.
int CountWholeWords(const QString& text, const QString& word) { return TRegionWords(text).Count({word}).value(0); }

} // namespace ReadinessCheck

QStringList RunReadinessCheck(const TCheckerInputs& in)
{
    TReport r;
    r << QStringLiteral("               Brevin Clearpost Checker version 3.1");
    r.Blank();
    r << "[Current Domain/File]";
    r << QStringLiteral("   ") + in.Site;
    r << QStringLiteral("   Results are for the following file = ") + in.CurrentFile;
    r.Blank();
    r << "[Search Engine Analysis]";
    // Only the header precedes this block. No section is written when the settings are unreadable.
    if (in.SettingsUnreadable) {
        r.Blank();
        r << "********************* Clearpost ERROR *********************";
        r << "Unable to Retreive Clearpost Checker Parameters From DataBase";
        r << "Clearpost Checker Parameters File is either missing or corrupt.";
        r << "Contact System Support.";
        return r.Lines;
    }
    const TCheckerSettings& s = in.Settings;
    KeywordSection(r, in);
    DescriptionSection(r, in);
    TitleSection(r, in);
    PicsSection(r, in);
    PresenceSections(r, in);

    // A missing repeat limit is 0, so any non-final keyword that appears even once is reported as
    // repeated.
    const int repeats = s.KeyWordRepeats.value_or(0);
    const bool bodyCheck = IsSet(s.BodyChk);
    r << "[Advanced Usage: Keywords]";
    r.Blank();
    r << " 1. Checks for Spamming of the engines";
    r << " 2. Checks for inclusion of Keywords in Title";
    r << " 3. Checks for Inclusion of Keywords in Description";
    if (bodyCheck)
        r << " 4. Checks & Counts Usage of Keywords in Body Text";
    r.Blank();
    const QStringList words = ReadinessCheck::SplitWords(in.KeywordText);
    // The answered set is free of noise words and duplicates. It feeds both the description and
    // title tests and the body counts.
    const QStringList keywords = RepeatChecks(r, words, in.NoiseWords, repeats);
    // The description and title are split the same way as the keywords. Each test is reported only
    // when that text has items.
    if (!keywords.isEmpty()) {
        const QStringList description = ReadinessCheck::SplitWords(in.Description);
        if (!description.isEmpty())
            r << (AnyKeywordIn(keywords, description) ? "Description Tag Passes: Keywords found in page description."
                                                       : "WARNING! Keywords not found in page description.");
        const QStringList title = ReadinessCheck::SplitWords(in.Title);
        if (!title.isEmpty())
            r << (AnyKeywordIn(keywords, title) ? "Title Tag Passes Check: Keywords found in Title tag!"
                                                 : "WARNING! Keywords not found in page title.");
    }
    // The body-word counts run only when the body-check flag is true.
    if (bodyCheck)
        BodySection(r, in, keywords);

    r.Blank();
    r.Blank();
    r << "[Information]";
    r.Blank();
    r << "These checks were formulated based on the latest rules put forth by the search engines and good publishing standards.";
    r << "These rules can change, please check back with Wexa on a monthly basis to see if there are updates!";
    r.Blank();
    r.Blank();
    r << "[Listing Meta Contents from Brevin]";
    r.Blank();
    // The preview lines go in as given; their line breaks are handled in the loop below.
    r.Lines << in.Preview;
    r.Blank();

    // A text that holds line breaks (an error message) shows as lines of its own.
    QStringList lines;
    for (const QString& line : r.Lines) {
        if (line.contains(QLatin1Char('\n')) || line.contains(QLatin1Char('\r')))
            lines << line.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
        else
            lines << line;
    }
    return lines;
}
