// Filter-expression blocks: checking, resolving and running them.
#include "platform/db/FilterExpression.h"
#include "platform/db/DataSet.h"
#include "platform/db/FieldText.h"

#include <QtEndian>

#include <cmath>
#include <cstring>

using namespace FilterBlock;

// ---- BCD ----------------------------------------------------------------------------------

bool FloatToBcd(double Value, int Precision, int Scale, QByteArray& Bcd)
{
    // Refuses non-finite values and any precision or scale the header bytes cannot describe. The
    // scale shares a byte with the sign bit, so it must fit the low six bits (at most 63).
    if (!std::isfinite(Value) || Precision < 1 || Precision > 64 || Scale < 0 || Scale > Precision || Scale > 63)
        return false;
    const bool negative = Value < 0;
    // The digits of |Value| x 10^Scale, rounded; long double keeps 18 of them exact.
    long double scaled = std::fabs(static_cast<long double>(Value));
    // Scales by repeated multiplication, then rounds half up. For example, 1.25 with Scale 1
    // becomes 12.5, and floor(13.0) gives 13.
    for (int i = 0; i < Scale; ++i)
        scaled *= 10;
    scaled = std::floor(scaled + 0.5L);
    QByteArray digits;   // least significant first
    // Peels decimal digits off the low end. Zero yields no digits at all, so the digit area stays
    // all zeros. The loop stops with false once there are more digits than Precision: 123.4 with
    // Precision 3 and Scale 1 gives 1234, which is four digits.
    while (scaled >= 1) {
        const int d = int(std::fmod(scaled, 10.0L));   // exact, 0..9
        digits.append(char(d < 0 ? 0 : d > 9 ? 9 : d));
        scaled = std::floor(scaled / 10);
        if (digits.size() > Precision)
            return false;
    }
    // The whole fixed-size buffer is zeroed first, so unused nibbles read 0 and the OR below only
    // has to set each digit's nibble once.
    Bcd = QByteArray(BcdSize, '\0');
    Bcd[0] = char(Precision);
    // The sign bit is set only when some digit is nonzero, so -0.0, or a negative value that
    // rounds to 0, is stored as positive zero.
    Bcd[1] = char((negative && !digits.isEmpty() ? 0x80 : 0) | Scale);
    // Digit i (from the most significant of Precision digits) lives in byte 2 + i / 2.
    for (int k = 0; k < digits.size(); ++k) {
        // Digits are right-aligned in a field of Precision digits, and even positions take the
        // high nibble. With Precision 5 and the value 13, the 3 lands at i = 4 (high nibble of
        // byte 4) and the 1 at i = 3 (low nibble of byte 3).
        const int i = Precision - 1 - k;
        const int byte = 2 + i / 2;
        if (byte >= BcdSize)
            return false;
        const unsigned char d = static_cast<unsigned char>(digits[k]);
        Bcd[byte] = char(static_cast<unsigned char>(Bcd[byte]) | (i % 2 == 0 ? d << 4 : d));
    }
    return true;
}

bool BcdToFloat(const char* Bcd, int Size, double& Value)
{
    if (!Bcd || Size < 2)
        return false;
    const int precision = static_cast<unsigned char>(Bcd[0]);
    const int sign = static_cast<unsigned char>(Bcd[1]);
    const int scale = sign & 0x3F;
    // The size must cover the two header bytes plus one byte per two digits. Precision 5 needs 2 +
    // 3 = 5 bytes. The sign is bit 0x80 and the scale is the low six bits, so bit 0x40 is ignored.
    if (precision < 1 || precision > 64 || scale > precision || 2 + (precision + 1) / 2 > Size)
        return false;
    long double v = 0;
    // Reads nibbles in the same order FloatToBcd writes them, high nibble first. Any nibble above
    // 9 rejects the whole number.
    for (int i = 0; i < precision; ++i) {
        const unsigned char b = static_cast<unsigned char>(Bcd[2 + i / 2]);
        const int d = i % 2 == 0 ? b >> 4 : b & 0x0F;
        if (d > 9)
            return false;
        v = v * 10 + d;
    }
    for (int i = 0; i < scale; ++i)
        v /= 10;
    Value = double((sign & 0x80) ? -v : v);
    return true;
}

