#pragma once
// Filter-expression blocks: a condition written as a small tree in one byte block, which the
// engine checks, resolves against a dataset's fields and runs for every record while the
// view is built (installed on the cursor like any record filter).
//
// Block layout (integers little-endian):
//   header  0 version (16-bit, 1), 2 total size, 4 node count, 6 node start (10),
//           8 literal start (10 + 14 x nodes)
//   nodes   14-byte slots, the root in slot 0; node offsets count from the node start
//   literal field names and constants; literal offsets count from the literal start
// Node slots: 0..3 class, 4..7 operator, then three 16-bit words:
//   operator (class 2):        code, left node offset, right node offset, 0
//   field reference (class 4): 13, field number, literal offset of the zero-ended name, 0
//   constant (class 5):        14, constant type, size in bytes, literal offset of the value
//
// Rules of evaluation (see the README): a field is found by the name in the literal area
// (the field number only counts field nodes). A comparison with a blank value is false,
// except "<>", which is true. Texts compare exactly, with case. Numbers, dates and times
// compare by value; a number and a text are unequal and neither orders before the other.
// Arithmetic works on numbers; a blank or a text operand, or a division by zero, gives a
// blank. AND and OR read a value as true when it is a number other than 0 or a text that
// is not empty.
#include <QByteArray>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

class TDataSet;
class TField;

namespace FilterBlock {
constexpr int HeaderSize = 10;
constexpr int NodeSize = 14;
constexpr int LiteralAreaSize = 1000;
constexpr int MaxBlockSize = 65535;
// Deeper trees are refused (no filter a person writes comes near it).
constexpr int MaxDepth = 256;

enum NodeClass : int { nodeOperator = 2, nodeField = 4, nodeConstant = 5 };
enum Operator : int {
    opEq = 3, opNe = 4, opGt = 5, opLt = 6, opGe = 7, opLe = 8, opAnd = 10, opOr = 11,
    opFieldRef = 13, opConstant = 14, opAdd = 16, opSub = 17, opMul = 18, opDiv = 19,
};
enum ConstantType : int {
    ctString = 1, ctDate = 2, ctBoolean = 4, ctSmallint = 5, ctInteger = 6, ctFloat = 7, ctBCD = 8,
    ctTime = 10, ctTimeStamp = 11,
};
constexpr int BcdSize = 34;
// Days from 0001-01-01 (day 1) to the day serial's 1899-12-30.
constexpr int TimeStampDateDelta = 693594;
}

// A number in the block's BCD form: precision byte, sign and scale byte (sign 0x80, scale
// in the low six bits), then the digits packed two to a byte, most significant first.
// False when the value does not fit the precision.
bool FloatToBcd(double Value, int Precision, int Scale, QByteArray& Bcd);
// Reads a BCD value back; false when the bytes are not a valid BCD number.
bool BcdToFloat(const char* Bcd, int Size, double& Value);

class TFilterExpression {
public:
    // Checks the block and resolves its field references against the dataset's fields.
    // Null (with Error set) when the block is malformed or names a field the dataset lacks.
    static std::shared_ptr<TFilterExpression> Build(const QByteArray& Block, const TDataSet* DataSet, QString* Error);

    // Whether the record the dataset's fields read passes.
    bool Evaluate(const TDataSet* DataSet) const;

    struct TValue {
        enum Kind : unsigned char { Blank, Number, Text } K = Blank;
        double Num = 0;
        QString Str;
    };

private:
    struct TNodeData {
        int Class = 0;
        int Op = 0;
        int Left = -1;
        int Right = -1;
        const TField* Field = nullptr;
        int FieldType = 0;
        TValue Constant;
    };
    TValue Value(const TDataSet* DataSet, int Node) const;
    bool Truth(const TDataSet* DataSet, int Node) const;
    static TValue FieldValue(const TDataSet* DataSet, const TNodeData& Node);
    std::vector<TNodeData> FNodes;
};

// Installs the block as a record filter on the dataset's cursor, replacing ReplaceHandle (0:
// none) in the same step. The new handle, or 0 when the engine refuses the block (Error
// says why; the old filter is dropped all the same).
int AddFilterExpression(TDataSet* DataSet, const QByteArray& Block, int ReplaceHandle, QString* Error);
