#pragma once
// TCEBuffer: the word scanner bound to an edit control. It reads the control's text, selects
// the current word in the control and writes replacements through the control's own cursor.
// It re-reads the text only when the control's text really changed since the last read, so
// checking a long text stays linear however often the user edits it meanwhile.
#include "spell/EditAdapter.h"
#include "spell/TextBuffer.h"

#include <memory>

class TCEBuffer : public TPCharBuffer {
public:
    // A buffer over `adapter`'s control; reads its text.
    explicit TCEBuffer(std::unique_ptr<TEditAdapter> adapter);

    void LoadText() override;
    void SelectWord() override;
    bool ReplaceWord(const QString& text) override;
    // The control's text changed since the last read.
    bool GetModified() const override;
    // Sets the control's own modified flag when `value` is true; never clears it.
    void SetModified(bool value) override;
    int GetCaretScreenY() const override;
    QWidget* Control() const override;

    TEditAdapter& Adapter() const { return *FAdapter; }

private:
    std::unique_ptr<TEditAdapter> FAdapter;
    quint64 FLoaded = 0;   // the control's change count at the last read
};