// ---- reading the block --------------------------------------------------------------------

namespace {
// Reads a little-endian value at a byte offset without checking bounds, so callers must have
// checked the block size first.
quint16 Word(const QByteArray& b, int at) { return qFromLittleEndian<quint16>(b.constData() + at); }
quint32 DWord(const QByteArray& b, int at) { return qFromLittleEndian<quint32>(b.constData() + at); }

// Sets the message only when a target is given, and always returns false. This lets call sites
// write "return Fail(...)", or use it inside a boolean expression as expect does.
bool Fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

// Day serials from the block's time-stamp forms.
double DaySerial(qint64 dayNumber) { return double(dayNumber - TimeStampDateDelta); }
// Milliseconds as a fraction of a day: 43200000 gives 0.5.
double TimeFraction(double msecs) { return msecs / 86400000.0; }
}

namespace {
struct TReader {
    const QByteArray& Block;
    const TDataSet* Ds;
    int Nodes = 0, LiteralStart = 0, Total = 0;
    QString* Error;

    // Turns an offset in the literal area into a block position. It is true only when size bytes
    // fit before the total size. With LiteralStart 38, offset 5 and size 8, at is 43 and 51 must
    // not exceed Total.
    bool Literal(int offset, int size, int& at) const
    {
        at = LiteralStart + offset;
        return offset >= 0 && size >= 0 && at + size <= Total;
    }
};
}

