// The spell check: the loop over a buffer's words, the wait for the user's choice, and the
// placement of the dialog.
#include "platform/Exception.h"
#include "platform/Services.h"
#include "spell/CaseMatch.h"
#include "spell/Dictionary.h"
#include "spell/EditBuffer.h"
#include "spell/SpellDialog.h"
#include "spell/SpellDlg.h"
#include "spell/SpellTexts.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QStackedWidget>
#include <QTabWidget>
#include <functional>
#include <optional>

namespace {
// How long the loop works between two rounds of window events while words pass.
constexpr int kPumpSliceMs = 25;

// Normal cursor while in scope, inside a wait-cursor scope.
class TNormalCursor {
public:
    TNormalCursor() { Services().SetWaitCursor(false); }
    ~TNormalCursor() { Services().SetWaitCursor(true); }
    TNormalCursor(const TNormalCursor&) = delete;
    TNormalCursor& operator=(const TNormalCursor&) = delete;
};

// Sets a flag for the scope, and counts running checks for the process.
class TRunning {
public:
    explicit TRunning(TSpellDlg* owner, bool& flag) : FOwner(owner), FFlag(flag) { FFlag = true; }
    ~TRunning() {
        if (FOwner) FFlag = false;
    }
    TRunning(const TRunning&) = delete;
    TRunning& operator=(const TRunning&) = delete;
private:
    QPointer<TSpellDlg> FOwner;   // the flag is the owner's: untouched once it is gone
    bool& FFlag;
};

class TScopeExit {
public:
    explicit TScopeExit(std::function<void()> f) : F(std::move(f)) {}
    ~TScopeExit() { F(); }
    TScopeExit(const TScopeExit&) = delete;
    TScopeExit& operator=(const TScopeExit&) = delete;
private:
    std::function<void()> F;
};


QScreen* ScreenOf(QWidget* w) {
    QScreen* s = w ? w->screen() : nullptr;
    return s ? s : QGuiApplication::primaryScreen();
}
}

class TSpellDlg::TCheckCount {
public:
    TCheckCount() { ++FChecksRunning; }
    ~TCheckCount() { --FChecksRunning; }
    TCheckCount(const TCheckCount&) = delete;
    TCheckCount& operator=(const TCheckCount&) = delete;
};

int TSpellDlg::CheckEdit(QWidget* control) {
    if (FRunning) {
        Services().Beep();
        return srCancelled;
    }
    FReplaceAll.clear();
    std::unique_ptr<TEditAdapter> adapter = TEditAdapter::For(control);
    if (!adapter) {
        Services().ErrorBox(QStringLiteral("Error : Unknown control."));
        return srNothingReplaced;
    }
    TRunning running(this, FRunning);
    const QPointer<QWidget> guard(control);
    const int selStart = adapter->SelStart();
    const int selLength = adapter->SelLength();
    adapter->ShowSelectionWithoutFocus();
    TCEBuffer buffer(std::move(adapter));
    const QPointer<TSpellDlg> self(this);
    const int result = RunCheck(buffer);
    if (guard) {
        buffer.Adapter().Select(selStart, selLength);   // clamped to the text as it is now
        buffer.Adapter().RestoreSelectionColors();
    }
    return self ? result : srCancelled;
}

