/*
 * Tests the picture-mask validator and the key-press logic built on it. Rate builds a new
 * TdaPictureValidator on each call and runs ApplyPicture, which rates the text and may also
 * rewrite it in place: it folds case, adds literals under auto-fill and completes alternatives.
 * For that reason each table checks both the returned code and the text afterwards. Further tests
 * cover the mask syntax check, AcceptsInput against AcceptsFinalText, the character classes, texts
 * past 255 characters and a randomized repeatability check. The PictureKeyPress tests feed one key
 * and a selection to ApplyPictureToKeyPress and PictureKeyPress, then check the handled flag, the
 * beep, the text and the caret.
 */
#include "data/PictureKeyPress.h"
#include "data/PictureValidator.h"
#include "tests/data/QtPrint.h"

#include <gtest/gtest.h>
#include <random>

namespace {

// Passes autoFill both to the constructor and to ApplyPicture. text is in and out: the caller sees
// any rewriting.
int Rate(const QString& mask, QString& text, bool autoFill)
{
    TdaPictureValidator v(mask, autoFill);
    return v.ApplyPicture(text, autoFill);
}

} // namespace

TEST(PictureValidator, MaskTextAutoFillTable)
{
    // Each case gives the mask, the text, the auto-fill flag, the expected code and the text after
    // ApplyPicture. Codes by example: '###' rates "123" as 0, "12" as 1 (a prefix that could still
    // complete), and "1234" or "1a" as 3.
    struct Case { const char* mask; const char* text; bool autoFill; int code; const char* after; };
    // Worked cases: with auto-fill the date mask turns "12" into "12/" because both optional
    // digits are used up, but it leaves "1" alone since a second digit may follow. '{Yes,No}'
    // completes "Ye" to "Yes". '*3#' needs three digits, while '*3[#]' is complete with two. ';'
    // makes the next special character literal, so '#;*#' matches "1*2". '(###) ###-####' refuses
    // bare digits because '(' is a required literal.
    const Case cases[] = {
        {"#[#]/#[#]/##[##]", "12/5/1999", false, 0, "12/5/1999"},
        {"#[#]/#[#]/##[##]", "12", true, 1, "12/"},
        {"#[#]/#[#]/##[##]", "1", true, 1, "1"},
        {"#[#]/#[#]/##[##]", "1x", false, 3, "1x"},
        {"###", "12", false, 1, "12"},
        {"###", "123", false, 0, "123"},
        {"###", "1234", false, 3, "1234"},
        {"###", "1a", false, 3, "1a"},
        {"&&&", "abc", false, 0, "ABC"},
        {"~~", "AB", false, 0, "ab"},
        {"!!", "ab", false, 0, "AB"},
        {"A#", "a1", false, 0, "A1"},
        {"{Y,N}", "y", false, 0, "Y"},
        {"{Yes,No}", "Ye", true, 0, "Yes"},
        {"{Yes,No}", "N", false, 1, "N"},
        {"*#", "12345", false, 0, "12345"},
        {"*3#", "12", false, 1, "12"},
        {"*3[#]", "12", false, 0, "12"},
        {"##/##", "12 ", false, 1, "12/"},
        {"#[#]", "1 ", false, 3, "1 "},
        {"#;*#", "1*2", false, 0, "1*2"},
        {"{#[#],X}", "1", false, 0, "1"},
        {"[#]#", "1", false, 1, "1"},
        // more of the language
        {"#[#]/#[#]/##[##]", "12/31/2003", false, 0, "12/31/2003"},
        {"#[#]/#[#]/##[##]", "1/2/03", false, 0, "1/2/03"},
        {"#[#]/#[#]/##[##]", "1/2/033", false, 1, "1/2/033"},
        {"#[#]/#[#]/##[##]", "1/2/03/", false, 3, "1/2/03/"},
        {"#[#]/#[#]/##[##]", "1/2", true, 1, "1/2"},
        {"#[#]/#[#]/##[##]", "1 ", false, 1, "1/"},    // the blank stands for the next literal
        {"{True,False}", "t", true, 0, "True"},
        {"{True,False}", "f", true, 0, "False"},
        {"{True,False}", "x", true, 3, "x"},
        {"{True,False}", "TRUE", false, 0, "True"},
        {"(###) ###-####", "5551234567", true, 3, "5551234567"},
        {"(###) ###-####", "(555", true, 1, "(555) "},
        {"*&", "abcdef", false, 0, "ABCDEF"},
        {"*3#", "1234", false, 3, "1234"},
        {"@@", "%$", false, 0, "%$"},
        {"?#", "a1", false, 0, "a1"},
        {"?#", "11", false, 3, "11"},
        {"&[&]", "a", false, 0, "A"},
        {"#,?", "a", false, 0, "a"},                     // top-level alternatives
        {"#,?", "7", false, 0, "7"},
        {"{##,#}", "1", false, 0, "1"},                   // incomplete in one alternative, complete in another
        {"#*{-#}", "1-2-3", false, 0, "1-2-3"},
        {"#*{-#}", "1-", false, 1, "1-"},
        {"ab", "AB", false, 0, "ab"},                    // literals stored as the mask writes them
        {"{###,#}", "12", false, 1, "12"},               // completing with less text than an incomplete one loses
        {"#;[#", "1", true, 1, "1["},                    // auto-fill takes an escaped special character
        {"#-;*#", "1", true, 1, "1-*"},
        {"##/##", "12 3", false, 3, "12 3"},             // a blank stands for a literal only at the text's end
        // a count at the very end repeats nothing: the mask rates like the part before it
        {"#*3", "1", false, 0, "1"},
        {"#*12", "1", false, 0, "1"},
        {"#*3", "12", false, 3, "12"},
        {"{#*3}", "1", false, 0, "1"},
    };
    // The text is copied for each case because ApplyPicture rewrites it in place: case folding,
    // added literals and completed alternatives all show up in 'after'.
    for (const auto& c : cases) {
        QString text = c.text;
        EXPECT_EQ(Rate(c.mask, text, c.autoFill), c.code) << c.mask << " / " << c.text << " / " << c.autoFill;
        EXPECT_EQ(text, QString(c.after)) << c.mask << " / " << c.text;
    }
}

