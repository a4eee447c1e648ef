// The record filter of the extended datasets: the per-record callback, its options, the
// value reader and the Escape poll.
#include "data/RecordFilter.h"
#include "data/BlobBuffer.h"
#include "data/DataSetHelpers.h"
#include "data/FilterInstall.h"
#include "data/Intl.h"
#include "data/LookupFields.h"
#include "platform/Services.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>

// FHonoursOptions is fixed for the object's life; it selects between the plain handler call and
// the options path of RecordFilterCallback.
TdaRecordFilter::TdaRecordFilter(TDataSet* Self, bool HonoursOptions) : FSelf(Self), FHonoursOptions(HonoursOptions) {}

TdaRecordFilter::~TdaRecordFilter()
{
    // An hourglass left shown by an unfinished pass is turned off before the object goes.
    RestoreFilterCursor();
}

void TdaRecordFilter::SetOnFilterOptions(TdaOnFilterOptions Options)
{
    // This is worked out before FOptions is overwritten, so it is true only when ofoEnabled goes
    // from set to clear, not when it was already clear.
    const bool removingEnabled = (FOptions & ofoEnabled) && !(Options & ofoEnabled);
    FOptions = Options;
    if (Options & ofoCancelOnEscape)
        KeyboardQueue();   // Escape presses are noted from now on
    if (removingEnabled && FSelf->Active() && HasOnFilter()) {
        // From inside a pass (the Escape poll) the engine builds the view once that pass
        // has ended.
        if (!FSelf->InFilterPass())
            FSelf->UpdateCursorPos();
        FSelf->RefilterView();
    }
}

bool TdaRecordFilter::RecordFilterCallback()
{
    // FInCallback stops re-entry: a pass started from inside the handler accepts every record
    // without running the handler again.
    if (FSelf->IsDestroying() || !HasOnFilter() || FInCallback)
        return true;
    if (FHonoursOptions && !(FOptions & ofoEnabled))
        return true;
    bool accept = true;
    {
        // The guard clears FInCallback even when RunOnFilter throws, so one failing handler call
        // does not leave the handler switched off for good.
        struct TGuard {
            bool& Flag;
            ~TGuard() { Flag = false; }
        } guard{FInCallback};
        FInCallback = true;
        RunOnFilter(accept);
    }
    if (!FHonoursOptions)
        return accept;
    // The hourglass is turned on at the first rejected record only; FHourGlassShown keeps it from
    // being set again until RestoreFilterCursor clears the flag.
    if ((FOptions & ofoShowHourGlass) && !FHourGlassShown && !accept) {
        Services().SetWaitCursor(true);
        FHourGlassShown = true;
    }
    if (!(FOptions & ofoCancelOnEscape))
        return accept;
    // The counter wraps from 31999 to 0, and 0 is itself a multiple of 100. The poll therefore
    // runs at 100, 200, ..., 31900 and at the wrap, always 100 calls apart.
    if (++FEscapePollCounter > 31999)
        FEscapePollCounter = 0;
    if (FEscapePollCounter % 100 == 0 && CheckEscapeCancelsFilter(FSelf)) {
        // Once the bit is cleared here, the test at the top accepts the rest of the pass without
        // running the handler. For the same reason OnFilterEscape fires only once per cancel.
        FOptions &= ~ofoEnabled;
        if (OnFilterEscape)
            OnFilterEscape(FSelf);
    }
    return accept;
}

void TdaRecordFilter::RestoreFilterCursor()
{
    // Whatever the options say by now, a cursor that was changed is put back.
    if (FHourGlassShown) {
        FHourGlassShown = false;
        Services().SetWaitCursor(false);
    }
}

bool TdaRecordFilter::InstallOnFilter(bool WithCallback)
{
    bool ok;
    if (WithCallback)
        ok = InstallRecordFilter([this](TDataSet*) { return RecordFilterCallback(); }, FSelf, FRecordFilterHandle);
    else
        ok = InstallRecordFilter(TDataSet::TRecordFilterCallback(), FSelf, FRecordFilterHandle);
    // Both installing and removing end any hourglass a former pass left on.
    RestoreFilterCursor();
    return ok;
}

void TdaRecordFilter::InstallOnFilterAfterOpen()
{
    if (HasOnFilter())
        InstallOnFilter(true);
}

void TdaRecordFilter::OnFilterChanged(const QString& Refused)
{
    if (!HasOnFilter()) {
        InstallOnFilter(false);
        return;
    }
    // On a closed dataset nothing is installed now; InstallOnFilterAfterOpen installs the filter
    // when the dataset opens.
    if (!FSelf->Active())
        return;
    InstallOnFilter(true);
    // A handle that is still 0 after installing means the engine refused the filter.
    if (FRecordFilterHandle == 0)
        Services().MessageDlg(Refused, TMsgDlgType::mtWarning, mbOK);
}

void TdaRecordFilter::DropOnFilter()
{
    DropFilterHandle(FSelf, FRecordFilterHandle);
    RestoreFilterCursor();
}

