#pragma once
// The record filter the four extended datasets share: an OnFilter handler run for every
// record while the view is built, with OnFilterOptions (enabled, hourglass, cancel on
// Escape), OnFilterEscape, and the value reader GetFilterFieldValue for the record under
// test. Installing it, the compiled daFilter of TdaTable and the engine filters they ride
// on are in FilterInstall.h.
//
// Inside the handler the dataset's fields read the record under test; reading or moving
// through other records does not disturb the pass that called it (the engine puts the
// cursor back), and a nested pass is not run: the handler is not re-entered. Escape, when
// ofoCancelOnEscape is set, is looked for on every hundredth record; it only records the
// request (ofoEnabled cleared, OnFilterEscape fired once), and the view is built again,
// unfiltered, once the running pass has ended. Other keys stay where they are.
#include "platform/db/DataSet.h"
#include "platform/db/Params.h"

#include <QByteArray>

enum TdaOnFilterOption : quint8 { ofoEnabled = 1, ofoShowHourGlass = 2, ofoCancelOnEscape = 4 };
using TdaOnFilterOptions = quint8;
constexpr TdaOnFilterOptions DefaultOnFilterOptions = ofoEnabled | ofoShowHourGlass;

// The OnFilterOptions of a dataset, reached without knowing its class.
class IFilterOptionsHost {
public:
    virtual ~IFilterOptionsHost() = default;
    virtual TdaOnFilterOptions OnFilterOptions() const = 0;
    virtual void SetOnFilterOptions(TdaOnFilterOptions Options) = 0;
};

class TdaRecordFilter : public IFilterOptionsHost {
public:
    TDataSet::TDataSetNotifyEvent OnFilterEscape;

    TdaOnFilterOptions OnFilterOptions() const override { return FOptions; }
    // Removing ofoEnabled from an open dataset with an OnFilter handler shows the hidden
    // records again at once; adding it filters at the next refresh.
    void SetOnFilterOptions(TdaOnFilterOptions Options) override;

    // The named field's value in the record under filter test (the current record outside a
    // filter pass), in a parameter the next call overwrites. Memos and blobs give at most
    // FilterMemoSize - 1 bytes as text; calculated and lookup fields give the lookup table's
    // value, or a blank of the field's type when none is found; a blank value gives a blank.
    // EDatabaseError "Field 'X' not found".
    const TParam& GetFilterFieldValue(const QString& FieldName);

    // Puts the cursor back after a pass that showed the hourglass.
    void RestoreFilterCursor();
    bool HourGlassShown() const { return FHourGlassShown; }

    // The engine's call for each record: whether it shows.
    bool RecordFilterCallback();
    int RecordFilterHandle() const { return FRecordFilterHandle; }

protected:
    // HonoursOptions False: the handler always runs, without the enabled test, the hourglass
    // or the Escape poll (the stored procedure's filter).
    explicit TdaRecordFilter(TDataSet* Self, bool HonoursOptions = true);
    ~TdaRecordFilter() override;

    virtual bool HasOnFilter() const = 0;
    virtual void RunOnFilter(bool& Accept) = 0;

    // Installs RecordFilterCallback (or, WithCallback False, removes the record filter).
    bool InstallOnFilter(bool WithCallback);
    // The datasets' after-open step: the record filter when a handler is assigned.
    void InstallOnFilterAfterOpen();
    // The datasets' OnFilter setters (not TdaTable's): a cleared handler removes the filter,
    // an assigned one on an open dataset installs it; Refused is shown when the engine
    // refuses it.
    void OnFilterChanged(const QString& Refused);
    // Cursor close: the engine filters go with the cursor.
    void DropOnFilter();

    TDataSet* FSelf;
    int FRecordFilterHandle = 0;

private:
    bool FHonoursOptions;
    TdaOnFilterOptions FOptions = DefaultOnFilterOptions;
    bool FInCallback = false;
    bool FHourGlassShown = false;
    int FEscapePollCounter = 0;
    QByteArray FValueBuffer;
    TParam FValueParam;
};

// The dataset's OnFilterOptions as a byte; 0 for a dataset without them.
TdaOnFilterOptions GetOnFilterOptions(QObject* DataSet);
// Sets or clears ofoEnabled only; nothing for a dataset without OnFilterOptions.
void SetOnFilterEnabled(QObject* DataSet, bool Enabled);

// Keyboard input waiting for the program, as far as the Escape poll needs it.
class IKeyboardQueue {
public:
    virtual ~IKeyboardQueue() = default;
    // Takes one Escape press recorded since the last call, leaving every other key.
    virtual bool TakeEscapePress() = 0;
};
// The queue in force: by default an application event filter that notes Escape presses
// (without taking them from the window they go to).
IKeyboardQueue& KeyboardQueue();
// Installs `queue` for the lifetime of the guard (tests).
class TKeyboardQueueScope {
public:
    explicit TKeyboardQueueScope(IKeyboardQueue* Queue);
    ~TKeyboardQueueScope();
    TKeyboardQueueScope(const TKeyboardQueueScope&) = delete;
    TKeyboardQueueScope& operator=(const TKeyboardQueueScope&) = delete;
private:
    IKeyboardQueue* FPrevious;
};
// When an Escape press is waiting, takes it, clears the dataset's ofoEnabled and answers
// True; no other input is taken.
bool CheckEscapeCancelsFilter(QObject* DataSet);