TEST(PictureValidator, SyntaxCheckAndStatus)
{
    struct Case { QString mask; bool sound; };
    // Soundness cases: an empty mask, a trailing ';' or '*', '[#', '{#' and '#]' are refused,
    // while '][', '}{' and ';[#' are accepted. A mask of 254 '#' characters passes and one of 255
    // does not.
    const Case cases[] = {
        {"", false},     {"#;", false},   {"#*", false},   {"*", false},      {"[#", false},
        {"{#", false},   {"#]", false},   {"][", true},    {"#;*", true},     {"#", true},
        {"}{", true},    {";[#", true},   {"*3#", true},   {QString(254, '#'), true},
        {QString(255, '#'), false},                        // beyond the mask limit
    };
    for (const auto& c : cases) {
        TdaPictureValidator v(c.mask, false);
        // Status is expected to be 0 for a sound mask and 1 otherwise.
        EXPECT_EQ(v.Status, c.sound ? 0 : 1) << c.mask.toStdString();
        QString empty;
        // An empty text rates prEmpty under a sound mask. An unsound mask answers prSyntax
        // whatever the text and whatever the auto-fill argument.
        EXPECT_EQ(v.ApplyPicture(empty, false), c.sound ? prEmpty : prSyntax) << c.mask.toStdString();
        QString text = "1";
        if (!c.sound)
            EXPECT_EQ(v.ApplyPicture(text, true), prSyntax) << c.mask.toStdString();
    }
    EXPECT_EQ(TdaPictureValidator("#", false).Options, 4);
    EXPECT_EQ(TdaPictureValidator("#", true).Options, 5);
}

TEST(PictureValidator, AcceptsInputVersusFinalText)
{
    // Built with auto-fill, so AcceptsInput may add literals to the text it is given.
    TdaPictureValidator date("#[#]/#[#]/##[##]", true);
    QString typed = "12";
    // The second argument turns the fill off: passed false, "12" gains its '/'; passed true, the
    // same text stays "12".
    EXPECT_TRUE(date.AcceptsInput(typed, false));
    EXPECT_EQ(typed, "12/");
    QString noFill = "12";
    EXPECT_TRUE(date.AcceptsInput(noFill, true));
    EXPECT_EQ(noFill, "12");
    QString bad = "1x";
    EXPECT_FALSE(date.AcceptsInput(bad, false));
    // AcceptsFinalText wants a complete match, so the incomplete "12" fails while an empty text
    // passes.
    EXPECT_FALSE(date.AcceptsFinalText("12"));
    EXPECT_TRUE(date.AcceptsFinalText("12/5/1999"));
    EXPECT_TRUE(date.AcceptsFinalText(""));

    TdaPictureValidator boolean("{True,False}", false);
    // Case is ignored against the alternatives. "Fal" is only a prefix: it is refused as final
    // text but accepted as input.
    EXPECT_TRUE(boolean.AcceptsFinalText("false"));
    EXPECT_FALSE(boolean.AcceptsFinalText("Fal"));
    QString partial = "Fal";
    EXPECT_TRUE(boolean.AcceptsInput(partial, false));
    EXPECT_EQ(partial, "Fal");   // this validator was made without auto-fill

    // A malformed mask never blocks typing, but it never accepts a final text either.
    TdaPictureValidator broken("[#", true);
    QString any = "1";
    EXPECT_TRUE(broken.AcceptsInput(any, false));   // 4 is no rejection of input
    EXPECT_FALSE(broken.AcceptsFinalText("1"));
}

