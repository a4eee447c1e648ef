#pragma once
// TdaNavButton: one button of a record navigator. Its Style fixes what a click does to the
// navigator's dataset (move, edit, post, bookmark, open a dialog); it enables itself from the
// dataset's state (UpdateState), and the movement buttons repeat while held down.
#include "controls/navigator/NavTypes.h"
#include "controls/navigator/SpeedButton.h"
#include "data/CustomDialog.h"

#include <QPointer>
#include <functional>

class QTimer;
class TDataSet;
class TdaDBNavigator;
class TdaNavButtons;

class TdaNavButton;
using TdaUpdateStateEvent = std::function<void(TdaDBNavigator* Navigator, TdaNavButton* Button, TdaUpdateCause Cause)>;
using TdaCustomDialogEvent = std::function<void(TdaCustomDialog* Dialog)>;
using TdaNavNotifyEvent = std::function<void(TdaNavButton* Sender)>;

class TdaNavButton : public TdaSpeedButton {
    Q_OBJECT
public:
    // A button on Navigator (use TdaNavButtons::AddButton, which sets it up); null makes a
    // button without a navigator, which a navigator can take with SetParent.
    explicit TdaNavButton(TdaDBNavigator* Navigator = nullptr);
    ~TdaNavButton() override;

    // The navigator's button collection; an error shown and EAbort without a parent.
    TdaNavButtons* GetButtons() const;
    TdaDBNavigator* GetNavigator() const;
    // Makes Parent the button's navigator. Any other parent: an error box and EAbort.
    void SetParent(QWidget* Parent);

    TdaNavButtonStyle Style() const { return FStyle; }
    // Stores the style; a button with the default glyph takes the style's; the hint is
    // built again; the state is evaluated.
    void SetStyle(TdaNavButtonStyle Value);
    // Position among the navigator's buttons; EInvalidOperation when not among them.
    int GetIndex() const;
    void SetIndex(int Value);
    bool LineBreak() const { return FLineBreak; }
    void SetLineBreak(bool Value);
    TdaCustomDialog* Dialog() const { return FDialog; }
    // A dialog gives the button its style ("nbs" + the class name from its 4th character).
    void SetDialog(TdaCustomDialog* Value);

    // -1 while the button draws from the shared default glyphs.
    int GetImageIndex() const override;
    // -1: the default glyph of the style; else an index into the navigator's ImageList.
    void SetImageIndex(int Value) override;
    void ApplyDefaultImage();

    // The hint set for this button ('' = the library's hint for the style).
    QString OwnHint() const { return FOwnHint; }
    void SetHint(const QString& Value) override;
    // The hint shown: OwnHint, else the library's; the page buttons' "%d" is MoveBy.
    QString BuildHint() const;
    // Shows BuildHint again (the style, the navigator's MoveBy or the library's texts changed).
    void RefreshHint();
    // Gives the button its default name: navigator name + short style name (+ 1, 2 ...).
    void AssignDefaultName();
    bool FitsInNavigator() const;

    // Enables or disables the button for the dataset's state (see NavButtonEnabled);
    // OnUpdateState and OnRowChanged run first and win when they change Enabled.
    virtual void UpdateState(TdaUpdateCause Cause);
    // The click: OnClick, then the style's action on the navigator's dataset. Errors stop
    // the repeat and pass on.
    void Click() override;
    // The dialog of a dialog style for DataSet: the button's, one of that class owned by the
    // container (the dataset for the filter dialog, else the navigator) and working on
    // DataSet, or a new one bound to the navigator's data source. Null for other styles.
    TdaCustomDialog* GetDialog(TDataSet* DataSet);

    // ---- repeat while held ----
    void StartRepeat();
    void StopRepeat();
    // The repeat timer's tick: stops when the left button is up, else sets the interval to
    // RepeatInterval.Interval and clicks.
    void RepeatTimer();
    // The repeat timer while repeating, else null.
    QTimer* RepeatTimerObject() const { return FRepeatTimer; }

    TdaNavNotifyEvent OnRowChanged;
    TdaUpdateStateEvent OnUpdateState;
    TdaCustomDialogEvent OnAfterCreateDialog;

protected:
    void MouseEnter() override;
    void MouseLeave() override;
    void MouseDown(Qt::MouseButton Button, QPoint Pos) override;
    void MouseUp(Qt::MouseButton Button, QPoint Pos) override;

private:
    friend class TdaNavButtons;
    void DialogDestroyed();
    bool IsRepeating() const { return RepeatingStyles.Contains(FStyle); }

    TdaNavButtons* FButtons = nullptr;
    QTimer* FRepeatTimer = nullptr;
    bool FLineBreak = false;
    QPointer<TdaCustomDialog> FDialog;
    QMetaObject::Connection FDialogWatch;
    TdaNavButtonStyle FStyle = nbsFirst;
    QString FOwnHint;
};
