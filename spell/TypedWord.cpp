// Checking a word as it is typed, and counting the words of an edit control.
#include "spell/CaseMatch.h"
#include "spell/Dictionary.h"
#include "spell/EditBuffer.h"
#include "spell/SpellDlg.h"
#include "spell/WordChars.h"

#include <QWidget>

// Both counts stay 0 when the control has no adapter; otherwise a TCEBuffer counts with the
// dialog's HTML setting.
void TSpellDlg::CountEditWords(QWidget* control, int& total, int& unique) {
    total = 0;
    unique = 0;
    std::unique_ptr<TEditAdapter> adapter = TEditAdapter::For(control);
    if (!adapter) return;
    TCEBuffer buffer(std::move(adapter));
    buffer.SupportHTML = FSupportHTML;
    buffer.CountWords(total, unique);
}

// Steps back from the caret, clamped to the text length, over non-word characters and then over
// word characters. Example: "hello world " with the caret at 12 gives end 11, begin 6, word
// "world" and start 6.
QString TSpellDlg::GetWordBeforeCaret(QWidget* control, int& start) {
    start = 0;
    const std::unique_ptr<TEditAdapter> adapter = TEditAdapter::For(control);
    if (!adapter) return {};
    const QString text = adapter->Text();
    int end = std::min(adapter->SelStart(), int(text.size()));
    while (end > 0 && !SpellChars::IsWordChar(text[end - 1])) --end;
    int begin = end;
    while (begin > 0 && SpellChars::IsWordChar(text[begin - 1])) --begin;
    // Quotes around a word are not part of it.
    while (begin < end && text[begin] == QLatin1Char('\'')) ++begin;
    while (end > begin && text[end - 1] == QLatin1Char('\'')) --end;
    start = begin;
    return text.mid(begin, end - begin);
}

void TSpellDlg::DoTypedWord(QWidget*, const QString&, int) {}

void TSpellDlg::CheckTypedWord(QWidget* control, bool autoCorrect, int key) {
    // Only Enter or Space (character codes 13 and 32, or Qt's Return and Enter keys) end a typed
    // word.
    const bool wordEnds = key == 13 || key == 32 || key == Qt::Key_Return || key == Qt::Key_Enter;
    if (!wordEnds) return;
    if (!TEditAdapter::IsEdit(control)) return;
    // The dictionary is opened before IsWord needs it.
    if (!TDictionary::Current()) OpenDictionary();
    int start = 0;
    const QString word = GetWordBeforeCaret(control, start);
    if (word.isEmpty()) return;
    // The replace-all table is looked up by the lowercased word.
    const auto it = FReplaceAll.constFind(word.toLower());
    if (autoCorrect && it != FReplaceAll.constEnd()) {
        const std::unique_ptr<TEditAdapter> adapter = TEditAdapter::For(control);
        const int selStart = adapter->SelStart();
        const int selLength = adapter->SelLength();
        const QString replacement = ReplacementInCaseOf(word, it.value());
        // Example: "teh " with the caret at 4 and the replacement "then" selects 0..3, writes
        // "then", and puts the caret back at 4 + 4 - 3 = 5.
        adapter->Select(start, int(word.size()));
        adapter->ReplaceSelection(replacement);
        // The caret keeps its place in the text after the word.
        adapter->Select(selStart + int(replacement.size()) - int(word.size()), selLength);
        return;
    }
    // Only words not found reach DoTypedWord, together with their start index.
    if (!IsWord(word)) DoTypedWord(control, word, start);
}
