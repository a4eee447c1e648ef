// The readiness checker's report from fixed inputs: one whole golden report, then the
// sections case by case (settings, limits, title, PICS, presence, keywords, body).
#include "composer/checker/ReadinessChecker.h"

#include <gtest/gtest.h>

namespace {

// Every flag set, limits the tests below work against.
TCheckerSettings AllRequired()
{
    // Every one of the 17 flags is set. Against the Garden inputs these limits give the golden
    // report: a title of 14 characters exceeds TitleMax 10, and "garden" listed twice exceeds
    // KeyWordRepeats 1. A keyword text of 21 characters fits 10..30, and a description of 20
    // characters fits 10..40.
    TCheckerSettings s;
    for (auto* flag : {&s.KeyWords, &s.Description, &s.Title, &s.Revisit, &s.Generator, &s.Language, &s.Pragma,
                       &s.Rating, &s.Distribution, &s.Author, &s.Copyright, &s.Sbots, &s.Classification, &s.Ssurf,
                       &s.Rsac, &s.Weburbia, &s.BodyChk})
        *flag = true;
    s.KeyWordRepeats = 1;
    s.KeyWordMin = 10;
    s.KeyWordMax = 30;
    s.DescriptionMin = 10;
    s.DescriptionMax = 40;
    s.TitleMin = 5;
    s.TitleMax = 10;
    s.CkAmt = 1000;
    return s;
}

// The body region starts five characters after "<body" and ends before "</body>", which gives 65
// characters. "garden" occurs as a whole word 3 times: "Garden", "GARDEN" and alt=garden. It does
// not count inside garden_shop, because '_' is a word character.
const QByteArray GardenPage =
    "<html><head><title>x</title></head><body><p>Garden tools: the garden_shop and GARDEN.</p>"
    "<img alt=garden></body></html>";

TCheckerInputs Garden()
{
    TCheckerInputs in;
    in.Site = "site.org";
    in.CurrentFile = "'/w/a.html'";
    in.KeywordText = "garden, tools, garden";
    in.Description = "Garden tools for you";
    in.Title = "My Garden Shop";
    in.Rsac = "(PICS-1.1 \"http://www.rsac.org/ratingsv01.html\" l r (n 0))";
    in.Revisit = "30 days";
    in.Generator = "Brevin";
    in.Author = "Ann";
    in.Rating = "General";
    in.Settings = AllRequired();
    in.NoiseWords = QStringList{"for"};
    in.Page = TCheckerPage::Loaded;
    in.PageBytes = GardenPage;
    in.Preview = QStringList{"<title>My Garden Shop</title>", "<meta name=\"resource-type\" content=\"document\">"};
    return in;
}

// Joining the lines with '\n' lets a whole report be compared with one multi-line string.
QString Report(const TCheckerInputs& in) { return RunReadinessCheck(in).join('\n'); }

// The lines from the one equal to `from` up to (not including) the next line starting with
// "[" (or the end), as one text.
QString Section(const TCheckerInputs& in, const QString& from)
{
    const QStringList lines = RunReadinessCheck(in);
    const qsizetype start = lines.indexOf(from);
    // A readable marker in place of an empty string makes a failed expectation show which header
    // was missing.
    if (start < 0)
        return QStringLiteral("<no section ") + from + QLatin1Char('>');
    QStringList out{lines[start]};
    // Any line starting with '[' ends the section. A sub-header such as "[PICS Rating System
    // Summary]" therefore ends "[PICS Usage]", and the blank lines before it stay in.
    for (qsizetype i = start + 1; i < lines.size() && !lines[i].startsWith(QLatin1Char('[')); ++i)
        out << lines[i];
    return out.join('\n');
}

} // namespace

