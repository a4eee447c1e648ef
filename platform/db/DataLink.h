#pragma once
// TDataLink: a control's connection to a data source, with its record window.
//
// The window is BufferCount rows of the dataset's view starting at FirstRecord (absolute
// view position). When the cursor moves to row c: c < first makes first = c; c >= first +
// BufferCount makes first = c - BufferCount + 1; the link then hears
// DataSetScrolled(newFirst - oldFirst), also with 0 when only the current row moved.
// Refresh, post, insert, delete and requery arrive as DataSetChanged, and the current row
// keeps its place in the window where it can. SetActiveRecord(i) makes window row i the
// row that fields read, for a moment: callers put it back.
#include "platform/db/DbTypes.h"

#include <QObject>
#include <QPointer>
#include <functional>

class TDataSet;
class TDataSource;
class TField;

class TDataLink {
public:
    TDataLink();
    virtual ~TDataLink();
    TDataLink(const TDataLink&) = delete;
    TDataLink& operator=(const TDataLink&) = delete;

    TDataSource* DataSource() const { return FDataSource; }
    void SetDataSource(TDataSource* source);
    TDataSet* DataSet() const;
    bool Active() const { return FActive; }
    bool Editing() const { return FEditing; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool on);

    // ---- record window ----
    int BufferCount() const { return FBufferCount; }
    void SetBufferCount(int count);
    int FirstRecord() const { return FFirst; }
    int RecordCount() const;          // rows in the window, fewer near the end
    int ActiveRecord() const;         // window row of the active record
    void SetActiveRecord(int index);
    int MoveBy(int distance);

    // Puts the dataset in edit state (AutoEdit and CanModify rules); answers Editing().
    bool Edit();
    // Writes the control's pending input into its fields (UpdateData) once.
    void UpdateRecord();

    // For the data source.
    void DataEvent(TDataEvent event, qintptr info);
    void UpdateState();

protected:
    // Notifications; the defaults follow the usual chain: DataSetScrolled -> DataSetChanged
    // -> RecordChanged(nullptr).
    virtual void ActiveChanged() {}
    virtual void DataSetChanged() { RecordChanged(nullptr); }
    virtual void DataSetScrolled(int distance) { DataSetChanged(); }
    virtual void LayoutChanged() { DataSetChanged(); }
    virtual void EditingChanged() {}
    virtual void RecordChanged(TField* field) {}
    virtual void UpdateData() {}
    virtual void CheckBrowseMode() {}
    virtual void FocusControl(TField* field) {}

private:
    void ResetWindow();
    void WindowAfterScroll();
    void WindowAfterChange();

    QPointer<TDataSource> FDataSource;
    bool FActive = false;
    bool FEditing = false;
    bool FReadOnly = false;
    bool FUpdating = false;
    int FBufferCount = 1;
    int FFirst = 0;
    int FLastCursor = -1;
};

// A link to one field, for edit-type controls.
class TFieldDataLink : public TDataLink {
public:
    QString FieldName() const { return FFieldName; }
    void SetFieldName(const QString& name);
    TField* Field() const { return FField; }
    QObject* Control() const { return FControl; }
    void SetControl(QObject* control) { FControl = control; }
    bool CanModify() const;
    // Editing state of the field: the dataset edits and the field can be modified.
    bool Editing() const { return FFieldEditing; }
    bool Modified() const { return FModified; }
    // The control's text changed: remember to write it on UpdateData.
    void SetModified() { FModified = true; }
    // Forgets pending input and shows the field's value again.
    void Reset();
    bool Edit();

    std::function<void(TFieldDataLink* sender)> OnDataChange;
    std::function<void(TFieldDataLink* sender)> OnEditingChange;
    std::function<void(TFieldDataLink* sender)> OnUpdateData;
    std::function<void(TFieldDataLink* sender)> OnActiveChange;

protected:
    void ActiveChanged() override;
    void LayoutChanged() override;
    void EditingChanged() override;
    void RecordChanged(TField* field) override;
    void UpdateData() override;
    void FocusControl(TField* field) override;

private:
    void UpdateField();

    QString FFieldName;
    TField* FField = nullptr;
    QPointer<QObject> FControl;
    bool FModified = false;
    bool FFieldEditing = false;
};
