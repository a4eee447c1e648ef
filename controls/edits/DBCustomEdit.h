#pragma once
// TdaDBCustomEdit: the masked edit bound to one field of a dataset through a field data
// link, and TdaDBEdit, the control the windows place.
//
// - The field's value shows as its edit text while the edit has the focus and as its display
//   text otherwise (right or centred as the field is aligned); the window is writable while
//   the link edits, and the first key that changes the text puts the dataset into editing.
// - The text goes into the field when the record is written (the link's UpdateData, on exit
//   and before a post), checked against the field's picture when the dataset validates with
//   masks; a date-time field reads a plain date with two-digit years from the epoch 1950.
// - Space completes date and time parts; Esc restores the field's value; inside a host grid
//   the navigation keys go back to the grid.
// - The virtual hooks (CanEditText, GetDisplayText, MapDisplayText, GetEditRect,
//   GetButtonWidth, GetTextRight, PaintText, Get/SetShowButton) are what the combos change.
#include "controls/edits/CustomMaskEdit.h"
#include "data/DataSetInterfaces.h"
#include "platform/db/DataLink.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"

#include <QPointer>
#include <memory>

class TDataSet;
class TField;
class TdaDataSource;

enum TdaEditDataType { daDefault, daEdtDate, daEdtTime, daEdtDateTime };

class TdaDBCustomEdit : public TdaCustomMaskEdit, public IDataControl {
    Q_OBJECT
public:
    explicit TdaDBCustomEdit(QWidget* parent = nullptr);
    ~TdaDBCustomEdit() override;

    // IDataControl. DataSource answers null for a plain (non-TdaDataSource) source.
    TDataSource* DataSource() const override;
    void SetDataSource(TDataSource* Value) override;
    QString DataField() const override;
    void SetDataField(const QString& Value) override;
    TField* Field() const;
    TFieldDataLink* DataLink() const { return FDataLink.get(); }

    // The link's read-only state; writing sets the link's and the window's.
    bool ReadOnly() const override;
    void SetReadOnly(bool Value) override;
    bool AutoFillDate() const { return FAutoFillDate; }
    void SetAutoFillDate(bool on) { FAutoFillDate = on; }
    TdaEditDataType UnboundDataType() const { return FUnboundDataType; }
    void SetUnboundDataType(TdaEditDataType t) { FUnboundDataType = t; }
    int EpochYear() const { return FEpochYear; }
    void SetEpochYear(int year) { FEpochYear = year; }

    // The published Picture: reloaded from the field's PictureMasks line when field-bound.
    TdaDBPicture* Picture();
    void SetPicture(const TdaDBPicture& Value);

    // After the owner has built and set the edit up (also run on first show): drops a
    // length limit the field gave, and makes an unbound edit writable unless ReadOnly.
    virtual void Loaded();
    void ResetMaxLength();
    // Restores the field's value (or the text the unbound edit had when the focus came),
    // selects it all and clears Modified.
    virtual void Reset();
    bool EditCanModify();
    bool StartEdit() override;
    void MarkModified(bool Value);
    // Writes the edit's text into the field now (what leaving the edit does).
    void CommitToField() override;

    // Field-bound: a TdaDataSource with a dataset, and a DataField.
    bool IsFieldBound() const;
    TDataSet* PictureDataSet() const override;
    QString PictureFieldName() const override;
    bool IsDateField() const;
    bool IsTimeField() const;
    bool IsDateTimeField() const;
    bool IsMemoField() const;

    // Hooks for descendants.
    virtual bool CanEditText() const { return true; }
    virtual QRect GetEditRect() const;
    virtual QString GetDisplayText() const { return Text(); }
    // Draws the text with its top-left corner at (X, Y), clipped to Rect.
    virtual void PaintText(QPainter& Canvas, const QRect& Rect, int X, int Y, const QString& Text);
    virtual bool GetShowButton() const { return false; }
    virtual void SetShowButton(bool) {}
    virtual bool MapDisplayText(const QString& Value, QString& Display) const { return false; }
    virtual int GetButtonWidth() const { return 0; }
    virtual int GetTextRight() const;

    // Whether the control paints its display text itself at the moment.
    bool PaintsItself() const;

protected:
    // Field link handlers.
    virtual void DataChange();
    virtual void EditingChange();
    virtual void UpdateData();
    void FocusChanged(bool Focused);
    // The data-change step that takes the field's alignment (a change empties the text),
    // its edit mask and, when asked, its size as the length limit.
    void ApplyFieldFormat(TField* field, bool fieldLength);

    void Change() override;
    void KeyDown(int& Key, TShiftState Shift) override;
    void KeyPress(QChar& Key) override;
    void KeyUp(int& Key, TShiftState Shift) override;
    bool WantsKey(int Key, TShiftState Shift) override;
    void WMPaste() override;
    void WMCut() override;
    void CMEnter() override;
    void CMExit() override;
    void DoEnter() override;
    bool PaintSelf(QWidget* widget, QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool HandBackToGrid(int& Key, TShiftState Shift);
    bool CaretAtEnd() const;
    bool CaretAtStart() const;
    bool DataSourceAutoEdit() const;

    std::unique_ptr<TFieldDataLink> FDataLink;
    TAlignment FFieldAlignment = taLeftJustify;
    bool FFocused = false;
    QString FUnboundText;
    bool FAutoFillDate = true;
    TdaEditDataType FUnboundDataType = daDefault;
    int FEpochYear = 1950;
    bool FLoaded = false;
    TShiftState FKeyShift = 0;   // shift state of the key being typed (KeyDown to KeyPress)
};

class TdaDBEdit : public TdaDBCustomEdit {
    Q_OBJECT
public:
    explicit TdaDBEdit(QWidget* parent = nullptr) : TdaDBCustomEdit(parent) {}
};
