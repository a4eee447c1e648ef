/*
 * TdaNavButton is a speed button that lives inside a TdaDBNavigator: it adds itself to the end of
 * the navigator's button list when built with or moved to a navigator, and removes itself when
 * destroyed or moved away. Its style decides what Click does to the navigator's dataset, which
 * built-in glyph and hint it shows, and, through NavButtonEnabled, when UpdateState enables it.
 * Dialog styles find or create a dialog of the matching registered class on first use and drop it
 * when it is destroyed. Holding the left button on a repeating button starts a timer that clicks
 * again until release or leave.
 */
#include "controls/navigator/NavButton.h"

#include "controls/DialogRegistry.h"
#include "controls/navigator/DBNavigator.h"
#include "controls/navigator/NavGlyphs.h"
#include "controls/navigator/NavRules.h"
#include "data/CustomDialog.h"
#include "data/Intl.h"
#include "platform/Command.h"
#include "platform/Exception.h"
#include "platform/ImageList.h"
#include "platform/Services.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/widgets/Drawing.h"

#include <QTimer>

TdaNavButton::TdaNavButton(TdaDBNavigator* Navigator) : TdaSpeedButton(Navigator)
{
    // Without a navigator the button is not in any list; GetButtons then falls back to the parent
    // widget.
    if (Navigator) {
        FButtons = Navigator->Buttons();
        Navigator->FButtonList.push_back(this);
        Navigator->ControlListChanged(this, true);
    }
}

TdaNavButton::~TdaNavButton()
{
    StopRepeat();
    disconnect(FDialogWatch);
    if (auto* nav = qobject_cast<TdaDBNavigator*>(parentWidget())) {
        nav->RemoveButton(this);
        // ButtonRemoved is skipped while the navigator itself is being destroyed; removal from its
        // list still happens.
        if (!nav->FDestroying)
            nav->FButtons->ButtonRemoved(this);
    }
}

TdaNavButtons* TdaNavButton::GetButtons() const
{
    // The order is the cached FButtons, then the parent navigator's Buttons(). Without a parent it
    // shows an error box and aborts silently with EAbort; a parent of another class throws.
    if (FButtons)
        return FButtons;
    if (!parentWidget()) {
        Services().ErrorBox(QStringLiteral("Parent propety of TdaNavButton not defined"));
        throw EAbort(QString());
    }
    auto* nav = qobject_cast<TdaDBNavigator*>(parentWidget());
    if (!nav)
        throw Exception(QStringLiteral("Invalid class typecast"));
    return nav->Buttons();
}

TdaDBNavigator* TdaNavButton::GetNavigator() const { return GetButtons()->GetNavigator(); }

void TdaNavButton::SetParent(QWidget* Parent)
{
    if (Parent && !qobject_cast<TdaDBNavigator*>(Parent)) {
        Services().MessageDlg(QStringLiteral("Parent of TdaNavButton must be TdaDBNavigator"), TMsgDlgType::mtError,
                              mbOK);
        throw EAbort(QString());
    }
    if (auto* old = qobject_cast<TdaDBNavigator*>(parentWidget())) {
        old->RemoveButton(this);
        old->FButtons->ButtonRemoved(this);
    }
    // Cleared so that a null Parent leaves no stale Buttons object; the new navigator's one is
    // cached below.
    FButtons = nullptr;
    setParent(Parent);
    if (auto* nav = qobject_cast<TdaDBNavigator*>(Parent)) {
        FButtons = nav->Buttons();
        nav->FButtonList.push_back(this);
        nav->ControlListChanged(this, true);
        show();
        nav->Buttons()->Arrange();
    }
}

void TdaNavButton::SetStyle(TdaNavButtonStyle Value)
{
    FStyle = Value;
    // -1 means the button shows the built-in glyphs, so they follow the new style.
    if (GetImageIndex() == -1)
        ApplyDefaultImage();
    RefreshHint();
    UpdateState(ucRefresh);
}

int TdaNavButton::GetIndex() const
{
    const auto& list = GetNavigator()->ButtonList();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == this)
            return int(i);
    throw EInvalidOperation(QStringLiteral("Button parameter of RetrieveIndex not in Buttons list"));
}

