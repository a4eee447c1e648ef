#pragma once
// The data grid's vertical scroll bar as plain arithmetic. The bar does not stand for rows:
// over a dataset that can number its records it runs 0..200 (0 at the beginning of the
// data, 200 at the end, the record number in between); over any other dataset it runs 0..4
// and only tells top, middle or bottom. Moving the thumb moves the records only when it is
// let go.

// The range the bar runs over.
constexpr int kSequencedScrollMax = 200;
constexpr int kUnsequencedScrollMax = 4;

struct TGridScrollState {
    bool Sequenced = true;   // the dataset numbers its records
    bool Bof = false;        // at the beginning of the data
    bool Eof = false;        // at the end of the data
    int RecNo = 0;           // 1-based record number (sequenced datasets)
    int RecordCount = 0;     // records (sequenced datasets); negative when unknown
};

int GridScrollMax(bool sequenced);
// The bar's position for the dataset's place.
int GridScrollPosition(const TGridScrollState& s);

// What letting the thumb go at a position does.
enum class TGridThumbMove {
    None,       // stays
    First,
    Last,
    PageUp,     // by the visible row count
    PageDown,
    ToRecNo,    // RecNo := the answer's RecNo (sequenced datasets)
};

struct TGridThumbAction {
    TGridThumbMove Move = TGridThumbMove::None;
    int RecNo = 0;
};

// Sequenced: 0 first, 200 last, otherwise RecNo = RecordCount * position div 200 + 1.
// Others: 0 first, 1 one page up, 3 one page down, 4 last, 2 nothing.
TGridThumbAction GridThumbAction(bool sequenced, int position, int recordCount);

// Esc in the grid: what becomes of the pending change.
enum class TGridResetAction {
    RepaintRecord,      // the cell's typed text is dropped; the row shows the record again
    AskThenCancel,      // the record was changed: ask "Discard changes…"; Yes cancels it
    Cancel,             // cancel without asking (an unmodified edit, or browsing)
};

// cellModified: the in-place editor changed the cell since the last write-back;
// editing: the dataset is in edit or insert state; recordModified: the dataset says the
// record was changed.
TGridResetAction GridResetDecision(bool cellModified, bool editing, bool recordModified);
