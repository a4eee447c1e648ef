#pragma once
// TdaDBCustomDateTimePicker / TdaDBDateTimePicker: the data-aware date-time picker. A
// custom-painted one-line control: its text always shows the value through a format, the
// caret never rests in it and one element is selected at a time; keys, clicks, cut and
// paste go through TDateTimeEditModel. The button at the right edge (TdaDateComboButton, in
// its button panel) drops down a TdaPopupCalendar. Bound to a date, time or date-time field
// through a field data link, or unbound with UnboundDataType. Inside a TdaDBGrid it serves as
// the cell editor and hands navigation keys to the grid.
#include "controls/calendar/CalendarTypes.h"
#include "controls/datetime/CalendarOptions.h"
#include "controls/datetime/DateTimeEditModel.h"
#include "controls/datetime/PopupCalendar.h"
#include "data/DataSetInterfaces.h"
#include "platform/db/DataLink.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/widgets/DropDownWindow.h"
#include "platform/widgets/KeyDispatch.h"
#include "platform/widgets/ValidatingExit.h"

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class TdaDBCustomDateTimePicker;
class TField;

// The drop-down button: a scroll-bar combo arrow, pushed and flat while held down.
class TdaDateComboButton : public QAbstractButton {
    Q_OBJECT
public:
    TdaDateComboButton(TdaDBCustomDateTimePicker* Picker, QWidget* Parent);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TdaDBCustomDateTimePicker* FPicker;
};

class TdaDBCustomDateTimePicker : public TKeyDispatch<QWidget>,
                                  public TKeyHandler,
                                  public IDateTimeEditHost,
                                  public IDataControl {
    Q_OBJECT
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(int ButtonWidth READ GetButtonWidth)
    Q_PROPERTY(int Epoch READ Epoch WRITE SetEpoch)
public:
    explicit TdaDBCustomDateTimePicker(QWidget* parent = nullptr);
    ~TdaDBCustomDateTimePicker() override;

    // --- Data binding (IDataControl).
    TDataSource* DataSource() const override;
    void SetDataSource(TDataSource* Value) override;
    QString DataField() const override;
    void SetDataField(const QString& Value) override;
    void CommitToField() override;
    TField* Field() const;
    TFieldDataLink* DataLink() { return &FDataLink; }

    // --- Properties.
    TDateTime Date() { return FModel.Date(); }
    TDateTime Time() { return FModel.Time(); }
    void SetDate(TDateTime Value);
    void SetTime(TDateTime Value);
    TDateTime GetDate() { return Date(); }
    TDateTime MaxDate() const { return FModel.MaxDate(); }
    TDateTime MinDate() const { return FModel.MinDate(); }
    void SetMaxDate(TDateTime Value) { FModel.SetMaxDate(Value); }
    void SetMinDate(TDateTime Value) { FModel.SetMinDate(Value); }
    QString DisplayFormat() const { return FModel.DisplayFormat(); }
    void SetDisplayFormat(const QString& Value);
    TDTDateFormat DateFormat() const { return FModel.DateFormat(); }
    void SetDateFormat(TDTDateFormat Value);
    TdaDTEditDataType UnboundDataType() const { return FModel.UnboundDataType(); }
    void SetUnboundDataType(TdaDTEditDataType Value);
    int Epoch() const { return FModel.Epoch(); }
    void SetEpoch(int Value) { FModel.SetEpoch(Value); }
    bool ReadOnly() const { return FDataLink.ReadOnly(); }
    void SetReadOnly(bool Value);
    bool ShowButton() const { return FShowButton; }
    virtual void SetShowButton(bool Value);
    TdaCalendarOptions* CalendarAttributes() { return &FCalendarAttributes; }
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    // A grid's cell editor has no border.
    void SetBorder(bool On) { SetBorderStyle(On ? bsSingle : bsNone); }
    bool Modified() const { return FModel.Modified(); }

    TCalcBoldDayEvent OnCalcBoldDay;
    std::function<void(QObject* Sender)> OnCloseUp;
    std::function<void(QObject* Sender)> OnDropDown;
    std::function<void(QObject* Sender)> OnChange;
    std::function<void(QObject* Sender)> OnEnter;
    std::function<void(QObject* Sender)> OnExit;
    std::function<void(QObject* Sender, int& Key, TShiftState Shift)> OnKeyDown;

    // --- Operations.
    void DropDown() override;
    void CloseUp(bool Accept) override;
    virtual bool IsDroppedDown() const;
    bool CanEdit() const override;
    bool EditCanModify() const;
    void StartEdit() override;
    int GetButtonWidth() const;
    int GetTextRight() const;
    // The drop-down button's click: closes an open calendar accepting, else focuses the
    // picker and drops it down.
    void ButtonClick();

    TDateTimeEditModel& Model() { return FModel; }
    const TDateTimeEditModel& Model() const { return FModel; }
    TdaPopupCalendar* Calendar() const { return FCalendar; }
    TDropDownWindow* DropDownWindow() const { return FDropDown; }
    QWidget* ButtonPanel() const { return FButtonPanel; }
    TdaDateComboButton* Button() const { return FButton; }
    // The text's left edge in the control (where the text is drawn).
    int TextLeft() const;
    // Paints the control into a painter (also for pictures of it).
    void PaintTo(QPainter& painter);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // --- IDateTimeEditHost.
    TPickerField FieldType() const override;
    bool Dangling() const override;
    QString FieldDisplayFormat() const override;
    bool FieldIsNull() const override;
    bool FieldRequired() const override;
    void ModifiedOn() override;
    bool DroppedDown() const override { return IsDroppedDown(); }
    void ResetFromField() override;
    IHostGrid* HostGrid() const override;
    void FireOnKeyDown(int& Key, TShiftState Shift) override;
    void Changed() override;
    void KeyWhileDroppedDown(int Key, TShiftState Shift) override;

protected:
    void KeyDown(int& Key, TShiftState Shift) override;
    void KeyPress(QChar& Key) override;
    bool WantsKey(int Key, TShiftState Shift) override;
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

    void CMEnter();
    void CMExit();
    void DataChange();
    void UpdateData();
    void PositionButton();

private:
    void WMCut();
    void WMPaste();
    void FreeCalendar();

    TDateTimeEditModel FModel;
    TFieldDataLink FDataLink;
    TdaCalendarOptions FCalendarAttributes;
    TValidatingExit FExit;
    QPointer<TDropDownWindow> FDropDown;
    QPointer<TdaPopupCalendar> FCalendar;
    QWidget* FButtonPanel = nullptr;
    TdaDateComboButton* FButton = nullptr;
    TBorderStyle FBorderStyle = bsSingle;
    bool FShowButton = true;
    bool FClosing = false;
    bool FCalendarShown = false;
    bool FDroppedByButton = false;
    bool FEntered = false;
    bool FFocused = false;
    QString FDataFieldName;
};

// The published picker.
class TdaDBDateTimePicker : public TdaDBCustomDateTimePicker {
    Q_OBJECT
public:
    using TdaDBCustomDateTimePicker::TdaDBCustomDateTimePicker;
};

// Registers "TdaDBDateTimePicker" with the control factory (done once at program start).
void RegisterDateTimePicker();