void TdaNavButton::SetIndex(int Value)
{
    if (Value == GetIndex())
        return;
    TdaDBNavigator* nav = GetNavigator();
    // The target index is clamped into the list, e.g. 20 with 14 buttons moves the button to index
    // 13.
    nav->MoveButton(this, std::clamp(Value, 0, int(nav->ButtonList().size()) - 1));
    nav->Buttons()->Arrange();
}

void TdaNavButton::SetLineBreak(bool Value)
{
    if (Value == FLineBreak)
        return;
    FLineBreak = Value;
    if (parentWidget())
        GetButtons()->Arrange();
}

void TdaNavButton::SetDialog(TdaCustomDialog* Value)
{
    if (Value == FDialog)
        return;
    // The old dialog is deleted only when this button is its parent; a dialog owned elsewhere is
    // left alone.
    if (FDialog && FDialog->parent() == this)
        delete FDialog.data();
    disconnect(FDialogWatch);
    FDialog = Value;
    if (Value) {
        FDialogWatch = connect(Value, &QObject::destroyed, this, [this] { DialogDestroyed(); });
        TdaNavButtonStyle style;
        // The style comes from the dialog's class name with its first three characters replaced by
        // "nbs", so a class TdaFilterDialog gives nbsFilterDialog; a name that is not a dialog
        // style throws.
        const QString name = QStringLiteral("nbs") + QString::fromLatin1(Value->metaObject()->className()).mid(3);
        if (!NavButtonStyleFromName(name, style) || !IsDialogStyle(style))
            throw Exception(QStringLiteral("Range check error"));
        SetStyle(style);
    }
    UpdateState(ucRefresh);
}

void TdaNavButton::DialogDestroyed()
{
    // Clearing the pointer lets GetDialog find or create a new dialog on the next click.
    FDialog = nullptr;
    UpdateState(ucRefresh);
}

int TdaNavButton::GetImageIndex() const
{
    // Answers -1 while the built-in glyph list is in use, so callers treat that case like "no
    // image of its own".
    return ImageList() && ImageList() == NavDefaultGlyphs() ? -1 : StoredImageIndex();
}

void TdaNavButton::SetImageIndex(int Value)
{
    // -1 goes back to the style's glyph; any other index uses the navigator's image list, or none
    // without a navigator.
    if (Value == -1) {
        ApplyDefaultImage();
        return;
    }
    TdaDBNavigator* nav = qobject_cast<TdaDBNavigator*>(parentWidget());
    SetImageList(nav ? nav->ImageList() : nullptr);
    TdaSpeedButton::SetImageIndex(Value);
}

void TdaNavButton::ApplyDefaultImage()
{
    // Custom buttons keep their image.
    if (FStyle == nbsCustom)
        return;
    // The built-in list holds two images per style starting at 2 × style, e.g. style value 3 uses
    // images 6 and 7.
    TdaSpeedButton::SetImageIndex(2 * int(FStyle));
    SetNumGlyphs(2);
    SetImageList(NavDefaultGlyphs());
}

void TdaNavButton::SetHint(const QString& Value)
{
    // The own hint is kept apart and combined with the style's text by NavButtonHint.
    FOwnHint = Value;
    RefreshHint();
}

QString TdaNavButton::BuildHint() const
{
    const auto* nav = qobject_cast<const TdaDBNavigator*>(parentWidget());
    // Without a navigator the page distance 10 is used for the hint.
    return NavButtonHint(FStyle, FOwnHint, nav ? nav->MoveBy() : 10);
}

void TdaNavButton::RefreshHint() { TdaSpeedButton::SetHint(BuildHint()); }

void TdaNavButton::AssignDefaultName()
{
    auto* nav = qobject_cast<TdaDBNavigator*>(parentWidget());
    // Only an unnamed button of a named navigator gets a name.
    if (!nav || nav->objectName().isEmpty() || !objectName().isEmpty())
        return;
    const QString base = NavButtonNameBase(nav->objectName(), FStyle);
    QWidget* form = nav->window();
    // Tries base, base1, base2 and so on until neither a child of the window nor the window itself
    // carries the name.
    for (int n = 0;; ++n) {
        const QString name = n == 0 ? base : base + QString::number(n);
        if (!form->findChild<QObject*>(name) && form->objectName() != name) {
            setObjectName(name);
            return;
        }
    }
}