TEST(ReadinessChecker, GoldenReportWithEverySectionRequired)
{
    const QString expected = QStringLiteral(R"(               Brevin Clearpost Checker version 3.1

[Current Domain/File]
   site.org
   Results are for the following file = '/w/a.html'

[Search Engine Analysis]

[Keywords Tag Usage]

-  The Keywords check validates that you are using the tag effectively
-  and that you are not abusing it in a way that can be considered
-  SPAM by the search engines!

REPORT: The Keywords tag is being used effectively


[Description Tag Usage]
-  The Description tag validates that you are using the description tag to the fullest.
-  In addition it validates that it is formatted properly.

REPORT: The Description tag is being used effectively


[Title Line]
-  This Check validates that you are using the Title tag correctly)

REPORT: Warning, You are not using the Site Title effectively
        You are using:  14 Characters, the recommended max length is 10 Characters!
        It is recommended that you use no more than 80 Characters!


[PICS Usage]

-  This Check validates that you are using the PICS Content Rating System properly

[PICS Rating System Summary]
REPORT: Warning: You are not using a PICS Rating System tag for SafeSurf!
        You have specified this as required

    RSAC Tag = (PICS-1.1 "http://www.rsac.org/ratingsv01.html" l r (n 0))
REPORT: Warning, You are not using a PICS Rating System tag for Weburbia!
        You have specified this as required



[Revisit Tag Usage]

-  This Check validates that you are using the revisit tag
-  This tag provides you with the ability of instructing the search
-  engine robots on when they should return to re-index your page.

REPORT: The Revisit Tag is being used


[Robot-text Tag Usage]

-  This check validates that you are using the robot-text tag which
-  allows you to define what actions the search engine robots
-  should take, in relation to indexing your page!

REPORT: Warning, You are not using the Robots-text tag!
        This tag tells the search engine crawlere how they should index this page and all linked pages, this feature is strongly recommended


[Generator Tag Usage]
- This Check validates that you are using the generator tag

REPORT: The Generator Tag is being used

[Language Tag Usage]
-  This Check validates that you are using the Language tag

REPORT: Warning, You are not using the Language Tag!
        You specified this tag as required


[Author Tag Usage]
-  This Check validates that you are using the Author tag

REPORT: The Author Tag is being used


[Classification Tag Usage]
(-  This Check validates that you are using the Calssification tag

REPORT: Warning, You are not using the Classification Tag!
        You specified this tag as required


[Rating Tag Usage]
- This Check validates that you are using the Rating tag

REPORT: The Rating Tag is being used


[Distribution Tag Usage]
-  This Check validates that you are using the Distribution tag

REPORT: Warning, You are not using the Distribution Tag!
        You specified this tag as required


[Pragma Tag Usage]
-  This Check validates that you are using the Pragma tag

REPORT: Warning, You are not using the Pragma Tag!
        You specified this tag as required

[Copyright]
-  Simply put, Protect your copyright. This check verifies
-  That you have properly protected your copyright via meta
-  data. This is a good first step in protecting your work

REPORT: Warning, You are not using the copyright tag!
        The Copyright tag indicates the owner of the document, this feature is strongly recommended

[Advanced Usage: Keywords]

 1. Checks for Spamming of the engines
 2. Checks for inclusion of Keywords in Title
 3. Checks for Inclusion of Keywords in Description
 4. Checks & Counts Usage of Keywords in Body Text


WARNING! Keyword garden is repeated 2 times throughout keywords. Keywords Tag will be disqualified!

Description Tag Passes: Keywords found in page description.
Title Tag Passes Check: Keywords found in Title tag!

[Body Text For KeyWord Usage & Counts]

- Checking the first 65 characters of the body text.

KeyWord: garden is used 3 times.
KeyWord: tools is used 1 times.


[Information]

These checks were formulated based on the latest rules put forth by the search engines and good publishing standards.
These rules can change, please check back with Wexa on a monthly basis to see if there are updates!


[Listing Meta Contents from Brevin]

<title>My Garden Shop</title>
<meta name="resource-type" content="document">
)");
    // Any change to wording, order or blank lines anywhere in the report fails this one
    // comparison.
    EXPECT_EQ(Report(Garden()), expected);
}