std::shared_ptr<TFilterExpression> TFilterExpression::Build(const QByteArray& Block, const TDataSet* DataSet,
                                                            QString* Error)
{
    if (Block.size() < HeaderSize) {
        Fail(Error, QStringLiteral("The filter block is too short."));
        return nullptr;
    }
    // All five header words lie within the first 10 bytes, which the size check above guarantees.
    const int version = Word(Block, 0), total = Word(Block, 2), nodes = Word(Block, 4), nodeStart = Word(Block, 6),
              literalStart = Word(Block, 8);
    // The literal start must equal HeaderSize + NodeSize × nodes exactly (38 for two nodes), and
    // it may not exceed total, which may not exceed the block. Together these place every node
    // slot inside the block, so the slot reads below need no further bounds check.
    if (version != 1 || total > Block.size() || nodes < 1 || nodeStart != HeaderSize
        || literalStart != HeaderSize + NodeSize * nodes || literalStart > total) {
        Fail(Error, QStringLiteral("The filter block's header is not valid."));
        return nullptr;
    }
    TReader r{Block, DataSet, nodes, literalStart, total, Error};
    auto expr = std::shared_ptr<TFilterExpression>(new TFilterExpression);
    expr->FNodes.resize(size_t(nodes));
    // -1 marks a slot no parent has claimed yet. Only slot 0, the root, starts reached.
    std::vector<int> depth(size_t(nodes), -1);
    depth[0] = 0;
    // Children always sit in later slots than their parent (they are written first and slots
    // count down to the root), so one pass in slot order sees every parent before its children
    // and no node can be its own ancestor.
    for (int slot = 0; slot < nodes; ++slot) {
        // The class, operator and words are read even for unreached slots. Those slots are then
        // skipped without validation; Value and Truth only ever follow Left and Right from slot 0,
        // so they never run.
        const int at = HeaderSize + NodeSize * slot;
        TNodeData& n = expr->FNodes[size_t(slot)];
        n.Class = int(DWord(Block, at));
        n.Op = int(DWord(Block, at + 4));
        const int w1 = Word(Block, at + 8), w2 = Word(Block, at + 10), w3 = Word(Block, at + 12);
        if (depth[size_t(slot)] < 0)
            continue;   // not reached from the root: never run
        // A depth is set when the parent is visited, so the limit is enforced once the child's own
        // slot comes up.
        if (depth[size_t(slot)] > MaxDepth) {
            Fail(Error, QStringLiteral("The filter is nested too deeply."));
            return nullptr;
        }
        switch (n.Class) {
        case nodeOperator: {
            const bool known = (n.Op >= opEq && n.Op <= opLe) || n.Op == opAnd || n.Op == opOr
                || (n.Op >= opAdd && n.Op <= opDiv);
            // Child offsets must be whole multiples of NodeSize before they become slot indices;
            // offset 28 is slot 2.
            if (!known || w1 % NodeSize || w2 % NodeSize) {
                Fail(Error, QStringLiteral("The filter block holds an unknown operator."));
                return nullptr;
            }
            n.Left = w1 / NodeSize;
            n.Right = w2 / NodeSize;
            // Each child must lie strictly after its parent and inside the node table, and the two
            // children must differ.
            if (n.Left <= slot || n.Right <= slot || n.Left >= nodes || n.Right >= nodes || n.Left == n.Right) {
                Fail(Error, QStringLiteral("The filter block's nodes are not a tree."));
                return nullptr;
            }
            for (const int c : {n.Left, n.Right}) {
                // A child that already has a depth has a second parent, so shared subtrees are
                // refused along with cycles.
                if (depth[size_t(c)] >= 0) {
                    Fail(Error, QStringLiteral("The filter block's nodes are not a tree."));
                    return nullptr;
                }
                depth[size_t(c)] = depth[size_t(slot)] + 1;
            }
            break;
        }
        case nodeField: {
            int lit = 0;
            // The field name must start inside the literal area with at least one byte available.
            if (n.Op != opFieldRef || !r.Literal(w2, 1, lit)) {
                Fail(Error, QStringLiteral("The filter block holds a field reference outside its literal area."));
                return nullptr;
            }
            const char* start = Block.constData() + lit;
            // The name's ending zero must occur before total, so the name cannot run past the
            // block's declared end.
            const void* zero = std::memchr(start, 0, size_t(total - lit));
            if (!zero) {
                Fail(Error, QStringLiteral("The filter block holds a field name without its end."));
                return nullptr;
            }
            const QString name = QString::fromUtf8(start, int(static_cast<const char*>(zero) - start));
            // Without a dataset every field node fails.
            n.Field = DataSet ? DataSet->FindField(name) : nullptr;
            if (!n.Field) {
                Fail(Error, QStringLiteral("Field '%1' not found").arg(name));
                return nullptr;
            }
            // The field's type is cached so that FieldValue can choose how to read the field's
            // value for each record without asking the field again.
            n.FieldType = n.Field->DataType();
            break;
        }
        case nodeConstant: {
            // For constants, w1 is the type, w2 the byte size, and w3 the literal offset.
            const int type = w1, size = w2;
            int lit = 0;
            if (n.Op != opConstant || !r.Literal(w3, size, lit)) {
                Fail(Error, QStringLiteral("The filter block holds a constant outside its literal area."));
                return nullptr;
            }
            const char* p = Block.constData() + lit;
            TValue& v = n.Constant;
            // True when the declared size matches. Otherwise it records the error and yields
            // false.
            auto expect = [&](int want) {
                return size == want || Fail(Error, QStringLiteral("The filter block holds a constant of a wrong size."));
            };
            switch (type) {
            case ctString: {
                // A text constant needs its ending zero within its declared size, so a size of 0
                // is refused.
                const void* zero = size > 0 ? std::memchr(p, 0, size_t(size)) : nullptr;
                if (!zero)
                    return Fail(Error, QStringLiteral("The filter block holds a text constant without its end.")), nullptr;
                v.K = TValue::Text;
                v.Str = QString::fromUtf8(p, int(static_cast<const char*>(zero) - p));
                break;
            }
            case ctDate:
                if (!expect(4))
                    return nullptr;
                v.K = TValue::Number;
                v.Num = DaySerial(qFromLittleEndian<qint32>(p));
                break;
            case ctBoolean:
                if (!expect(2))
                    return nullptr;
                v.K = TValue::Number;
                // Any nonzero 16-bit value becomes 1.
                v.Num = qFromLittleEndian<qint16>(p) != 0 ? 1 : 0;
                break;
            case ctSmallint:
                if (!expect(2))
                    return nullptr;
                v.K = TValue::Number;
                v.Num = qFromLittleEndian<qint16>(p);
                break;
            case ctInteger:
                if (!expect(4))
                    return nullptr;
                v.K = TValue::Number;
                v.Num = qFromLittleEndian<qint32>(p);
                break;
            case ctFloat: {
                if (!expect(8))
                    return nullptr;
                const quint64 bits = qFromLittleEndian<quint64>(p);
                double d;
                std::memcpy(&d, &bits, sizeof d);
                // A non-finite float constant becomes a blank, so any comparison against it
                // follows the blank rules.
                v.K = std::isfinite(d) ? TValue::Number : TValue::Blank;
                v.Num = d;
                break;
            }
            case ctBCD: {
                if (!expect(BcdSize))
                    return nullptr;
                if (!BcdToFloat(p, size, v.Num))
                    return Fail(Error, QStringLiteral("The filter block holds a number that is not valid.")), nullptr;
                v.K = TValue::Number;
                break;
            }
            case ctTime:
                if (!expect(4))
                    return nullptr;
                v.K = TValue::Number;
                // A time constant is milliseconds since midnight, turned into a fraction of a day.
                v.Num = TimeFraction(qFromLittleEndian<qint32>(p));
                break;
            case ctTimeStamp: {
                if (!expect(8))
                    return nullptr;
                const quint64 bits = qFromLittleEndian<quint64>(p);
                double ms;
                std::memcpy(&ms, &bits, sizeof ms);
                if (!std::isfinite(ms))
                    return Fail(Error, QStringLiteral("The filter block holds a number that is not valid.")), nullptr;
                // Splits the milliseconds into whole days and the rest of the day, and floor keeps
                // that rest non-negative. For example, 693594 × 86400000 + 43200000 ms gives days
                // 693594, serial 0, plus 0.5, which is 0.5.
                const double days = std::floor(ms / 86400000.0);
                v.K = TValue::Number;
                v.Num = DaySerial(qint64(days)) + TimeFraction(ms - days * 86400000.0);
                break;
            }
            default:
                return Fail(Error, QStringLiteral("The filter block holds a constant of an unknown type.")), nullptr;
            }
            break;
        }
        default:
            Fail(Error, QStringLiteral("The filter block holds a node of an unknown class."));
            return nullptr;
        }
    }
    return expr;
}