bool TdaNavButton::FitsInNavigator() const
{
    const QWidget* nav = parentWidget();
    return nav && RectBottom(geometry()) < nav->height() && RectRight(geometry()) < nav->width();
}

void TdaNavButton::UpdateState(TdaUpdateCause Cause)
{
    auto* nav = qobject_cast<TdaDBNavigator*>(parentWidget());
    // The handlers may set Enabled themselves; if they changed it, or the style is custom, or
    // there is no navigator, the rules below are not applied.
    const bool before = Enabled();
    if (OnUpdateState)
        OnUpdateState(nav, this, Cause);
    if (Cause == ucDataChanged && OnRowChanged)
        OnRowChanged(this);
    if (Enabled() != before || FStyle == nbsCustom || !nav)
        return;

    TNavStateFacts f;
    TDataSet* ds = nav->GetDataSet(false);
    f.HasDataSet = ds != nullptr;
    if (ds) {
        f.Active = nav->DataLink() && nav->DataLink()->Active();
        f.Bof = ds->Bof();
        f.Eof = ds->Eof();
        f.CanModify = ds->CanModify();
        f.Editing = nav->DataLink() && nav->DataLink()->Editing();
        // The bookmark is looked up only for the restore button and not on editing changes; it
        // counts as valid only when saved and accepted by the dataset.
        if (FStyle == nbsRestoreBookmark && Cause != ucEditingChanged) {
            const TBookmark b = nav->FindBookmark(ds, false);
            f.BookmarkSaved = !b.isEmpty();
            f.BookmarkValid = f.BookmarkSaved && ds->BookmarkValid(b);
        }
        // A dialog button is usable while no dialog is attached yet or its dialog has a primary
        // dataset.
        f.DialogUsable = !FDialog || FDialog->GetPrimaryDataSet() != nullptr;
    }
    // An empty answer leaves the button's state as it is.
    if (const std::optional<bool> enabled = NavButtonEnabled(FStyle, Cause, f))
        SetEnabled(*enabled);
}

void TdaNavButton::Click()
{
    TdaSpeedButton::Click();
    try {
        TdaDBNavigator* nav = GetNavigator();
        // Throws when no data source or dataset is bound, so a click on an unbound navigator
        // raises.
        TDataSet* ds = nav->GetDataSet(true);
        switch (FStyle) {
        case nbsFirst: ds->First(); break;
        case nbsPrior: ds->Prior(); break;
        case nbsNext: ds->Next(); break;
        case nbsLast: ds->Last(); break;
        case nbsInsert: ds->Append(); break;
        case nbsDelete:
            // A confirmation is asked only when the option noConfirmDelete is set; any answer
            // other than OK returns without deleting.
            if (nav->Options().Contains(noConfirmDelete) &&
                Services().MessageDlg(GlobalIntl()->Navigator()->ConfirmDeleteMessage, TMsgDlgType::mtConfirmation,
                                      mbOKCancel) != mrOk)
                return;
            ds->Delete();
            break;
        case nbsEdit: ds->Edit(); break;
        case nbsPost: ds->Post(); break;
        case nbsCancel: ds->Cancel(); break;
        case nbsRefresh: ds->Refresh(); break;
        // The sign of MoveBy does not matter: both -10 and 10 move ten records back here.
        case nbsPriorPage: ds->MoveBy(-std::abs(nav->MoveBy())); break;
        case nbsNextPage: ds->MoveBy(std::abs(nav->MoveBy())); break;
        case nbsSaveBookmark: nav->FindBookmark(ds, true); break;
        case nbsRestoreBookmark:
            // If going to the bookmark throws, all bookmarks of the dataset are dropped, the
            // states refreshed and the exception is not passed on.
            try {
                ds->GotoBookmark(nav->FindBookmark(ds, false));
            } catch (const std::exception&) {
                // The record is gone: the dataset's bookmarks are of no more use.
                nav->ForgetBookmarks(ds);
                nav->Buttons()->UpdateStates(ucRefresh);
            }
            break;
        case nbsFilterDialog:
        case nbsRecordViewDialog:
        case nbsLocateDialog:
        case nbsSearchDialog:
            if (TdaCustomDialog* dialog = GetDialog(ds))
                dialog->Execute();
            break;
        case nbsCustom: break;
        }
    } catch (...) {
        // Any failure stops the repeat, so a held button does not retry the failing action on
        // every tick, and the exception goes on.
        StopRepeat();
        throw;
    }
}