TEST(ReadinessChecker, UnreadableSettingsEndTheReport)
{
    TCheckerInputs in = Garden();
    in.SettingsUnreadable = true;
    // With unreadable settings the report stops right after "[Search Engine Analysis]" with the
    // error block, which has no trailing blank line. No later section, not even "[Information]",
    // appears.
    EXPECT_EQ(Report(in), QStringLiteral(R"(               Brevin Clearpost Checker version 3.1

[Current Domain/File]
   site.org
   Results are for the following file = '/w/a.html'

[Search Engine Analysis]

********************* Clearpost ERROR *********************
Unable to Retreive Clearpost Checker Parameters From DataBase
Clearpost Checker Parameters File is either missing or corrupt.
Contact System Support.)"));
}

TEST(ReadinessChecker, NoSettingsRowChecksNothingButTheAlwaysSections)
{
    TCheckerInputs in = Garden();
    // A default TCheckerSettings has every flag and limit null.
    in.Settings = TCheckerSettings();
    const QStringList lines = RunReadinessCheck(in);
    for (const char* absent : {"[Keywords Tag Usage]", "[Description Tag Usage]", "[Title Line]", "[Revisit Tag Usage]",
                               "[Body Text For KeyWord Usage & Counts]"})
        EXPECT_FALSE(lines.contains(absent)) << absent;
    // The PICS and advanced keyword sections do not depend on a flag, so they appear even with
    // every flag null.
    EXPECT_TRUE(lines.contains("[PICS Usage]"));
    EXPECT_TRUE(lines.contains("[Advanced Usage: Keywords]"));
    // With BodyChk null, the fourth line of the advanced list is left out.
    EXPECT_FALSE(lines.contains(" 4. Checks & Counts Usage of Keywords in Body Text"));
    // R null counts as 0: every counted keyword but the last is "repeated".
    EXPECT_TRUE(lines.contains("WARNING! Keyword garden is repeated 2 times throughout keywords. Keywords Tag will be disqualified!"));
    EXPECT_TRUE(lines.contains("WARNING! Keyword tools is repeated 1 times throughout keywords. Keywords Tag will be disqualified!"));
}

TEST(ReadinessChecker, KeywordLimits)
{
    const QString lead = "[Keywords Tag Usage]\n\n-  The Keywords check validates that you are using the tag effectively\n"
                         "-  and that you are not abusing it in a way that can be considered\n"
                         "-  SPAM by the search engines!\n\n";
    // All four invalid cases must produce this same block, ending in four empty lines.
    const QString invalid = lead + "\n********************* Clearpost! ERROR *********************\n"
                                   " The Keywords check values set for this domain are invalid.\n"
                                   " Please use the Clearpost Editor to correct these settings \n"
                                   " and run Clearpost again.\n"
                                   " The recommended settings for key words tag minimum characters is 750.\n"
                                   " The recommended settings for key words tag maximum characters is 1000.\n\n\n\n";
    struct Case {
        std::optional<int> Min, Max;
        QString Keywords;
        QString Expected;
    } cases[] = {
        {std::nullopt, 1000, "a", invalid},
        {500, std::nullopt, "a", invalid},
        {-1, 10, "a", invalid},
        {20, 10, "a", invalid},
        {5, 10, "",
         lead + "REPORT: Warning, You are not using the Keywords tag effectively\n        You are using: 0 Characters\n"
                "        You can use up to 10 Characters\n\n\n"},
        {0, 3, "abcd",
         lead + "REPORT: Warning, You are not using the Keywords tag effectively\n        You are using4 Characters\n"
                "        It is recommended that you use no more than 3 Characters!\n\n\n"},
        {4, 4, "abcd", lead + "REPORT: The Keywords tag is being used effectively\n\n\n"},
    };
    for (const Case& c : cases) {
        TCheckerInputs in = Garden();
        in.Settings.KeyWordMin = c.Min;
        in.Settings.KeyWordMax = c.Max;
        in.KeywordText = c.Keywords;
        // The appended newline lets each expected text end with a line break after the section's
        // last blank line.
        EXPECT_EQ(Section(in, "[Keywords Tag Usage]") + '\n', c.Expected) << c.Keywords.toStdString();
    }
}

TEST(ReadinessChecker, DescriptionLimits)
{
    const QString lead = "[Description Tag Usage]\n"
                         "-  The Description tag validates that you are using the description tag to the fullest.\n"
                         "-  In addition it validates that it is formatted properly.\n\n";
    const QString invalid = lead + "\n********************* Clearpost! ERROR *********************\n"
                                   " The Description check values set for this domain are invalid.\n"
                                   " Please use the Clearpost Editor to correct these settings \n"
                                   " and run Clearpost again.\n"
                                   " The recommended settings for Description tag minimum characters is 120.\n"
                                   " The recommended settings for Description tag maximum characters is 200.\n\n\n";
    struct Case {
        std::optional<int> Min, Max;
        QString Text;
        QString Expected;
    } cases[] = {
        {std::nullopt, 200, "abc", invalid},
        {10, -5, "abc", invalid},
        {201, 200, "abc", invalid},
        {120, 200, "abc",
         lead + "REPORT: Warning, You are not using the Description tag effectively\n"
                "        You are using: 3 Characters, this is less than 60% of the recommended length\n"
                "        You can use up to 200 Characters\n\n\n"},
        {2, 3, "abcd",
         lead + "REPORT: Warning, You are not using the Description tag effectively\n"
                "        You are using4 Characters, the recommended max length is 3 Characters!\n"
                "        It is recommended that you use no more than 3 Characters!\n\n\n"},
        {0, 0, "", lead + "REPORT: The Description tag is being used effectively\n\n\n"},
    };
    for (const Case& c : cases) {
        TCheckerInputs in = Garden();
        in.Settings.DescriptionMin = c.Min;
        in.Settings.DescriptionMax = c.Max;
        in.Description = c.Text;
        EXPECT_EQ(Section(in, "[Description Tag Usage]") + '\n', c.Expected) << c.Text.toStdString();
    }
}

TEST(ReadinessChecker, TitleWarningsKeepTheFixedEighty)
{
    TCheckerInputs in = Garden();
    in.Settings.TitleMin = 50;
    in.Settings.TitleMax = 70;
    // "Short" has 5 characters, under the minimum of 50, so the message quotes that minimum and
    // the maximum of 70.
    in.Title = "Short";
    EXPECT_EQ(Section(in, "[Title Line]"), "[Title Line]\n-  This Check validates that you are using the Title tag correctly)\n\n"
                                           "REPORT: Warning, You are not using the Site Title effectively\n"
                                           "        You are using:  5 Characters, the recommended length is 50\n"
                                           "        You can use up to 70 Characters\n\n");
    // 71 characters are over the maximum of 70. The message's last line still says 80, whatever
    // TitleMax is.
    in.Title = QString(71, 'x');
    EXPECT_EQ(Section(in, "[Title Line]"), "[Title Line]\n-  This Check validates that you are using the Title tag correctly)\n\n"
                                           "REPORT: Warning, You are not using the Site Title effectively\n"
                                           "        You are using:  71 Characters, the recommended max length is 70 Characters!\n"
                                           "        It is recommended that you use no more than 80 Characters!\n\n");
    // Null limits read as 0; a title flag that is not set leaves only the blank line.
    in.Settings.TitleMin.reset();
    in.Settings.TitleMax.reset();
    in.Title.clear();
    // With both limits read as 0, the empty title fits and passes.
    EXPECT_TRUE(Section(in, "[Title Line]").contains("REPORT: The Site Title is being used effectively"));
    in.Settings.Title = false;
    EXPECT_FALSE(RunReadinessCheck(in).contains("[Title Line]"));
}

TEST(ReadinessChecker, PicsSummaryWithOneTwoAndNoLabels)
{
    const QString lead = "[PICS Usage]\n\n-  This Check validates that you are using the PICS Content Rating System properly\n\n";
    TCheckerInputs in = Garden();
    // With no PICS label at all, one general warning is printed and no summary section.
    in.Rsac.clear();
    EXPECT_EQ(Section(in, "[PICS Usage]"), lead + "REPORT: Warning, You are not using a PICS Rating System tag!\n"
                                                  "        This could limit your site visibility on the Internet\n");

    in.Weburbia = "(PICS-1.1 \"w\" l r (s 0))";
    // Section stops before the summary header, so the two sections are joined with a newline. With
    // only Weburbia filled, both other required labels are warned about and the Weburbia label is
    // listed.
    EXPECT_EQ(Section(in, "[PICS Usage]") + "\n" + Section(in, "[PICS Rating System Summary]"),
              lead + "[PICS Rating System Summary]\n"
                     "REPORT: Warning: You are not using a PICS Rating System tag for SafeSurf!\n"
                     "        You have specified this as required\n\n"
                     "REPORT: Warning, You are not using a PICS Rating System tag for RSACi!\n"
                     "        You have specified this as required\n\n"
                     "    WEBURBIA Tag = (PICS-1.1 \"w\" l r (s 0))\n\n");

    // Two labels, the third not required: no warning for it.
    in.Ssurf = "(PICS-1.1 \"s\")";
    in.Rsac.clear();
    // With RSAC no longer required, its empty label brings no warning. The filled labels are
    // listed, SafeSurf before WEBURBIA.
    in.Settings.Rsac = false;
    EXPECT_EQ(Section(in, "[PICS Rating System Summary]"), "[PICS Rating System Summary]\n"
                                                           "    SafeSurf Tag = (PICS-1.1 \"s\")\n"
                                                           "    WEBURBIA Tag = (PICS-1.1 \"w\" l r (s 0))\n\n");
}

TEST(ReadinessChecker, EveryPresenceFlagPresentAndAbsent)
{
    struct Flag {
        const char* Header;
        // A pointer to the setting's member lets one loop set, clear or null each flag by itself.
        std::optional<bool> TCheckerSettings::*Setting;
        std::function<void(TCheckerInputs&)> Fill;
        const char* Present;
        const char* Absent;
    };
    const Flag flags[] = {
        {"[Revisit Tag Usage]", &TCheckerSettings::Revisit, [](TCheckerInputs& i) { i.Revisit = "7 days"; },
         "REPORT: The Revisit Tag is being used", "REPORT: Warning, You are not using the Revisit tag which"},
        {"[Robot-text Tag Usage]", &TCheckerSettings::Sbots, [](TCheckerInputs& i) { i.RobotText = "all"; },
         "REPORT: The robot-text Tag is being used", "REPORT: Warning, You are not using the Robots-text tag!"},
        {"[Generator Tag Usage]", &TCheckerSettings::Generator, [](TCheckerInputs& i) { i.Generator = "g"; },
         "REPORT: The Generator Tag is being used", "REPORT: Warning, You are not using the Generator Tag!"},
        {"[Language Tag Usage]", &TCheckerSettings::Language, [](TCheckerInputs& i) { i.Language = "en"; },
         "REPORT: The Language Tag is being used", "REPORT: Warning, You are not using the Language Tag!"},
        {"[Author Tag Usage]", &TCheckerSettings::Author, [](TCheckerInputs& i) { i.Author = "a"; },
         "REPORT: The Author Tag is being used", "REPORT: Warning, You are not using the Author Tag!"},
        {"[Classification Tag Usage]", &TCheckerSettings::Classification, [](TCheckerInputs& i) { i.Classification = "Arts"; },
         "REPORT: The Classification Tag is being used", "REPORT: Warning, You are not using the Classification Tag!"},
        {"[Rating Tag Usage]", &TCheckerSettings::Rating, [](TCheckerInputs& i) { i.Rating = "General"; },
         "REPORT: The Rating Tag is being used", "REPORT: Warning, You are not using the Rating Tag!"},
        {"[Distribution Tag Usage]", &TCheckerSettings::Distribution, [](TCheckerInputs& i) { i.Distribution = "Global"; },
         "REPORT: The Distribution Tag is being used", "REPORT: Warning, You are not using the Distribution Tag!"},
        {"[Pragma Tag Usage]", &TCheckerSettings::Pragma, [](TCheckerInputs& i) { i.Pragma = true; },
         "REPORT: The Pragma Tag is being used", "REPORT: Warning, You are not using the Pragma Tag!"},
        {"[Copyright]", &TCheckerSettings::Copyright, [](TCheckerInputs& i) { i.Copyright = "(c)"; },
         "REPORT: The Copyright Tag is being used", "REPORT: Warning, You are not using the copyright tag!"},
    };
    for (const Flag& f : flags) {
        TCheckerInputs in = Garden();
        // All presence inputs are emptied and every presence flag turned off, so only the section
        // under test can appear and show its absent message.
        in.Revisit = in.RobotText = in.Generator = in.Language = in.Author = in.Classification = in.Rating =
            in.Distribution = in.Copyright = QString();
        in.Pragma = false;
        for (const Flag& other : flags)
            in.Settings.*(other.Setting) = false;
        in.Settings.*(f.Setting) = true;
        const QStringList absent = RunReadinessCheck(in);
        EXPECT_TRUE(absent.contains(f.Header)) << f.Header;
        EXPECT_TRUE(absent.contains(f.Absent)) << f.Header;
        EXPECT_FALSE(absent.contains(f.Present)) << f.Header;
        // Filling just this tag's input must turn the absent message into the present one.
        f.Fill(in);
        const QStringList present = RunReadinessCheck(in);
        EXPECT_TRUE(present.contains(f.Present)) << f.Header;
        EXPECT_FALSE(present.contains(f.Absent)) << f.Header;
        // Exactly one presence section shows.
        int headers = 0;
        for (const Flag& other : flags)
            headers += int(present.count(other.Header));
        EXPECT_EQ(headers, 1) << f.Header;
        // A flag that is not set (null) leaves its section out.
        in.Settings.*(f.Setting) = std::nullopt;
        EXPECT_FALSE(RunReadinessCheck(in).contains(f.Header)) << f.Header;
    }
}

TEST(ReadinessChecker, RepeatedKeywordWarnsOnceAtItsFirstOccurrence)
{
    TCheckerInputs in = Garden();
    in.Settings.KeyWordRepeats = 2;
    // Words are compared ignoring case, so "rose", "rose" and "Rose" are 3 occurrences, above R =
    // 2, and one warning uses the first spelling. "tulip" occurs 2 times, which is not above 2, so
    // it gets no warning.
    in.KeywordText = "rose, tulip, rose, Rose, tulip";
    const QStringList lines = RunReadinessCheck(in);
    const QString warning = "WARNING! Keyword rose is repeated 3 times throughout keywords. Keywords Tag will be disqualified!";
    EXPECT_EQ(lines.count(warning), 1);
    EXPECT_FALSE(lines.join('\n').contains("Keyword tulip"));
    EXPECT_FALSE(lines.join('\n').contains("Keyword Rose"));
    // The keyword set holds each word once, in order of first appearance.
    EXPECT_EQ(Section(in, "[Body Text For KeyWord Usage & Counts]").split('\n').filter("KeyWord:"),
              (QStringList{"KeyWord: rose is used 0 times.", "KeyWord: tulip is used 0 times."}));
    // R + 1 = 3 occurrences at R = 2 warn; at R = 3 they do not.
    in.Settings.KeyWordRepeats = 3;
    EXPECT_FALSE(RunReadinessCheck(in).contains(warning));
}

TEST(ReadinessChecker, NoiseWordKeywordsAreSkippedEverywhere)
{
    TCheckerInputs in = Garden();
    in.KeywordText = "The, the, the, garden";
    // The noise word "THE" matches "The" and "the" ignoring case, so all three are dropped and
    // only "garden" remains.
    in.NoiseWords = QStringList{"THE"};
    in.Description = "the only word";
    in.Title = "the";
    const QString report = Report(in);
    EXPECT_FALSE(report.contains("Keyword The is repeated"));
    EXPECT_FALSE(report.contains("Keyword the is repeated"));
    EXPECT_FALSE(report.contains("KeyWord: the"));
    EXPECT_FALSE(report.contains("KeyWord: The"));
    // Only "garden" is a keyword: not in the description or the title.
    EXPECT_TRUE(report.contains("WARNING! Keywords not found in page description."));
    EXPECT_TRUE(report.contains("WARNING! Keywords not found in page title."));
    // The body count of "garden" is unchanged at 3 by the noise words in the keyword text.
    EXPECT_TRUE(report.contains("KeyWord: garden is used 3 times."));
    // With only noise words there is no keyword set: no found lines at all.
    in.KeywordText = "the, THE";
    const QString none = Report(in);
    EXPECT_FALSE(none.contains("page description"));
    EXPECT_FALSE(none.contains("Keywords found in Title tag!"));
    EXPECT_FALSE(none.contains("page title"));
    EXPECT_FALSE(none.contains("KeyWord:"));
}

TEST(ReadinessChecker, TwoWordKeywordCountsAsTwoWords)
{
    TCheckerInputs in = Garden();
    in.Settings.KeyWordRepeats = 1;
    // An unquoted entry is split at blanks, giving garden, tools and garden. "garden" occurs 2
    // times, above R = 1. "tools" is found in the description "tools only". No word is found in
    // "nothing here".
    in.KeywordText = "garden tools, garden";
    in.Description = "tools only";
    in.Title = "nothing here";
    const QString report = Report(in);
    EXPECT_TRUE(report.contains("WARNING! Keyword garden is repeated 2 times"));
    EXPECT_TRUE(report.contains("Description Tag Passes: Keywords found in page description."));
    EXPECT_TRUE(report.contains("WARNING! Keywords not found in page title."));
    EXPECT_TRUE(report.contains("KeyWord: garden is used 3 times.\nKeyWord: tools is used 1 times."));
    // A double-quoted keyword stays one word.
    in.KeywordText = "\"garden tools\"";
    // The quoted phrase is counted as one keyword; "Garden tools" occurs once in the body.
    EXPECT_TRUE(Report(in).contains("KeyWord: garden tools is used 1 times."));
}

TEST(ReadinessChecker, EmptyDescriptionOrTitleSkipsItsFoundLine)
{
    TCheckerInputs in = Garden();
    // With no description there is neither a pass nor a warning line for it, while the title line
    // still appears.
    in.Description.clear();
    QString report = Report(in);
    EXPECT_FALSE(report.contains("page description"));
    EXPECT_TRUE(report.contains("Title Tag Passes Check: Keywords found in Title tag!"));
    in = Garden();
    in.Title = "   ";   // blanks only: the split yields nothing
    report = Report(in);
    EXPECT_TRUE(report.contains("Description Tag Passes: Keywords found in page description."));
    EXPECT_FALSE(report.contains("Keywords found in Title tag!"));
    EXPECT_FALSE(report.contains("page title"));
}

TEST(ReadinessChecker, BodyCountsWithinCkAmtCharacters)
{
    TCheckerInputs in = Garden();
    in.KeywordText = "garden";
    // The region begins at "><p>Garden" (five characters after "<body"): 10 characters hold
    // the first "Garden" only.
    in.Settings.CkAmt = 10;
    QString body = Section(in, "[Body Text For KeyWord Usage & Counts]");
    EXPECT_EQ(body, "[Body Text For KeyWord Usage & Counts]\n\n- Checking the first 10 characters of the body text.\n\n"
                    "KeyWord: garden is used 1 times.\n\n");
    // One character fewer cuts the word: no whole word is left.
    in.Settings.CkAmt = 9;
    // At 9 characters the region ends in the middle of the word, so the cut word is not counted.
    EXPECT_TRUE(Report(in).contains("KeyWord: garden is used 0 times."));
    // 0 and null examine nothing.
    for (const std::optional<int>& amount : {std::optional<int>(0), std::optional<int>()}) {
        in.Settings.CkAmt = amount;
        body = Section(in, "[Body Text For KeyWord Usage & Counts]");
        EXPECT_TRUE(body.contains("- Checking the first 0 characters of the body text.")) << body.toStdString();
        EXPECT_TRUE(body.contains("KeyWord: garden is used 0 times."));
    }
    // More than the body: the region ends at "</body>".
    in.Settings.CkAmt = 100000;
    // A CkAmt larger than the body is reported as the region's real length, 65, not as the amount
    // asked for.
    EXPECT_TRUE(Report(in).contains("- Checking the first 65 characters of the body text."));
    // BodyChk off: no body section, no fourth check.
    in.Settings.BodyChk = false;
    EXPECT_FALSE(Report(in).contains("[Body Text"));
    EXPECT_FALSE(Report(in).contains(" 4. Checks"));
}

TEST(ReadinessChecker, BodyRegionIsDecodedByThePageCharset)
{
    TCheckerInputs in = Garden();
    in.KeywordText = QStringLiteral("caf\u00e9, na\u00efve");
    // Each word occurs at most twice on these pages, so 5 repeats keep the repeat warnings out of
    // the report.
    in.Settings.KeyWordRepeats = 5;
    // Windows-1252 bytes (declared), a UTF-8 page, and the same words in other letter case.
    in.PageBytes = "<html><head><meta charset=\"windows-1252\"></head><body>caf\xe9 CAF\xc9 na\xefve</body></html>";
    EXPECT_TRUE(Report(in).contains(QStringLiteral("KeyWord: caf\u00e9 is used 2 times.\nKeyWord: na\u00efve is used 1 times.")));
    // With no declared charset the UTF-8 bytes are still read correctly. The first word has a
    // letter after it, so it is not a whole-word match, leaving one.
    in.PageBytes = "<html><body>caf\xc3\xa9s caf\xc3\xa9 na\xc3\xafve</body></html>";
    EXPECT_TRUE(Report(in).contains(QStringLiteral("KeyWord: caf\u00e9 is used 1 times.\nKeyWord: na\u00efve is used 1 times.")));
    // As on the other pages, the 17 characters include the '>' that closes the body tag.
    EXPECT_TRUE(Report(in).contains("- Checking the first 17 characters of the body text."));
}

TEST(ReadinessChecker, FramesetAndBrokenPages)
{
    TCheckerInputs in = Garden();
    in.KeywordText = "main";
    // The region is cut from "<FRAMESET" to "</FRAMESET>", ignoring case. "main" counts twice,
    // since '.' and '=' are not word characters.
    in.PageBytes = "<html><head></head><FRAMESET cols=\"*\"><frame src=main.html name=main></FRAMESET></html>";
    const QString frames = Report(in);
    EXPECT_TRUE(frames.contains("KeyWord: main is used 2 times.")) << frames.toStdString();

    in.PageBytes = "<html><head></head><p>no body</p></html>";
    QStringList lines = RunReadinessCheck(in);
    // CurrentFile already carries quotes, so this message shows the name inside a second pair.
    qsizetype error = lines.indexOf("ERROR: The File ''/w/a.html'' is not a valid HTML 3.2 File");
    ASSERT_GE(error, 0) << lines.join('\n').toStdString();
    EXPECT_EQ(lines[error + 1], "(Missing '<BODY> or <FRAMESET>' Tag)");
    EXPECT_EQ(lines[error + 2], "");
    // After the error the report goes on to its closing sections, but has no body section.
    EXPECT_GT(lines.indexOf("[Information]"), error);
    EXPECT_FALSE(lines.contains("[Body Text For KeyWord Usage & Counts]"));

    in.PageBytes = "<html><body><p>no end";
    lines = RunReadinessCheck(in);
    // A body that opens but never closes gets the missing end-tag message, and the report still
    // reaches "[Information]".
    EXPECT_TRUE(lines.contains("(Missing '</BODY>or </FRAMESET>' Tag)"));
    EXPECT_TRUE(lines.contains("[Information]"));
}

TEST(ReadinessChecker, MissingOrUnreadableActiveFile)
{
    TCheckerInputs in = Garden();
    in.Page = TCheckerPage::Missing;
    in.PageBytes.clear();
    QStringList lines = RunReadinessCheck(in);
    // The file name keeps the quotes from CurrentFile. The error stands between two empty lines.
    qsizetype at = lines.indexOf("ERROR: Cannot Load Active File: '/w/a.html' because it no longer exists!");
    ASSERT_GE(at, 1);
    EXPECT_EQ(lines[at - 1], "");
    EXPECT_EQ(lines[at + 1], "");
    EXPECT_TRUE(lines.contains("[Information]"));

    in.Page = TCheckerPage::CannotOpen;
    in.PageError = "Permission denied";
    lines = RunReadinessCheck(in);
    at = lines.indexOf("ERROR: Cannot Load Active File: '/w/a.html'");
    ASSERT_GE(at, 0);
    // For a file that cannot be opened, PageError is printed on the line after the error.
    EXPECT_EQ(lines[at + 1], "Permission denied");
    EXPECT_EQ(lines[at + 2], "");
}

TEST(ReadinessChecker, WholeWordsIgnoreLetterCase)
{
    struct Case {
        const char* Text;
        const char* Word;
        int Count;
    } cases[] = {
        {"Meta meta-tags METAdata meta_x xmeta meta.", "meta", 3},
        {"e-mail E-MAIL email e-mails", "e-mail", 2},
        {"c++ and c++11 c++", "c++", 2},  // "c++11" runs on into a word
        {"aaa aa aaaa", "aa", 1},
        {"", "a", 0},
        {"abc", "", 0},
        {"1999 19990", "1999", 1},
        {"\xf0\x90\x90\x80" "bc \xf0\x90\x90\xa8" "BC \xf0\x90\x90\xa8" "bcd", "\xf0\x90\x90\xa8" "bc", 2},  // letters beyond 16 bits
        {"Stra\xc3\x9f" "e STRASSE stra\xc3\x9f" "en", "stra\xc3\x9f" "e", 1},
        {"\xc3\x89t\xc3\xa9 \xc3\xa9t\xc3\xa9s", "\xc3\xa9t\xc3\xa9", 1},
    };
    // The cases are written as UTF-8 bytes and read with fromUtf8, so counting works on decoded
    // text, including characters stored as two UTF-16 units.
    for (const Case& c : cases)
        EXPECT_EQ(ReadinessCheck::CountWholeWords(QString::fromUtf8(c.Text), QString::fromUtf8(c.Word)), c.Count)
            << c.Text << " / " << c.Word;
}