TEST(PictureValidator, CharacterClasses)
{
    struct Case { const char* mask; QString text; int code; QString after; };
    // Classes as the cases expect them: '?' takes letters but not digits or blanks. '&' takes a
    // letter and upper-cases it, and '~' lower-cases. '!' upper-cases letters and lets non-letters
    // through. '#' takes only ASCII 0 to 9. A literal matches ignoring ASCII case and is stored as
    // the mask writes it.
    const Case cases[] = {
        {"?", QString(QChar(129)), 0, QString(QChar(129))},
        {"?", QString(QChar(128)), 3, QString(QChar(128))},
        {"?", QString::fromUtf8("ß"), 0, QString::fromUtf8("ß")},
        {"&", QString::fromUtf8("é"), 0, QString::fromUtf8("É")},
        {"~", QString::fromUtf8("Ü"), 0, QString::fromUtf8("ü")},
        {"!", QString::fromUtf8("ö"), 0, QString::fromUtf8("Ö")},
        {"!", "1", 0, "1"},
        {"#", QString::fromUtf8("٣"), 3, QString::fromUtf8("٣")},   // only 0..9 are digits
        {"?", "1", 3, "1"},
        {"?", " ", 3, " "},
        {"x", "X", 0, "x"},
        {"é", QString::fromUtf8("É"), 3, QString::fromUtf8("É")},   // literal case: ASCII only
    };
    for (const auto& c : cases) {
        QString text = c.text;
        // Rated without auto-fill, so only case changes can alter the text.
        EXPECT_EQ(Rate(QString::fromUtf8(c.mask), text, false), c.code) << c.mask << " / " << c.text.toStdString();
        EXPECT_EQ(text, c.after) << c.mask;
    }
}

TEST(PictureValidator, LongTextsUseWholePositions)
{
    // Beyond 255 characters nothing wraps: the rating goes on as for short texts.
    for (int n : {254, 255, 256, 300, 1000}) {
        // For each length: a run of digits completes '*#', and a run of 'a' completes '*&' and
        // comes back all upper case. Any of these lengths overflows '###', and a trailing 'x'
        // after n digits fails '*#'.
        QString digits(n, '7');
        EXPECT_EQ(Rate("*#", digits, false), prComplete) << n;
        QString letters(n, 'a');
        EXPECT_EQ(Rate("*&", letters, false), prComplete) << n;
        EXPECT_EQ(letters, QString(n, 'A')) << n;
        QString tooLong(n, '1');
        EXPECT_EQ(Rate("###", tooLong, false), prError) << n;
        QString badTail = QString(n, '1') + "x";
        EXPECT_EQ(Rate("*#", badTail, false), prError) << n;
    }
    QString exact(254, '1');
    // 254 '#' characters is the longest mask the syntax test accepts, and a text of that length
    // fills it exactly.
    EXPECT_EQ(Rate(QString(254, '#'), exact, false), prComplete);
}

