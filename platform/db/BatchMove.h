#pragma once
// TBatchMove: copies the rows of a source dataset into a destination table, in one
// transaction. batCopy replaces the destination with a table of the source's structure;
// batAppend adds rows; batUpdate replaces rows whose primary key matches; batAppendUpdate
// does both; batDelete removes matching rows. Key violations are counted (or, with
// AbortOnKeyViol, stop the move and undo it).
#include "platform/Component.h"
#include "platform/StringList.h"

class TDataSet;
class TTable;

enum TBatchMode { batAppend, batUpdate, batAppendUpdate, batDelete, batCopy };

class TBatchMove : public TComponent {
    Q_OBJECT
public:
    explicit TBatchMove(QObject* owner = nullptr);

    TDataSet* Source() const { return FSource; }
    void SetSource(TDataSet* source) { FSource = source; }
    TTable* Destination() const { return FDestination; }
    void SetDestination(TTable* destination) { FDestination = destination; }
    TBatchMode Mode() const { return FMode; }
    void SetMode(TBatchMode mode) { FMode = mode; }
    // "Dest=Source" lines, or a field name on its own for the same name on both sides.
    // Empty: fields match by position.
    TStringList& Mappings() { return FMappings; }
    bool AbortOnKeyViol() const { return FAbortOnKeyViol; }
    void SetAbortOnKeyViol(bool on) { FAbortOnKeyViol = on; }
    // Rows to move at most (-1: all).
    int RecordCount() const { return FRecordCount; }
    void SetRecordCount(int n) { FRecordCount = n; }

    void Execute();
    int MovedCount() const { return FMovedCount; }
    int KeyViolCount() const { return FKeyViolCount; }

private:
    QPointer<TDataSet> FSource;
    QPointer<TTable> FDestination;
    TBatchMode FMode = batAppend;
    TStringList FMappings;
    bool FAbortOnKeyViol = true;
    int FRecordCount = -1;
    int FMovedCount = 0;
    int FKeyViolCount = 0;
};
