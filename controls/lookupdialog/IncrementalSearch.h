#pragma once
// TdaIncrementalSearch: an edit that, a moment after the user stops typing, moves its data
// source's dataset to the first record whose search field begins with the typed text.
//
// - The search runs when the timer fires (TimerExpired, public so that the dialog can finish
//   a pending search before it closes, and tests need not wait): 333 ms after the last key,
//   166 ms on the engine's datasets (all of ours are local).
// - The search (DoSearch): an indexed table seeks on its index (IncrementalSeek); a table
//   without index fields, and a live query with a master source, are scanned
//   (FindFieldValue); other datasets use Locate with a partial key, case-insensitive unless
//   the field maps to a case-sensitive order, falling back to the scan when Locate fails.
//   Text that cannot be a value of the search field finds nothing and raises nothing.
// - ShowMatchText: a match replaces the text by the whole value, the untyped rest selected;
//   Backspace and Delete then start no search.
// - A picture mask (PictureMask, or the search field's mask with PictureMaskFromField)
//   checks each typed key.
#include "platform/db/DataLink.h"
#include "platform/db/DataSource.h"
#include "platform/widgets/KeyDispatch.h"

#include "platform/Timers.h"

#include <QLineEdit>
#include <functional>
#include <memory>

class TDataSet;
class TDataSource;
class TField;

// The case typed characters take.
enum class TdaCharCase { ecNormal, ecUpperCase, ecLowerCase };

class TdaIncrementalSearch : public TKeyDispatch<QLineEdit>, public TKeyHandler {
    Q_OBJECT
public:
    explicit TdaIncrementalSearch(QWidget* parent = nullptr);
    ~TdaIncrementalSearch() override;

    TDataSource* DataSource() const { return FDataLink.DataSource(); }
    void SetDataSource(TDataSource* Source) { FDataLink.SetDataSource(Source); }

    QString SearchField;
    bool ShowMatchText = false;
    QString PictureMask;
    bool PictureMaskAutoFill = true;
    bool PictureMaskFromField = false;
    TdaCharCase CharCase = TdaCharCase::ecNormal;
    // OnAfterSearch(Sender, MatchFound).
    std::function<void(TdaIncrementalSearch* Sender, bool MatchFound)> OnAfterSearch;

    int SearchInterval() const { return FSearchInterval; }
    ITimer& SearchTimer() { return *FTimer; }
    QString LastSearchedText() const { return FLastSearched; }

    // Runs a pending search now (the timer's tick).
    void TimerExpired();
    // The search for the text as it stands; answers whether a record matched.
    bool DoSearch();
    // The field a search would use ('' without an active dataset).
    QString GetSearchFieldName();
    // Empties the text and forgets the last search.
    void Clear();

    // Key handling (the dispatch calls these before the edit sees the key).
    void KeyPress(QChar& Key) override;
    void KeyUp(int& Key, TShiftState Shift) override;

private:
    TDataSet* ActiveDataSet() const;
    bool SearchOn(TDataSet* DataSet, TField*& MatchField);

    TDataLink FDataLink;
    int FSearchInterval = 333;
    std::unique_ptr<ITimer> FTimer;
    QString FLastSearched;
};