TdaCustomDialog* TdaNavButton::GetDialog(TDataSet* DataSet)
{
    if (!IsDialogStyle(FStyle))
        return nullptr;
    if (FDialog)
        return FDialog;
    TdaDBNavigator* nav = GetNavigator();
    QObject* container = nav;
    // Filter dialogs are kept under the dataset, the others under the navigator.
    if (FStyle == nbsFilterDialog)
        container = nav->GetDataSet(true);
    const QString className = QStringLiteral("Tda") + NavButtonStyleShortName(FStyle);
    const TDialogClass* cls = FindDialogClass(className);
    if (!cls)
        throw EInvalidOperation(QStringLiteral("The dialog %1 is not available.").arg(className));
    // An existing dialog of the class under the container that serves the same dataset is reused
    // before a new one is created.
    for (QObject* child : container->children()) {
        auto* d = dynamic_cast<TdaCustomDialog*>(child);
        if (d && IsDialogOfClass(d, className) && d->GetPrimaryDataSet() == DataSet) {
            FDialog = d;
            FDialogWatch = connect(d, &QObject::destroyed, this, [this] { DialogDestroyed(); });
            return d;
        }
    }
    TdaCustomDialog* d = cls->Create(container);
    FDialog = d;
    FDialogWatch = connect(d, &QObject::destroyed, this, [this] { DialogDestroyed(); });
    // A new dialog is bound to the navigator's data source when its class offers a Bind step, then
    // the hook may adjust it.
    if (cls->Bind)
        cls->Bind(d, nav->DataSource());
    if (OnAfterCreateDialog)
        OnAfterCreateDialog(d);
    return d;
}

// ---- repeat ---------------------------------------------------------------------------------

void TdaNavButton::StartRepeat()
{
    const int delay = GetNavigator()->RepeatInterval().InitialDelay;
    // A negative initial delay is rejected before any timer exists.
    if (delay < 0)
        throw Exception(QStringLiteral("Range check error"));
    StopRepeat();
    FRepeatTimer = new QTimer(this);
    FRepeatTimer->setInterval(delay);
    // Each tick runs inside RunCommand.
    connect(FRepeatTimer, &QTimer::timeout, this, [this] { RunCommand([this] { RepeatTimer(); }); });
    FRepeatTimer->start();
}

void TdaNavButton::StopRepeat()
{
    if (!FRepeatTimer)
        return;
    // The timer may be the one whose tick runs this: it goes once the tick is over.
    FRepeatTimer->stop();
    FRepeatTimer->deleteLater();
    FRepeatTimer = nullptr;
}

void TdaNavButton::RepeatTimer()
{
    // The first tick comes after InitialDelay; if the button is no longer held the timer is
    // stopped and no click happens, else later ticks use Interval, e.g. 500 ms, then every 100 ms.
    if (!LeftButtonDown())
        StopRepeat();
    if (FRepeatTimer) {
        FRepeatTimer->setInterval(GetNavigator()->RepeatInterval().Interval);
        Click();
    }
}

void TdaNavButton::MouseDown(Qt::MouseButton Button, QPoint Pos)
{
    TdaSpeedButton::MouseDown(Button, Pos);
    // Only the left button on a repeating button starts the timer.
    if (Button == Qt::LeftButton && IsRepeating())
        StartRepeat();
}

void TdaNavButton::MouseUp(Qt::MouseButton Button, QPoint Pos)
{
    StopRepeat();
    TdaSpeedButton::MouseUp(Button, Pos);
}

void TdaNavButton::MouseLeave()
{
    TdaSpeedButton::MouseLeave();
    // Dragging off the button while holding pauses the repeat.
    if (LeftButtonDown() && IsRepeating())
        StopRepeat();
}

void TdaNavButton::MouseEnter()
{
    TdaSpeedButton::MouseEnter();
    // Coming back while still holding restarts it with the initial delay.
    if (LeftButtonDown() && IsRepeating())
        StartRepeat();
}
