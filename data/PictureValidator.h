#pragma once
// TdaPictureValidator rates a text against a picture mask and rewrites it: characters the
// mask converts are stored converted, a trailing blank may stand for a literal, and with
// auto-fill the literals the mask expects next are appended.
//
// Mask language: # digit, ? letter, & letter upper-cased, ~ letter lower-cased, @ any,
// ! any upper-cased, ; next character literal, *n exactly n repeats, * any repeats,
// [ ] optional, { } group, "," alternatives; anything else is a literal matched ignoring
// ASCII case and stored as the mask writes it. Masks are at most 254 characters (longer
// ones rate 4); texts of any length are rated, with integer positions.
#include <QString>

// Answers of ApplyPicture.
enum : int { prComplete = 0, prIncomplete = 1, prEmpty = 2, prError = 3, prSyntax = 4 };

class TdaPictureValidator {
public:
    TdaPictureValidator(const QString& Mask, bool AutoFill);
    virtual ~TdaPictureValidator() = default;
    TdaPictureValidator(const TdaPictureValidator&) = delete;
    TdaPictureValidator& operator=(const TdaPictureValidator&) = delete;

    // False only when the text cannot be matched (3); auto-fills when the validator was made
    // with auto-fill and NoAutoFill is off.
    virtual bool AcceptsInput(QString& Text, bool NoAutoFill);
    // True when a copy of Text rates complete (0) or empty (2), without auto-fill.
    virtual bool AcceptsFinalText(const QString& Text);
    // Rates Text (rewritten in place): 0 complete, 1 incomplete, 2 empty, 3 error, 4 syntax.
    virtual int ApplyPicture(QString& Text, bool AutoFill);

    quint16 Status = 0;    // 1 when the mask fails the syntax check
    quint16 Options = 4;   // bit 1: auto-fill when input is accepted
    const QString& Mask() const { return FMask; }

    static constexpr int MaxMaskLength = 254;

private:
    QString FMask;
};
