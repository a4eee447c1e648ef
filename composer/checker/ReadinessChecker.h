#pragma once
// The submission-readiness checker ("Clearpost") without its window: from the values of the
// tag pages, the checker settings, the noise words, the first selected page's bytes and the
// tag preview to the lines of the plain-text report of page "7. Tag Analysis".
//
// The window gathers the inputs (it composes the tags first, reads the settings row of the
// site or else 'Default', reads "srexclude.txt" and loads the page) and shows the lines.
// Nothing here touches a file or the database, so every report can be checked from fixed
// inputs.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// One row of SRCONFIG. A missing value (a null field, or no row at all) is nullopt.
struct TCheckerSettings {
    std::optional<bool> KeyWords, Description, Title, Revisit, Generator, Language, Pragma, Rating, Distribution,
        Author, Copyright, Sbots, Classification, Ssurf, Rsac, Weburbia, BodyChk;
    std::optional<int> KeyWordRepeats, KeyWordMin, KeyWordMax, DescriptionMin, DescriptionMax, TitleMin, TitleMax,
        CkAmt;
};

// What became of the first selected page.
enum class TCheckerPage {
    Loaded,      // Page holds its bytes
    Missing,     // the file no longer exists
    CannotOpen,  // it exists but could not be read; PageError holds why
};

struct TCheckerInputs {
    QString Site;          // the current domain
    QString CurrentFile;   // the current file as the window names it ('path', or MULT)
    QString KeywordText;   // the composed keyword text (non-empty fields joined with ", ")
    QString Description;   // the description memo's whole text
    QString Title;         // the title box
    QString Ssurf, Rsac, Weburbia;                        // the PICS labels
    QString Revisit, Generator, Language, Author, Copyright;
    QString RobotText, Classification, Rating, Distribution; // the option combos' displayed texts
    bool Pragma = false;

    // The settings row; SettingsUnreadable: the database could not give one.
    TCheckerSettings Settings;
    bool SettingsUnreadable = false;

    QStringList NoiseWords;   // "srexclude.txt", one word a line (empty when the file is missing)

    TCheckerPage Page = TCheckerPage::Missing;
    QByteArray PageBytes;
    QString PageError;

    QStringList Preview;      // the lines of the tag preview
};

// The report, one entry per line ("" is an empty line).
QStringList RunReadinessCheck(const TCheckerInputs& inputs);

// Pieces of the check, for the window and the tests.
namespace ReadinessCheck {
// The keyword text split as the checker splits every text: items separated by commas and by
// blanks, a double-quoted item kept whole.
QStringList SplitWords(const QString& text);
// The examined body region of a page: decoded by the page's charset, starting five characters
// after "<body" (else "<frameset"), ending at "</body>" (else "</frameset>") or `limit`
// characters after its start, whichever comes first. Throws EInvalidHTMLFile (with
// `currentFile` in its message) when the page has no body or frameset, or no end to it.
QString BodyRegion(const QByteArray& page, int limit, const QString& currentFile);
// Whole-word occurrences of `word` in `text`, without regard to letter case, counted from the
// start without overlaps. A word character is a letter, a digit or '_'; a match must not
// run on into one on either side.
int CountWholeWords(const QString& text, const QString& word);
}
