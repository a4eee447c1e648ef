/*
 * A line edit that searches a data set as the user types. A key release decides whether a search
 * is due and starts a timer; when the timer fires, DoSearch runs on the typed text. SearchOn picks
 * the route by data set kind: an indexed table seeks on an index field, a table without an index
 * scans its records, a query locates through an index-mapped field or scans, and any other data
 * set uses Locate. Key presses may pass through a picture mask first. With ShowMatchText, a match
 * replaces the text and selects the part not typed.
 */
#include "controls/lookupdialog/IncrementalSearch.h"
#include "controls/lookupdialog/SearchStart.h"
#include "data/DaQuery.h"
#include "data/DaTable.h"
#include "data/DataSetHelpers.h"
#include "data/FieldSettingsLists.h"
#include "data/IncrementalSeek.h"
#include "data/Intl.h"
#include "data/LocateFieldValue.h"
#include "data/PictureKeyPress.h"
#include "platform/Services.h"
#include "platform/db/DataSource.h"
#include "platform/db/Table.h"

namespace {

// Null when the data set has no fields.
TField* FirstField(TDataSet* ds) { return ds->FieldCount() > 0 ? ds->Fields(0) : nullptr; }

// The named field, else the dataset's first.
TField* NamedOrFirst(TDataSet* ds, const QString& name)
{
    // An empty name skips the lookup, and a name that is not found also falls back to the first
    // field.
    if (!name.isEmpty())
        if (TField* f = ds->FindField(name))
            return f;
    return FirstField(ds);
}

bool Scan(TDataSet* ds, const QString& text, TField* field)
{
    // Matches the start of the field's value; a null field gives false without touching the data
    // set.
    return field && FindFieldValue(ds, text, field->FieldName(), mtPartialMatchStart, false);
}

void ReadIndexDefsWhenEmpty(TTable* t)
{
    // Index definitions are read only when none are held, and never for a table that runs on a
    // query.
    if (t->IndexDefs().empty() && !IsTableWithQuery(t))
        t->UpdateIndexDefs();
}

}  // namespace

TdaIncrementalSearch::TdaIncrementalSearch(QWidget* parent) : TKeyDispatch<QLineEdit>(parent)
{
    SetKeyHandler(this);
    setToolTip(QStringLiteral("Enter characters for incremental search"));
    FTimer = MakeTimer();
    FTimer->SetInterval(FSearchInterval);
    FTimer->OnTimer = [this] {
        try {
            TimerExpired();
        } catch (const std::exception& e) {
            // The timer is stopped before the error box, so a search that keeps failing does not
            // raise the box again on each tick.
            FTimer->SetEnabled(false);
            Services().ErrorBox(QString::fromUtf8(e.what()));
        }
    };
}

TdaIncrementalSearch::~TdaIncrementalSearch() { FDataLink.SetDataSource(nullptr); }

TDataSet* TdaIncrementalSearch::ActiveDataSet() const
{
    TDataSet* ds = FDataLink.DataSet();
    return ds && ds->Active() ? ds : nullptr;
}

void TdaIncrementalSearch::Clear()
{
    QLineEdit::clear();
    FLastSearched.clear();
}

void TdaIncrementalSearch::TimerExpired()
{
    // A tick that arrives after the timer was disabled does nothing.
    if (!FTimer->Enabled())
        return;
    FTimer->SetEnabled(false);
    const QString typed = text();
    // Text unchanged since the last search is not searched again. FLastSearched is set before the
    // search, so the same text is not retried even if the search finds nothing.
    if (typed == FLastSearched)
        return;
    FLastSearched = typed;
    DoSearch();
}

void TdaIncrementalSearch::KeyUp(int& Key, TShiftState)
{
    switch (DecideSearchStart(text(), FLastSearched, Key, ShowMatchText)) {
    case TSearchStart::None:
        return;
    case TSearchStart::DeletedOnly:
        // On a narrow-search table, clearing the text entirely resets its range.
        if (auto* t = qobject_cast<TdaTable*>(FDataLink.DataSet()))
            if (t->NarrowSearch() && text().isEmpty() && t->Active())
                t->ResetRange();
        return;
    case TSearchStart::Start:
        break;
    }
    // The timer is stopped before the checks, so a missing source or data set leaves no search
    // pending.
    FTimer->SetEnabled(false);
    if (!DataSource()) {
        Services().MessageDlg(QStringLiteral("DataSource not defined - object ") + objectName(), TMsgDlgType::mtWarning,
                              mbOK);
        return;
    }
    TDataSet* ds = DataSource()->DataSet();
    if (!ds) {
        Services().MessageDlg(QStringLiteral("Dataset not defined for DataSource"), TMsgDlgType::mtWarning, mbOK);
        return;
    }
    FTimer->SetInterval(SearchTimerInterval(FSearchInterval, ds->Active()));
    FTimer->SetEnabled(true);
}

