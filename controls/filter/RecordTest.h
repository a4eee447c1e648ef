#pragma once
// The per-record test of a local filter: every criterion in order must pass (a
// non-matching value criterion inverts its own result). A value criterion passes by its
// alternatives (OrChar: any one; AndChar or none: all): the NullChar word passes an empty
// field; start, anywhere and end matches test the field's text; an exact match compares
// numbers as numbers, dates and times as dates (an empty side against a non-empty one
// fails), Booleans as truth values and text as text (a memo: same length and contained).
// A range compares text by character codes (upper-cased bounds and field when the
// criterion ignores case, the end padded to the field size), numbers and dates by value,
// both bounds inclusive; an empty field is in no range, and other types always pass.
// Without CaseSensitive the field's text and the criterion's are upper-cased.
//
// The criteria are read once, when the test is made; Accept runs for every record.
#include "controls/filter/FieldOperators.h"
#include "controls/filter/FilterTypes.h"

#include <QList>
#include <QString>
#include <functional>
#include <vector>

// A field's value in the record under test, as text: dates, times and date-times in the
// program's date and time forms (or ISO), numbers in plain decimal.
// A reader may give numbers (integers, floats, Booleans as 1/0) as Number instead of text;
// Text is then only needed where NeedsText says so.
struct TFilterFieldValue {
    bool Null = true;
    QString Text;
    bool HasNumber = false;
    double Number = 0;
};

struct TRecordTestField {
    TFieldType Type = ftString;
    int Size = 0;
};

class TdaRecordTest {
public:
    // Fields[i] describes the field of Criteria[i].
    TdaRecordTest(const QList<TdaFieldInfo>& Criteria, const QList<TRecordTestField>& Fields,
                  const TdaFieldOperators& Operators, quint16 UpperRangePadChar);
    // Value(i) reads the field of criterion i in the record under test.
    bool Accept(const std::function<TFilterFieldValue(int)>& Value) const;
    int Count() const { return int(FCriteria.size()); }
    // Whether criterion i reads its field's text (a number alone will not do).
    bool NeedsText(int i) const;

private:
    struct TAlternative {
        bool IsNull = false;
        QString Text;
        bool HasNumber = false;
        double Number = 0;
    };
    struct TBound {
        bool Given = false;
        QString Text;
        bool HasNumber = false;
        double Number = 0;
    };
    struct TCompiled {
        TFieldType Type = ftString;
        TdaFilterMatchType Match = fdMatchStart;
        bool Folds = false;
        bool NonMatching = false;
        bool AnyPasses = false;   // OrChar alternatives
        std::vector<TAlternative> Alternatives;
        TBound Lo, Hi;
    };
    bool Passes(const TCompiled& c, const TFilterFieldValue& v) const;
    bool ValuePasses(const TCompiled& c, const TAlternative& a, const TFilterFieldValue& v, bool empty) const;
    bool RangePasses(const TCompiled& c, const TFilterFieldValue& v) const;
    std::vector<TCompiled> FCriteria;
};

// The hidden form that carries the record test of a local filter: here, the test itself.
using TdaDummyForm = TdaRecordTest;

// The number or day serial a text names for a field type (integers and floats as
// numbers, date types as day serials, Booleans 1/0); False when it names none.
bool FilterNumberOf(TFieldType Type, const QString& Text, double& Number);