TEST(PictureValidator, RandomMasksAndTextsAlwaysAnswer)
{
    // A fixed seed keeps the 20000 rounds repeatable, so a failing mask and text printed by an
    // assert fail again on the next run.
    std::mt19937 rng(20261212);
    const QString maskAlphabet = QString::fromUtf8("#?&~@!;*[]{},0123aA/- é");
    const QString textAlphabet = QString::fromUtf8("0123aZ /-*,é[");
    auto pick = [&](const QString& alphabet) { return alphabet[int(rng() % alphabet.size())]; };
    for (int round = 0; round < 20000; ++round) {
        QString mask;
        // Masks of 0 to 23 characters, drawn from an alphabet that mixes the special characters
        // with digits, letters, separators, a blank and a non-ASCII letter.
        const int maskLength = int(rng() % 24);
        for (int i = 0; i < maskLength; ++i)
            mask += pick(maskAlphabet);
        QString text;
        // Every fiftieth round (0, 50, 100, …) takes 256 + rng() % 200, that is 256 to 455
        // characters; the other rounds take 0 to 15.
        const int textLength = (round % 50 == 0) ? 256 + int(rng() % 200) : int(rng() % 16);
        for (int i = 0; i < textLength; ++i)
            text += pick(textAlphabet);
        for (bool autoFill : {false, true}) {
            QString first = text;
            TdaPictureValidator v(mask, autoFill);
            const int code = v.ApplyPicture(first, autoFill);
            // Whatever the input, the code stays within 0 to 4.
            ASSERT_GE(code, 0) << mask.toStdString() << " / " << text.toStdString();
            ASSERT_LE(code, 4) << mask.toStdString() << " / " << text.toStdString();
            // ApplyPicture may add characters but is expected never to shorten the text.
            ASSERT_GE(first.size(), text.size());
            QString second = text;
            // A second run on a fresh copy with the same validator must give the same code and
            // text, so one call leaves nothing in the validator that changes the next answer.
            ASSERT_EQ(v.ApplyPicture(second, autoFill), code) << mask.toStdString() << " / " << text.toStdString();
            ASSERT_EQ(second, first);
        }
    }
}

TEST(PictureKeyPress, EditStateTable)
{
    // Each case gives the mask, the auto-fill flag, the text before, the selection start and
    // length, and the key. It then gives whether the key is handled, whether it beeps, the text
    // after and the caret.
    struct Case {
        const char* mask; bool autoFill; QString text; int selStart, selLength; char key;
        bool handled, beep; QString after; int caret;
    };
    const Case cases[] = {
        // caret at the end, auto-fill adds the separator and the caret follows the growth
        {"#[#]/#[#]/##[##]", true, "1", 1, 0, '2', true, false, "12/", 3},
        {"#[#]/#[#]/##[##]", true, "", 0, 0, '1', true, false, "1", 1},
        {"###", false, "12", 2, 0, '3', true, false, "123", 3},
        // the whole text selected: replaced, caret to the end
        {"###", false, "123", 0, 3, '9', true, false, "9", 1},
        {"{Yes,No}", true, "No", 0, 2, 'y', true, false, "Yes", 3},
        // a tail selection replaced by a shorter text: the caret moves by one
        {"###", false, "123", 1, 2, '9', true, false, "19", 2},
        {"&&&", false, "AB", 2, 0, 'c', true, false, "ABC", 3},
        // a refused key beeps and leaves the edit; the key is still consumed
        {"###", false, "12", 2, 0, 'x', true, true, "12", 2},
        {"###", false, "123", 3, 0, '4', true, true, "123", 3},
        // not handled: a control character, or a selection short of the end
        {"###", false, "12", 2, 0, '\b', false, false, "12", 2},
        {"###", false, "12", 0, 0, '3', false, false, "12", 0},
        {"###", false, "123", 0, 1, '9', false, false, "123", 0},
        // a malformed mask: consumed, nothing changes
        {"[#", false, "1", 1, 0, '2', true, false, "1", 1},
    };
    for (const auto& c : cases) {
        TPictureEditState edit{c.text, c.selStart, c.selLength};
        const TPictureKeyResult r = ApplyPictureToKeyPress(edit, c.mask, c.autoFill, QLatin1Char(c.key));
        EXPECT_EQ(r.Handled, c.handled) << c.mask << " / " << c.text.toStdString() << " + " << c.key;
        EXPECT_EQ(r.Beep, c.beep) << c.mask << " / " << c.text.toStdString() << " + " << c.key;
        EXPECT_EQ(r.State.Text, c.after) << c.mask << " / " << c.text.toStdString() << " + " << c.key;
        EXPECT_EQ(r.State.SelStart, c.caret) << c.mask << " / " << c.text.toStdString() << " + " << c.key;
        // SelLength is compared only for keys taken without a beep. The mask starting with '[' is
        // the malformed one, and its selection is not pinned.
        if (c.handled && !c.beep && c.mask[0] != '[')
            EXPECT_EQ(r.State.SelLength, 0);
    }
}