void TdaIncrementalSearch::KeyPress(QChar& Key)
{
    // Only printable characters are case-converted; control characters such as backspace pass
    // unchanged.
    if (Key.unicode() >= 0x20) {
        if (CharCase == TdaCharCase::ecUpperCase)
            Key = Key.toUpper();
        else if (CharCase == TdaCharCase::ecLowerCase)
            Key = Key.toLower();
    }
    QString mask = PictureMask;
    bool autoFill = PictureMaskAutoFill;
    // The field's mask is used only when no mask is set here. Without an active data set or a
    // search field name, the key passes unmasked.
    if (mask.isEmpty() && PictureMaskFromField) {
        TDataSet* ds = ActiveDataSet();
        const QString field = GetSearchFieldName();
        if (!ds || field.isEmpty())
            return;
        bool useInGrid = true;
        GetFieldPictureMask(ds, field, false, mask, autoFill, useInGrid);
    }
    if (mask.isEmpty())
        return;
    TPictureEditState state;
    state.Text = text();
    state.SelStart = hasSelectedText() ? selectionStart() : cursorPosition();
    state.SelLength = selectedText().size();
    const TPictureKeyResult r = ApplyPictureToKeyPress(state, mask, autoFill, Key);
    if (!r.Handled)
        return;
    // The key is zeroed so the edit does not insert it again; the text and selection come from the
    // picture result instead.
    Key = QChar(0);
    if (r.Beep) {
        Services().Beep();
        return;
    }
    setText(r.State.Text);
    if (r.State.SelLength > 0)
        setSelection(r.State.SelStart, r.State.SelLength);
    else
        setCursorPosition(r.State.SelStart);
}

QString TdaIncrementalSearch::GetSearchFieldName()
{
    TDataSet* ds = ActiveDataSet();
    if (!ds)
        return QString();
    // For a table, its first index field takes precedence over SearchField.
    if (auto* t = qobject_cast<TTable*>(ds)) {
        ReadIndexDefsWhenEmpty(t);
        if (t->IndexFieldCount() > 0)
            return t->IndexFields(0)->FieldName();
    }
    if (!SearchField.isEmpty())
        return SearchField;
    TField* f = FirstField(ds);
    return f ? f->FieldName() : QString();
}

bool TdaIncrementalSearch::SearchOn(TDataSet* ds, TField*& matchField)
{
    const QString typed = text();
    if (auto* t = qobject_cast<TTable*>(ds)) {
        ReadIndexDefsWhenEmpty(t);
        if (t->IndexFieldCount() == 0) {
            // No index: the records are read one by one.
            matchField = NamedOrFirst(ds, SearchField);
            return Scan(ds, typed, matchField);
        }
        // keyPos stays 0 when SearchField names no index field. Example: index (Name, City) with
        // SearchField "city" gives keyPos 1, so the seek and matchField both use City.
        int keyPos = 0;
        for (int i = 0; i < t->IndexFieldCount(); ++i)
            if (t->IndexFields(i)->FieldName().compare(SearchField, Qt::CaseInsensitive) == 0)
                keyPos = i;
        matchField = SearchField.isEmpty() ? t->IndexFields(0) : t->IndexFields(keyPos);
        return IncrementalSeek(ds, typed, keyPos);
    }

    TField* field = NamedOrFirst(ds, SearchField);
    matchField = field;
    // Text that is not valid for the field's type is not searched.
    if (!field || !IsValidNonEmptyTextForField(field, typed))
        return false;
    const QString name = field->FieldName();
    if (!GlobalIntl()->UseLocateMethodForSearch)
        return Scan(ds, typed, field);
    if (auto* q = qobject_cast<TdaQuery*>(ds)) {
        // A live, modifiable query with a data source is scanned. Otherwise a case-insensitive
        // index is tried first, then a case-sensitive one, and any error falls back to a scan.
        if (q->RequestLive() && q->CanModify() && GetDataSetDataSource(q))
            return Scan(ds, typed, field);
        TWaitCursor wait;
        try {
            if (FieldsMapToIndex(ds, name, false))
                return ds->Locate(name, typed, loPartialKey | loCaseInsensitive);
            if (FieldsMapToIndex(ds, name, true))
                return ds->Locate(name, typed, loPartialKey);
            return Scan(ds, typed, field);
        } catch (const std::exception&) {
            return Scan(ds, typed, field);
        }
    }
    TWaitCursor wait;
    return ds->Locate(name, typed, loPartialKey | loCaseInsensitive);
}

bool TdaIncrementalSearch::DoSearch()
{
    TDataSet* ds = ActiveDataSet();
    if (!ds)
        return false;
    const QString typed = text();
    TField* matchField = nullptr;
    const bool found = SearchOn(ds, matchField);
    if (OnAfterSearch)
        OnAfterSearch(this, found);
    if (found && ShowMatchText && matchField) {
        const QString value = matchField->AsString();
        // Example: "smi" finds "Smith". The text becomes "Smith", the cursor goes to 5, and the
        // last 2 characters, "th", are selected so further typing overwrites them.
        const int typedLength = std::min<int>(typed.size(), value.size());
        setText(value);
        setCursorPosition(value.size());
        cursorBackward(true, value.size() - typedLength);
    }
    return found;
}