// ---- running it ---------------------------------------------------------------------------

TFilterExpression::TValue TFilterExpression::FieldValue(const TDataSet* DataSet, const TNodeData& Node)
{
    TValue v;
    QVariant copy;
    // Prefers the dataset's stored value, which is read in place. It falls back to a copy from
    // GetFieldData.
    const QVariant* stored = DataSet->StoredFieldData(Node.Field);
    if (!stored) {
        copy = DataSet->GetFieldData(Node.Field);
        stored = &copy;
    }
    const QVariant& s = *stored;
    // Storage holds integers and reals: told by the type's interface, read in place.
    static const auto* const kLongLong = QMetaType::fromType<qint64>().iface();
    static const auto* const kDouble = QMetaType::fromType<double>().iface();
    const auto* iface = s.data_ptr().typeInterface();
    // An invalid value gives a blank, as does a null value of any type other than qint64 or
    // double.
    if (!iface || (iface != kLongLong && iface != kDouble && s.isNull()))
        return v;
    switch (Node.FieldType) {
    case ftSmallint: case ftInteger: case ftWord: case ftAutoInc: case ftBoolean:
    case ftFloat: case ftCurrency: case ftBCD: {
        bool ok = true;
        double d;
        if (iface == kLongLong)
            d = double(*static_cast<const qint64*>(s.constData()));
        else if (iface == kDouble)
            d = *static_cast<const double*>(s.constData());
        else
            d = s.toDouble(&ok);
        if (ok) {
            v.K = TValue::Number;
            v.Num = Node.FieldType == ftBoolean ? (d != 0 ? 1 : 0) : d;
        }
        return v;
    }
    case ftDate: case ftTime: case ftDateTime: {
        TDateTime dt = 0;
        // Date and time fields are stored as text and parsed into a day serial. Text that does not
        // parse gives a blank.
        if (TextToDateTime(s.toString(), TFieldType(Node.FieldType), dt)) {
            v.K = TValue::Number;
            v.Num = dt;
        }
        return v;
    }
    default:
        v.K = TValue::Text;
        // Byte arrays are decoded as UTF-8. Everything else uses its string form.
        v.Str = s.typeId() == QMetaType::QByteArray ? QString::fromUtf8(s.toByteArray()) : s.toString();
        return v;
    }
}

