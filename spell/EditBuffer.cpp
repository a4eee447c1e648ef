#include "spell/EditBuffer.h"

TCEBuffer::TCEBuffer(std::unique_ptr<TEditAdapter> adapter) : TPCharBuffer(nullptr), FAdapter(std::move(adapter)) {
    LoadText();
}

void TCEBuffer::LoadText() {
    FLoaded = FAdapter->ChangeCount();
    SetText(FAdapter->Text());
}

bool TCEBuffer::GetModified() const { return FAdapter->ChangeCount() != FLoaded; }

void TCEBuffer::SetModified(bool value) {
    if (value) FAdapter->SetModified();
}

void TCEBuffer::SelectWord() { FAdapter->Select(FWordStart - 1, FWordEnd - FWordStart); }

bool TCEBuffer::ReplaceWord(const QString& text) {
    if (GetModified()) LoadText();   // the word may have moved, or be gone
    if (!FWordIntact || !FAdapter->Alive() || FAdapter->TextLength() != FText.size()) return false;
    if (QWidget* w = FAdapter->Widget()) w->setFocus();
    SelectWord();
    FAdapter->ReplaceSelection(text);
    // Our copy follows the edit we made; whatever else the control did is read back.
    PatchWord(text);
    FPosition = FWordEnd;
    FLoaded = FAdapter->ChangeCount();
    if (FAdapter->TextLength() != FText.size()) LoadText();
    return true;
}

int TCEBuffer::GetCaretScreenY() const { return FAdapter->CaretScreenY(); }

QWidget* TCEBuffer::Control() const { return FAdapter->Widget(); }