int TSpellDlg::RunCheck(TAbsBuffer& buffer) {
    const QPointer<TSpellDlg> self(this);
    const bool remembered = buffer.GetModified();
    buffer.SetModified(false);
    buffer.SupportHTML = FSupportHTML;
    bool changed = false;
    bool nothingCorrected = true;
    bool cancelled = false;
    bool wrote = false;
    const TSpellLanguageTexts& texts = SpellTexts(FLabelLanguage);

    if (!EnsureDictionary()) return srCancelled;
    std::optional<TCheckCount> counting(std::in_place);
    // The windows disabled for ForceModal come back on every way out of a single check.
    const TScopeExit enable([self, single = FSingleRun] {
        if (self && single) self->CloseDialog();
    });
    QString failure;
    QCoreApplication::processEvents();
    if (!self) return srCancelled;
    if (!FDialog) SetDialogStyle(FDialogStyle);
    // The dialog belongs to the checked control's window, so a modal window's check can
    // still use it.
    if (QWidget* control = buffer.Control(); control && FDialog->parentWidget() != control->window())
        FDialog->setParent(control->window(), FDialog->windowFlags());
    if (FFaster) {
        FDialog->SetStatusText(SpellText(texts.StatusFound));
        FDialog->SetBadWord(SpellText(texts.Placeholder));
        FDialog->SetWordText(SpellText(texts.Placeholder));
    }
    if (FForceModal && FDisabledWindows.isEmpty()) DisableWindows();
    ShowDialog();
    FDialog->SetActionCode(saNone);
    FDialog->ClearSuggestions();

    try {
        TWaitCursor wait;
        QElapsedTimer slice;
        slice.start();
        for (;;) {
            if (buffer.GetModified()) {
                changed = true;
                buffer.LoadText();
                buffer.BackToWordStart();
            }
            const QString word = buffer.NextWord();
            if (word.isEmpty()) break;
            if (word.size() >= 2 && !buffer.AllDigits() && !IsWord(word)) {
                const QString lower = word.toLower();
                if (const auto it = FReplaceAll.constFind(lower); it != FReplaceAll.constEnd()) {
                    buffer.SelectWord();
                    wrote |= buffer.ReplaceWord(ReplacementInCaseOf(word, it.value()));
                } else if (!FSkipAll.contains(lower)) {
                    const int action = AskUser(buffer, word);
                    if (!self) return srCancelled;
                    // The user may have edited the text meanwhile: take it in before acting.
                    if (buffer.GetModified()) {
                        changed = true;
                        buffer.LoadText();
                        buffer.BackToWordStart();
                    }
                    const QString typed = FDialog ? FDialog->GetWordText() : QString();
                    switch (action) {
                    case saReplace:
                    case saReplaceAll:
                        changed = true;
                        nothingCorrected = false;
                        if (typed != word) {
                            wrote |= buffer.ReplaceWord(typed);
                            if (action == saReplaceAll) FReplaceAll.insert(lower, typed);
                            FDialog->SetWordText(QString());
                        }
                        break;
                    case saAdd:
                        if (IsWord(word)) {
                            Services().MessageDlg(SpellText(texts.AddRefused).arg(word), TMsgDlgType::mtInformation, mbOK);
                        } else if (!FConfirmAdd ||
                                   Services().MessageDlg(SpellText(texts.AddConfirm).arg(word),
                                                         TMsgDlgType::mtConfirmation, mbYesNo) == mrYes) {
                            if (TDictionary* d = TDictionary::Current()) d->AddWord(word);
                        }
                        if (FDialog) FDialog->FocusWord();
                        break;
                    case saSkipAll:
                        FSkipAll.insert(lower);
                        break;
                    case saSkip:
                        break;
                    default:   // Close, the dialog hidden or gone
                        cancelled = true;
                        break;
                    }
                    if (cancelled) break;
                    if (FDialog) FDialog->ClearSuggestions();
                }
            } else if (!FFaster) {
                FDialog->SetStatusText(SpellText(texts.StatusFound));
                FDialog->SetBadWord(word);
                FDialog->SetWordText(word);
            }
            // Window events run every few milliseconds, so the program stays usable and the
            // dialog's Close is seen while many words pass.
            if (slice.hasExpired(kPumpSliceMs)) {
                QCoreApplication::processEvents();
                if (!self) return srCancelled;
                if (!FDialog || FDialog->ActionCode() == saClose || !FDialog->isVisible()) {
                    cancelled = true;
                    break;
                }
                slice.restart();
            }
        }
    } catch (const std::exception& e) {
        // A check that cannot finish (a damaged dictionary, say) is never reported as done.
        failure = ExceptionText(e);
    }

    if (!failure.isNull()) {
        Services().ErrorBox(failure);
        buffer.SetModified(changed || remembered || wrote);
        CloseDialog();
        try {
            if (TDictionary* d = TDictionary::Current(); d && d->IsDirty()) d->SaveUserDictionary();
        } catch (const std::exception&) {
            // the words stay in memory; the next save tries again
        }
        counting.reset();
        FreeDictionary();   // opened again, and checked again, by the next check
        return srCancelled;
    }

    buffer.SetModified(changed || remembered || wrote);
    // The user list is written when words were added (a list nobody changed is left alone).
    try {
        if (TDictionary* d = TDictionary::Current(); d && d->IsDirty()) d->SaveUserDictionary();
    } catch (const std::exception& e) {
        Services().ErrorBox(ExceptionText(e));
    }

    int result = srReplaced;
    QString message = SpellText(texts.Completed);
    if (cancelled) {
        result = srCancelled;
        message.clear();
    } else if (nothingCorrected) {
        result = srNothingReplaced;
        message = SpellText(texts.NoErrors);
    }
    if (FSingleRun) {
        if (FShowCompletedDialog && !message.isEmpty())
            Services().MessageDlg(message, TMsgDlgType::mtInformation, mbOK);
        CloseDialog();
    }
    QCoreApplication::processEvents();
    return result;
}

int TSpellDlg::AskUser(TAbsBuffer& buffer, const QString& word) {
    const TSpellLanguageTexts& texts = SpellTexts(FLabelLanguage);
    TNormalCursor normal;
    const QPointer<TSpellDlg> self(this);
    // From here on a button pressed is about this word (also while the dialog is prepared).
    FDialog->SetActionCode(saNone);
    QWidget* control = buffer.Control();
    if (control) ShowControlPage(control);
    buffer.SelectWord();
    if (!FDialog->isVisible()) FDialog->show();
    if (FAutoShift) MoveDialogAway(buffer.GetCaretScreenY());
    QCoreApplication::processEvents();
    if (!self || !FDialog) return saClose;
    FDialog->SetStatusText(SpellText(texts.StatusNotFound));
    FDialog->SetBadWord(word);
    FDialog->SetWordText(word);
    QCoreApplication::processEvents();
    if (!self || !FDialog) return saClose;
    if (FAutoSuggest) FDialog->Suggest();
    if (!self || !FDialog) return saClose;
    FDialog->FocusWord();
    return WaitForAction(control);
}