TFilterExpression::TValue TFilterExpression::Value(const TDataSet* DataSet, int Node) const
{
    const TNodeData& n = FNodes[size_t(Node)];
    if (n.Class == nodeField)
        return FieldValue(DataSet, n);
    if (n.Class == nodeConstant)
        return n.Constant;
    TValue v;
    // Comparisons, AND and OR produce 1 or 0 through Truth, so they can feed arithmetic.
    if (n.Op < opAdd) {
        v.K = TValue::Number;
        v.Num = Truth(DataSet, Node) ? 1 : 0;
        return v;
    }
    const TValue a = Value(DataSet, n.Left), b = Value(DataSet, n.Right);
    // Any blank or text operand makes the arithmetic result blank.
    if (a.K != TValue::Number || b.K != TValue::Number)
        return v;
    double r = 0;
    switch (n.Op) {
    case opAdd: r = a.Num + b.Num; break;
    case opSub: r = a.Num - b.Num; break;
    case opMul: r = a.Num * b.Num; break;
    // Build admits only opDiv here. Dividing by zero gives a blank.
    default:
        if (b.Num == 0)
            return v;
        r = a.Num / b.Num;
        break;
    }
    // Overflow is turned into a blank; 1e308 × 10 gives infinity and so a blank.
    if (!std::isfinite(r))
        return v;
    v.K = TValue::Number;
    v.Num = r;
    return v;
}

bool TFilterExpression::Truth(const TDataSet* DataSet, int Node) const
{
    const TNodeData& n = FNodes[size_t(Node)];
    // Field nodes, constants and arithmetic are tested by their value: a nonzero number or a
    // non-empty text is true.
    if (n.Class != nodeOperator || n.Op >= opAdd) {
        const TValue v = Value(DataSet, Node);
        return (v.K == TValue::Number && v.Num != 0) || (v.K == TValue::Text && !v.Str.isEmpty());
    }
    if (n.Op == opAnd)
        return Truth(DataSet, n.Left) && Truth(DataSet, n.Right);
    if (n.Op == opOr)
        return Truth(DataSet, n.Left) || Truth(DataSet, n.Right);
    const TValue a = Value(DataSet, n.Left), b = Value(DataSet, n.Right);
    // A blank on either side makes every comparison false except <>. This includes blank <> blank,
    // which is true.
    if (a.K == TValue::Blank || b.K == TValue::Blank)
        return n.Op == opNe;
    // A number compared with a text is unequal but unordered, so >, <, >= and <= are all false.
    if (a.K != b.K)
        return n.Op == opNe;
    int c;
    if (a.K == TValue::Number)
        c = a.Num < b.Num ? -1 : a.Num > b.Num ? 1 : 0;
    else
        c = QString::compare(a.Str, b.Str, Qt::CaseSensitive);
    switch (n.Op) {
    case opEq: return c == 0;
    case opNe: return c != 0;
    case opGt: return c > 0;
    case opLt: return c < 0;
    case opGe: return c >= 0;
    // The only remaining operator Build admits is opLe.
    default: return c <= 0;
    }
}

bool TFilterExpression::Evaluate(const TDataSet* DataSet) const
{
    // The root is always slot 0.
    return !FNodes.empty() && Truth(DataSet, 0);
}

int AddFilterExpression(TDataSet* DataSet, const QByteArray& Block, int ReplaceHandle, QString* Error)
{
    if (!DataSet)
        return 0;
    std::shared_ptr<TFilterExpression> expr = TFilterExpression::Build(Block, DataSet, Error);
    if (!expr) {
        // On a rejected block the old filter is dropped rather than kept.
        if (ReplaceHandle)
            DataSet->DropRecordFilter(ReplaceHandle);
        return 0;
    }
    // The lambda holds the shared_ptr, so the expression lives as long as the installed filter.
    return DataSet->ReplaceRecordFilter(ReplaceHandle, [expr](TDataSet* ds) { return expr->Evaluate(ds); });
}