const TParam& TdaRecordFilter::GetFilterFieldValue(const QString& FieldName)
{
    TField* field = FSelf->FindField(FieldName);
    if (!field)
        throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(FieldName));
    // The buffer is made once, at GetFilterMemoSize bytes, and reused. Only its first four bytes
    // are cleared on each call.
    if (FValueBuffer.isEmpty())
        FValueBuffer = QByteArray(GetFilterMemoSize(), '\0');
    std::fill_n(FValueBuffer.data(), std::min<qsizetype>(4, FValueBuffer.size()), '\0');
    const TFieldType type = field->DataType();
    // Memo classes are caught by their class as well, not only by the two blob types.
    if (type == ftMemo || type == ftBlob || dynamic_cast<TMemoField*>(field)) {
        const QByteArray bytes = ReadBlobIntoBuffer(FSelf, int(FValueBuffer.size()), field);
        FValueParam.SetAsString(QString::fromUtf8(bytes));
        return FValueParam;
    }
    if (IsCalcOrLookupField(field)) {
        // Key fields are read through this same method, which overwrites FValueParam. The
        // parameter is filled with the result only after the lookup has finished its nested reads.
        TField* result = FindLookupResultField(FSelf, field, [this](const QString& Name) {
            return GetFilterFieldValue(Name).Value();
        });
        if (result) {
            SetParamFromField(result, FValueParam);
        } else {
            // Nothing found: a blank of the asked field's type, never the last call's value.
            FValueParam.Clear();
            FValueParam.SetDataType(type);
        }
        return FValueParam;
    }
    // AutoInc values are reported as integers, also when blank.
    const TFieldType reported = type == ftAutoInc ? ftInteger : type;
    if (field->IsNull()) {
        FValueParam.Clear();
        FValueParam.SetDataType(reported);
        return FValueParam;
    }
    SetParamFromField(field, FValueParam);
    // The type is set after the copy so that it wins over whatever SetParamFromField set.
    FValueParam.SetDataType(reported);
    return FValueParam;
}

// ---- options by dataset ------------------------------------------------------------------

TdaOnFilterOptions GetOnFilterOptions(QObject* DataSet)
{
    auto* host = dynamic_cast<IFilterOptionsHost*>(DataSet);
    return host ? host->OnFilterOptions() : 0;
}

void SetOnFilterEnabled(QObject* DataSet, bool Enabled)
{
    auto* host = dynamic_cast<IFilterOptionsHost*>(DataSet);
    if (!host)
        return;
    const TdaOnFilterOptions o = host->OnFilterOptions();
    // Other option bits are kept. The change goes through SetOnFilterOptions, so clearing the bit
    // on an open, filtered dataset rebuilds the view.
    host->SetOnFilterOptions(Enabled ? TdaOnFilterOptions(o | ofoEnabled) : TdaOnFilterOptions(o & ~ofoEnabled));
}

// ---- the Escape poll ----------------------------------------------------------------------

namespace {
// Notes Escape presses on their way to the windows; they still arrive there.
class TEscapeKeyRecorder : public QObject, public IKeyboardQueue {
public:
    TEscapeKeyRecorder()
    {
        // Without an application object no filter is installed, so no Escape press is ever
        // recorded.
        if (QCoreApplication::instance())
            QCoreApplication::instance()->installEventFilter(this);
    }
    bool TakeEscapePress() override
    {
        if (FPending == 0)
            return false;
        --FPending;
        return true;
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Auto-repeats are ignored, and FPending is set rather than counted, so holding or
        // hammering Escape yields one request.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape
            && !static_cast<QKeyEvent*>(event)->isAutoRepeat())
            FPending = 1;   // one request, however often it was pressed
        // The base answer is false, so the key still reaches its window.
        return QObject::eventFilter(watched, event);
    }
private:
    int FPending = 0;
};

IKeyboardQueue* GKeyboardQueue = nullptr;
}

IKeyboardQueue& KeyboardQueue()
{
    // A queue installed by TKeyboardQueueScope takes precedence over the recorder.
    if (GKeyboardQueue)
        return *GKeyboardQueue;
    // The recorder is made on the first call without an override and is never deleted.
    static TEscapeKeyRecorder* recorder = new TEscapeKeyRecorder;   // lives as long as the program
    return *recorder;
}

// Scopes nest: each one puts back the queue that was in force when it was made.
TKeyboardQueueScope::TKeyboardQueueScope(IKeyboardQueue* Queue) : FPrevious(GKeyboardQueue) { GKeyboardQueue = Queue; }
TKeyboardQueueScope::~TKeyboardQueueScope() { GKeyboardQueue = FPrevious; }

bool CheckEscapeCancelsFilter(QObject* DataSet)
{
    // Each check consumes at most one recorded press.
    if (!KeyboardQueue().TakeEscapePress())
        return false;
    SetOnFilterEnabled(DataSet, false);
    return true;
}