int TSpellDlg::WaitForAction(QWidget* control) {
    const QPointer<TAbsSpellDialog> dialog(FDialog);
    const QPointer<QWidget> checked(control);
    if (dialog->ActionCode() == saNone && dialog->isVisible()) {
        QEventLoop loop;
        connect(dialog, &TAbsSpellDialog::ActionChanged, &loop, &QEventLoop::quit);
        connect(dialog, &TAbsSpellDialog::Hidden, &loop, &QEventLoop::quit);
        connect(dialog, &QObject::destroyed, &loop, &QEventLoop::quit);
        if (control) connect(control, &QObject::destroyed, &loop, &QEventLoop::quit);
        connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // A dialog hidden or gone, a control gone, or the program quitting: the check ends.
    if (!dialog || (control && !checked)) return saClose;
    const int code = dialog->ActionCode();
    return code == saNone ? saClose : code;
}

int TSpellDlg::CheckComponent(QObject* owner, bool showMessage) {
    if (FRunning) {
        Services().Beep();
        return srCancelled;
    }
    if (!EnsureDictionary()) return srCancelled;
    const QPointer<TSpellDlg> self(this);
    FSingleRun = false;
    int result = srNothingReplaced;
    bool nothingCorrected = true;
    QList<QPointer<QWidget>> edits;
    if (owner)
        for (QWidget* w : owner->findChildren<QWidget*>()) {
            // Edits inside other controls (a combo box's, a spin box's) and the spelling
            // dialog's own are not the owner's text.
            if (!TEditAdapter::IsEdit(w) || (FDialog && FDialog->isAncestorOf(w))) continue;
            if (w->parentWidget() && !TEditAdapter::IsEdit(w->parentWidget()) &&
                (w->parentWidget()->inherits("QComboBox") || w->parentWidget()->inherits("QAbstractSpinBox")))
                continue;
            edits.append(w);
        }
    for (const QPointer<QWidget>& w : edits) {
        if (!w) continue;
        result = CheckEdit(w);
        if (!self) return srCancelled;
        if (result == srReplaced) nothingCorrected = false;
        if (result == srCancelled) break;
    }
    CloseDialog();
    FreeDictionary();
    if (result == srNothingReplaced && !nothingCorrected) result = srReplaced;
    if (showMessage) {
        const TSpellLanguageTexts& texts = SpellTexts(FLabelLanguage);
        if (result == srNothingReplaced)
            Services().MessageDlg(SpellText(texts.NoErrors), TMsgDlgType::mtInformation, mbOK);
        else if (result == srReplaced)
            Services().MessageDlg(SpellText(texts.Completed), TMsgDlgType::mtInformation, mbOK);
    }
    CloseDialog();
    FSingleRun = true;
    return result;
}

void TSpellDlg::ShowDialog() {
    if (!FDialog) return;
    const QRect screen = ScreenOf(FDialog)->availableGeometry();
    const int left = screen.left() + screen.width() / 2 - FDialog->width() / 2;
    if (!FDialog->isVisible() && !FAutoShift)
        FDialog->move(left, screen.top() + screen.height() / 2 - FDialog->height() / 2);
    else
        FDialog->move(left, FDialog->y());
    if (FAutoShift) MoveDialogAway(10);
    FDialog->show();
    if (!FShowGlyphs) FDialog->RemoveGlyphs();
    FDialog->setFont(FFont);
}

void TSpellDlg::MoveDialogAway(int y) {
    if (y == 0 || !FDialog) return;
    const QRect screen = ScreenOf(FDialog)->availableGeometry();
    const int oldTop = FDialog->y();
    const int height = FDialog->frameGeometry().height();
    const int top = y > screen.top() + screen.height() / 2 ? screen.top() + 10
                                                           : screen.top() + screen.height() - height - 10;
    if (top == oldTop) return;
    FDialog->move(FDialog->x(), top);
    // The pointer follows the dialog (a platform that does not let programs move it ignores this).
    QCursor::setPos(QCursor::pos() + QPoint(0, top - oldTop));
}

void TSpellDlg::CloseDialog() {
    EnableWindows();
    if (FDialog && FDialog->isVisible()) FDialog->hide();
}

void TSpellDlg::ShowControlPage(QWidget* control) {
    for (QWidget* w = control ? control->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget())) {
            // A tab widget's pages live in a stack of its own; the tab bar must follow.
            if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget())) tabs->setCurrentWidget(w);
            else stack->setCurrentWidget(w);
        }
        if (w->isVisible()) break;
    }
}

void TSpellDlg::DisableWindows() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == FDialog || !w->isEnabled()) continue;
        w->setEnabled(false);
        FDisabledWindows.append(w);
    }
    // Disabling a window disables the windows it holds: the dialog is enabled again.
    if (FDialog) FDialog->setEnabled(true);
}

void TSpellDlg::EnableWindows() {
    for (const QPointer<QWidget>& w : FDisabledWindows)
        if (w) w->setEnabled(true);
    FDisabledWindows.clear();
}
