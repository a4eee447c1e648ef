#pragma once
// Text buffers the spell check walks: a copy of a text that hands out one word at a time,
// selects the current word, writes a replacement back and re-reads the text after a change.
//
// TAbsBuffer is the protocol and the word counter; TPCharBuffer scans a plain string (the
// source of tests and of typed-word checking); TCEBuffer (EditBuffer.h) binds the scanner
// to an edit control. The copy is a QString resized on every load, with its code page 437
// bytes beside it (one byte per character), so a text may grow without limit during a check.
//
// Positions are 1-based as the check loop counts them: position 1 is the first character,
// Length() is the number of characters plus one.
#include <QByteArray>
#include <QString>

class QWidget;

class TAbsBuffer {
public:
    TAbsBuffer() = default;
    virtual ~TAbsBuffer() = default;
    TAbsBuffer(const TAbsBuffer&) = delete;
    TAbsBuffer& operator=(const TAbsBuffer&) = delete;

    // The next word (the text's own characters), or an empty string at the end of the text.
    virtual QString NextWord() = 0;
    // Moves back over the word characters before the position (and, with SupportHTML, out
    // of a tag the position lies in).
    virtual void BackToWordStart() = 0;
    // Reads the text again. When it changed since the last load, the position follows the
    // text it stood in (see SetText).
    virtual void LoadText() = 0;
    // Selects the last word returned in the control (nothing for a plain text).
    virtual void SelectWord() {}
    // Replaces the last word returned by `text`; the scan goes on right after it. False
    // (nothing written) when the word is no longer where it was returned.
    virtual bool ReplaceWord(const QString& text) = 0;
    // Counts the words of the whole text in the word-count window; closing the window while
    // it counts gives 0 and 0.
    void CountWords(int& total, int& unique);

    // True when the text changed since the last load.
    virtual bool GetModified() const = 0;
    virtual void SetModified(bool value) = 0;
    // Screen Y of the line holding the caret (0 when unknown).
    virtual int GetCaretScreenY() const { return 0; }
    // The edit control behind the buffer (none for a plain text).
    virtual QWidget* Control() const { return nullptr; }

    // Back to the start: position 1, no word yet.
    void Reset();

    bool SupportHTML = false;

    int Length() const { return int(FText.size()) + 1; }
    int Position() const { return FPosition; }
    int WordStart() const { return FWordStart; }
    int WordEnd() const { return FWordEnd; }
    // The last word returned holds only digits.
    bool AllDigits() const { return FAllDigits; }
    // The last word returned is still where it was (a change of the text since it was
    // returned did not touch it).
    bool WordIntact() const { return FWordIntact; }
    const QString& Text() const { return FText; }

protected:
    // Takes `text` as the new copy. When the old copy was different, the position and the
    // last word move with the text around them: a position after the changed part moves by
    // the change in length, a position inside it or right after it goes back to its start
    // (so newly typed text is checked), and a word the change touched is no longer intact.
    void SetText(const QString& text);
    // Replaces the characters of the last word in the copy (the caller changed the source).
    void PatchWord(const QString& text);

    QString FText;
    QByteArray FBytes;   // code page 437 byte of each character of FText
    int FPosition = 1;
    int FWordStart = 1;
    int FWordEnd = 1;
    bool FAllDigits = false;
    bool FWordIntact = false;
};

// The word scanner over a string. The string is not owned; ReplaceWord writes into it.
class TPCharBuffer : public TAbsBuffer {
public:
    // A buffer over `source` (may be null for a subclass that loads its own text).
    explicit TPCharBuffer(QString* source);

    QString NextWord() override;
    void BackToWordStart() override;
    void LoadText() override;
    bool ReplaceWord(const QString& text) override;
    bool GetModified() const override { return FModified; }
    void SetModified(bool value) override { FModified = value; }

private:
    // With SupportHTML: the end of a character reference ("&amp;", "&#233;") starting at
    // byte `i`, or -1 when none starts there.
    int EntityEnd(int i) const;
    bool OpensTag(int i) const;

    QString* FSource;
    bool FModified = false;
};