// The masked edit's rules: keys anywhere in the text, a limit, and the check the edit
// reports (OnCheckValue) with each key.
TEST(PictureKeyPress, KeysAnywhereInAMaskedEdit)
{
    // A leading digit and three literal '-' separators; a full text is 14 characters, as the
    // last-digit case shows.
    const char* phone = "#-###-###-####";
    // Beyond EditStateTable's fields: MaxLength, CheckValue (whether the edit reports a check for
    // the key) and Passes (that check's result, compared only when CheckValue is set).
    struct Case {
        const char* what; const char* mask; bool autoFill; QString text; int selStart, selLength; char key; int maxLength;
        bool handled, beep; QString after; int caret; bool check, passes;
    };
    // Under Scope Anywhere, keys inside the text count too. A wrong key in the middle is left
    // unhandled but reported failing, while the same key at the end beeps. MaxLength 0 sets no
    // limit in these cases, whose texts reach 14 characters.
    const Case cases[] = {
        {"the first digit auto-fills the literal, caret after it", phone, true, "", 0, 0, '1', 0,
         true, false, "1-", 2, true, false},
        {"a digit in the middle of the group", phone, true, "1-55", 4, 0, '5', 0, true, false, "1-555-", 6, true, false},
        {"the last digit completes the text", phone, true, "1-555-123-456", 13, 0, '7', 0,
         true, false, "1-555-123-4567", 14, true, true},
        {"without auto-fill no literal is added", phone, false, "", 0, 0, '1', 0, true, false, "1", 1, true, false},
        {"a wrong character at the end beeps and is dropped", phone, true, "1-555-", 6, 0, 'x', 0,
         true, true, "1-555-", 6, false, true},
        {"a wrong character in the middle goes in, reported failing", phone, true, "1-555-", 2, 0, 'x', 0,
         false, false, "1-555-", 2, true, false},
        {"a selection in the middle replaced by a fitting digit", phone, true, "1-555-123-4567", 2, 3, '9', 0,
         false, false, "1-555-123-4567", 2, true, false},
        {"the whole text replaced: caret to the end", phone, true, "1-555-123-4567", 0, 14, '2', 0,
         true, false, "2-", 2, true, false},
        {"complete after replacing the tail: caret one past", "###", false, "129", 2, 1, '3', 0,
         true, false, "123", 3, true, true},
        {"incomplete with a selection: caret one past the start", "####", false, "129", 1, 2, '5', 0,
         true, false, "15", 2, true, false},
        {"a key that would pass the limit is left to the edit", "###", false, "12", 2, 0, '3', 2,
         false, false, "12", 2, false, true},
        {"at the limit a replacement still counts", "###", false, "12", 1, 1, '3', 2, true, false, "13", 2, true, false},
        {"a malformed mask types the key and passes", "[#", false, "1", 1, 0, '2', 0, false, false, "1", 1, true, true},
        {"control characters are not the picture's", phone, true, "1-", 2, 0, '\x16', 0, false, false, "1-", 2, false, true},
    };
    for (const Case& c : cases) {
        TPictureKeyOptions options;
        options.AutoFill = c.autoFill;
        options.Scope = TPictureKeyScope::Anywhere;
        options.MaxLength = c.maxLength;
        const TPictureKeyResult r = PictureKeyPress({c.text, c.selStart, c.selLength}, c.mask, QLatin1Char(c.key), options);
        EXPECT_EQ(r.Handled, c.handled) << c.what;
        EXPECT_EQ(r.Beep, c.beep) << c.what;
        EXPECT_EQ(r.State.Text, c.after) << c.what;
        EXPECT_EQ(r.State.SelStart, c.caret) << c.what;
        EXPECT_EQ(r.CheckValue, c.check) << c.what;
        if (c.check)
            EXPECT_EQ(r.Passes, c.passes) << c.what;
    }
}

TEST(PictureKeyPress, IncompleteCaretRules)
{
    // "####" rating "19": incomplete. A two-character selection replaced by one key shrinks
    // the text: one past the selection start, or by the growth (the cell editor's rule).
    TPictureKeyOptions options;
    // With no rule set, the incomplete result puts the caret one past the selection start: 1 + 1 =
    // 2.
    options.AutoFill = false;
    options.Scope = TPictureKeyScope::Anywhere;
    const TPictureEditState edit{"1234", 1, 3};
    EXPECT_EQ(PictureKeyPress(edit, "####", '9', options).State.SelStart, 2);
    options.IncompleteCaret = TPictureCaretRule::Growth;
    EXPECT_EQ(PictureKeyPress(edit, "####", '9', options).State.SelStart, 0);   // 1 + (2 - 4), kept at 0
    // Backspace at position 4 drops the character before it; at position 0 there is none to drop.
    EXPECT_EQ(TextAfterBackspace("1-55", 4), "1-5");
    EXPECT_EQ(TextAfterBackspace("1-55", 0), "1-55");
}
