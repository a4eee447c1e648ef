#include "data/PictureValidator.h"

namespace {

constexpr int NoChar = -1;   // what a read past the mask's end sees

bool IsDigitCode(int c) { return c >= '0' && c <= '9'; }
bool IsLetter(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u > 128;
}
QChar AsciiUpper(QChar c) { return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ? QChar(c.unicode() - 32) : c; }

bool IsZeroOrAmbiguous(int r) { return r == 0 || r == 5; }

// One rating: the mask M, the text T (rewritten in place), mask position I and text
// position J, both 1-based.
class TPictureMatcher {
public:
    TPictureMatcher(const QString& mask, QString& text) : M(mask), T(text) {}

    int Rate(bool autoFill);
    static bool SyntaxOk(const QString& mask);

private:
    const QString& M;
    QString& T;
    int I = 1;
    int J = 1;

    int MaskLength() const { return int(M.size()); }
    int TextLength() const { return int(T.size()); }
    int MC(int p) const { return (p >= 1 && p <= MaskLength()) ? M[p - 1].unicode() : NoChar; }
    void Consume(QChar c)
    {
        T[J - 1] = c;
        ++J;
        ++I;
    }

    int GroupEnd(int p, int e) const;
    int Match(int e);
    bool SkipToComma(int e);
    int Scan(int e, bool& trailingBlankUsed);
    int Group(int e);
    int Repeat(int e);
    int CompletionCheck(int r, int p, int e) const;
    int AfterClosingBrace(int p, int e) const;
    bool GroupCanBeEmpty(int s, int g) const;
};

// Refuses an empty or overlong mask, a final ';' or a final '*' not written ';*', and unequal
// counts of '[' and ']' or '{' and '}'; a character after ';' is not counted.
bool TPictureMatcher::SyntaxOk(const QString& mask)
{
    const int n = int(mask.size());
    if (n == 0 || n > TdaPictureValidator::MaxMaskLength)
        return false;
    const QChar last = mask[n - 1];
    if (last == QLatin1Char(';'))
        return false;
    if (last == QLatin1Char('*') && (n == 1 || mask[n - 2] != QLatin1Char(';')))
        return false;
    int brackets = 0, braces = 0;
    for (int p = 0; p < n; ++p) {
        switch (mask[p].unicode()) {
        case '[': ++brackets; break;
        case ']': --brackets; break;
        case '{': ++braces; break;
        case '}': --braces; break;
        case ';': ++p; break;
        default: break;
        }
    }
    return brackets == 0 && braces == 0;
}

// The position after the element or group that begins at p (never beyond e).
int TPictureMatcher::GroupEnd(int p, int e) const
{
    // Mask "{ab}c" from 1: braces reach 1 at '{' and 0 at '}', so 5 is returned; a '*', its count
    // and the element after it count as one step.
    int brackets = 0, braces = 0;
    for (;;) {
        if (p >= e)
            return p;
        switch (MC(p)) {
        case '[': ++brackets; break;
        case ']': --brackets; break;
        case '{': ++braces; break;
        case '}': --braces; break;
        case ';': ++p; break;
        case '*':
            ++p;
            while (p < e && IsDigitCode(MC(p)))
                ++p;
            p = GroupEnd(p, e);
            if (brackets <= 0 && braces <= 0)
                return p;
            continue;
        default: break;
        }
        ++p;
        if (brackets <= 0 && braces <= 0)
            return p;
    }
}

int TPictureMatcher::Rate(bool autoFill)
{
    I = 1;
    J = 1;
    const int end = MaskLength() + 1;
    int r = Match(end);
    if (r != 3 && r != 4 && J <= TextLength())
        r = 3;   // text left over
    // Mask "###-####", text "555": the pass stops incomplete at '-', so that literal is appended
    // and "555-" is rated again, still incomplete at the next '#'. Only literals are appended, up
    // to the first placeholder or structure character.
    if (r == 1 && autoFill) {
        bool appended = false;
        while (I <= MaskLength()) {
            const int c = MC(I);
            if (c == 0 || c == '!' || c == '#' || c == '&' || c == '*' || c == ',' || c == '?' || c == '@' ||
                c == '[' || c == ']' || c == '{' || c == '}' || c == '~')
                break;
            if (c == ';') {
                ++I;
                if (I > MaskLength())
                    break;
            }
            T += M[I - 1];
            ++I;
            appended = true;
        }
        if (appended) {
            I = 1;
            J = 1;
            r = Match(end);
        }
    }
    if (r == 5)
        return 0;
    if (r == 6)
        return 1;
    return r;
}

// Each alternative starts from the same positions. An error or incomplete answer restores them and
// moves on; the first incomplete one's positions are kept and returned when no alternative
// completes, and a completion found after it answers 5.
int TPictureMatcher::Match(int e)
{
    int oldI = I, oldJ = J;
    bool incomplete = false;
    int incompleteI = 0, incompleteJ = 0;
    bool trailingBlankUsed = false;
    for (;;) {
        int r = Scan(e, trailingBlankUsed);
        if (IsZeroOrAmbiguous(r) && incomplete && J < incompleteJ) {
            r = 1;   // completes with less text than an earlier incomplete alternative
            J = incompleteJ;
        }
        if (r == 3 || r == 1) {
            if (r == 1 && !incomplete) {
                incomplete = true;
                incompleteI = I;
                incompleteJ = J;
            }
            I = oldI;
            J = oldJ;
            if (!SkipToComma(e)) {
                if (incomplete) {
                    I = incompleteI;
                    J = incompleteJ;
                    return 1;
                }
                return r;
            }
            oldI = I;
            continue;
        }
        return (r == 0 && incomplete) ? 5 : r;
    }
}

// Steps over whole elements, so commas inside brackets are passed by, and stops just after this
// level's next comma; false when the range ends first.
bool TPictureMatcher::SkipToComma(int e)
{
    do
        I = GroupEnd(I, e);
    while (I < e && MC(I) != ',');
    if (I < e && MC(I) == ',')
        ++I;
    return I < e;
}

// r starts at 2 and becomes 1 after each element taken, or 6 when that element answered 5. Text
// running out hands the verdict to CompletionCheck; reaching a comma or the range end answers 0,
// or 5 when the last element answered 5.
int TPictureMatcher::Scan(int e, bool& trailingBlankUsed)
{
    int r = 2;
    while (I < e && MC(I) != ',') {
        if (J > TextLength())
            return CompletionCheck(r, I, e);
        const QChar c = T[J - 1];
        switch (MC(I)) {
        case '#':
            if (c.unicode() < '0' || c.unicode() > '9')
                return 3;
            Consume(c);
            break;
        case '?':
            if (!IsLetter(c))
                return 3;
            Consume(c);
            break;
        case '&':
            if (!IsLetter(c))
                return 3;
            Consume(c.toUpper());
            break;
        case '~':
            if (!IsLetter(c))
                return 3;
            Consume(c.toLower());
            break;
        case '!': Consume(c.toUpper()); break;
        case '@': Consume(c); break;
        case '*':
            r = Repeat(e);
            if (!IsZeroOrAmbiguous(r))
                return r;
            break;
        case '{':
            r = Group(e);
            if (!IsZeroOrAmbiguous(r))
                return r;
            break;
        case '[':
            r = Group(e);
            if (r == 1 || r == 6)
                return r;
            if (r == 3)
                r = 5;   // a failed optional part is skipped
            break;
        default: {
            // ';' makes the next mask character a literal even when it is a placeholder; with
            // nothing after it the text fails.
            if (MC(I) == ';')
                ++I;
            const int lit = MC(I);
            if (lit == NoChar)
                return 3;
            const QChar literal = M[I - 1];
            // A blank as the text's last character may stand for a literal it does not match: mask
            // "#-#" with text "5 " becomes "5-", incomplete. The flag lasts for the whole Match,
            // and a last blank that matched a literal sets it too.
            const bool lastChar = J == TextLength();
            if (AsciiUpper(literal) != AsciiUpper(c)) {
                if (!(c == QLatin1Char(' ') && lastChar && !trailingBlankUsed))
                    return 3;
                // the trailing blank stands for the literal
            } else if (c == QLatin1Char(' ') && lastChar) {
                trailingBlankUsed = true;
            }
            Consume(literal);
            break;
        }
        }
        r = (r == 5) ? 6 : 1;
    }
    return r == 6 ? 5 : 0;
}

int TPictureMatcher::Group(int e)
{
    const int t2 = GroupEnd(I, e);
    ++I;
    const int r = Match(t2 - 1);
    if (r != 1 && r != 6)
        I = t2;
    return r;
}

// Without a count the element repeats while each pass completes and takes text; a failing or empty
// pass just ends it (5). With a count, mask "*3#" and text "12": the third pass finds no text (2),
// and as the element is not '[' the answer is 1.
int TPictureMatcher::Repeat(int e)
{
    int r = 2;
    ++I;   // over the '*'
    int n = 0;
    bool counted = false;
    while (IsDigitCode(MC(I))) {
        if (n < 1000000)
            n = n * 10 + (MC(I) - '0');
        counted = true;
        ++I;
    }
    if (I > e)
        return 4;
    const int k = I;
    const int t2 = GroupEnd(k, e);
    if (counted && n > 0) {
        for (int pass = 0; pass < n; ++pass) {
            I = k;
            const int before = J;
            r = Match(t2);
            if (!IsZeroOrAmbiguous(r)) {
                if (r == 2)
                    r = MC(I) == '[' ? 0 : 1;
                return r;
            }
            // A pass that took no text leaves everything as it was: the remaining passes
            // would answer the same, so they need not run.
            if (J == before)
                break;
        }
        I = t2;
        return r;
    }
    int before = 0;
    do {
        I = k;
        before = J;
        r = Match(t2);
    } while (J != before && IsZeroOrAmbiguous(r));
    if (r == 2 || r == 3)
        r = 5;
    I = t2;
    return r;
}

// The position after the '}' that closes the brace group around p, or e when the current
// match ends first.
int TPictureMatcher::AfterClosingBrace(int p, int e) const
{
    int braces = 1;
    for (int q = p; q < e; ++q) {
        switch (MC(q)) {
        case '{': ++braces; break;
        case '}':
            if (--braces == 0)
                return q + 1;
            break;
        case ';': ++q; break;
        case '*':
            while (q + 1 < e && IsDigitCode(MC(q + 1)))
                ++q;
            break;
        default: break;
        }
    }
    return e;
}

// The text ran out at mask position p: is what remains of the mask optional?
int TPictureMatcher::CompletionCheck(int r, int p, int e) const
{
    // Only a scan that took text is judged. What follows needs nothing more when it is made of '['
    // parts, uncounted repeats, brace groups with an alternative that can be empty, or a comma
    // ending the alternative; mask "##[-#]" with text "12" gives 5, folded to 0.
    if (r != 1 && r != 6)
        return r;
    do {
        const int c = MC(p);
        if (c == '*' && IsDigitCode(MC(p + 1))) {
            int q = p + 1;
            while (q < e && IsDigitCode(MC(q)))
                ++q;
            if (q >= e) {
                p = e;   // a count with nothing after it repeats nothing: needs nothing more
                continue;
            }
            if (e <= p + 2 || MC(p + 2) != '[')
                break;
            p = GroupEnd(p + 2, e);   // a one-digit repeat of an optional part needs nothing more
        } else if (c == '*') {
            p = GroupEnd(p + 1, e);
        } else if (c == ',') {
            p = AfterClosingBrace(p, e);   // the alternative typed so far is complete
        } else if (c == '[') {
            p = GroupEnd(p, e);
        } else if (c == '{') {
            const int p2 = GroupEnd(p, e);
            if (!GroupCanBeEmpty(p, p2 - 1))
                break;
            p = p2;
        } else {
            return r;
        }
    } while (p < e);
    return p >= e ? 5 : r;
}

// True when any alternative between the braces at s and g is judged by CompletionCheck to need no
// text.
bool TPictureMatcher::GroupCanBeEmpty(int s, int g) const
{
    int p = s + 1;
    for (;;) {
        int q = p;
        do
            q = GroupEnd(q, g);
        while (q < g && MC(q) != ',');
        const int a = q - 1;
        if (CompletionCheck(1, p, a) == 5)
            return true;
        p = a + 2;
        if (p > g)
            return false;
    }
}

} // namespace

// Empty text answers prEmpty unless the syntax check fails first, so Status becomes 1 exactly for
// a mask SyntaxOk refuses.
TdaPictureValidator::TdaPictureValidator(const QString& Mask, bool AutoFill)
    : Options(AutoFill ? 5 : 4), FMask(Mask)
{
    QString empty;
    if (ApplyPicture(empty, false) != prEmpty)
        Status = 1;
}

// Autofill runs only with the low bit of Options set and NoAutoFill false; Text may be rewritten,
// and any answer but prError accepts it.
bool TdaPictureValidator::AcceptsInput(QString& Text, bool NoAutoFill)
{
    return ApplyPicture(Text, (Options & 1) != 0 && !NoAutoFill) != prError;
}

bool TdaPictureValidator::AcceptsFinalText(const QString& Text)
{
    QString copy = Text;
    const int r = ApplyPicture(copy, false);
    return r == prComplete || r == prEmpty;
}

int TdaPictureValidator::ApplyPicture(QString& Text, bool AutoFill)
{
    if (!TPictureMatcher::SyntaxOk(FMask))
        return prSyntax;
    if (Text.isEmpty())
        return prEmpty;
    return TPictureMatcher(FMask, Text).Rate(AutoFill);
}
