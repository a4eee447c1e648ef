// The filter-expression compiler: tokens, the parser with its two stacks, and the writer of
// the engine's block.
#include "data/FilterCompiler.h"
#include "platform/DateTime.h"
#include "platform/Exception.h"
#include "platform/Services.h"
#include "platform/db/DataSet.h"
#include "platform/db/FieldText.h"
#include "platform/db/FilterExpression.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace FilterBlock;

namespace {
// Deeper nesting of parentheses than any filter a person writes: refused.
constexpr int MaxNesting = 200;
// Longest leaf; the rest of a longer token stays in the text.
constexpr int MaxLeafLength = 64;

// Only space and tab are skipped between tokens, so any other whitespace, such as a line break,
// matches no token kind and makes PeekFilterToken return empty.
bool IsBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }
bool IsRelationalChar(QChar c) { return c == QLatin1Char('<') || c == QLatin1Char('=') || c == QLatin1Char('>'); }
// The operator characters + - * / also start a name, and any code unit from 146 up does too, so
// names may hold non-ASCII letters.
bool IsIdentStart(QChar c)
{
    const ushort u = c.unicode();
    return u == '!' || u == '#' || u == '$' || u == '*' || u == '+' || u == '-' || u == '/' || u == '@' || u == '_'
        || u == '`' || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u >= 146;
}
// Blanks and digits continue a name, so "Unit Price 2" is read as one token; PeekFilterToken later
// cuts the blanks the scan took at its end.
bool IsIdentChar(QChar c) { return IsIdentStart(c) || c == QLatin1Char(' ') || (c >= QLatin1Char('0') && c <= QLatin1Char('9')); }
bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Only spaces are cut; a trailing tab stays in the text.
QString CutTrailingBlanks(QString s)
{
    int n = int(s.size());
    while (n > 0 && s[n - 1] == QLatin1Char(' '))
        --n;
    s.truncate(n);
    return s;
}

// A leaf's text as written: between the quotes of a quoted text, else without trailing blanks.
QString UnquotedText(const QString& text)
{
    // The quoted token ends at its closing quote, so dropping the first and last character leaves
    // the inner text; a lone quote gives the empty text.
    if (text.startsWith(QLatin1Char('"')))
        return text.size() >= 2 ? text.mid(1, text.size() - 2) : QString();
    return CutTrailingBlanks(text);
}

// Names and texts as the database stores them (at most 255 characters).
QByteArray DatabaseText(const QString& text) { return text.left(255).toUtf8(); }

// Gives the bytes a leaf takes in the literal area and must agree with what EmitLeaf writes,
// because EmitFilterBlock refuses a text by this sum before writing. Names and strings are UTF-8
// plus a zero byte, so "Smith" takes 6.
int LiteralSize(const TNode* leaf)
{
    switch (leaf->OperandKind) {
    case okField: return int(DatabaseText(leaf->Text).size()) + 1;
    case okString: return int(DatabaseText(UnquotedText(leaf->Text)).size()) + 1;
    case okFloat: case okDateTime: return 8;
    case okDate: case okTime: case okInteger: return 4;
    case okBoolean: case okSmallint: return 2;
    case okBCD: return BcdSize;
    default: return 0;
    }
}

// Operator nodes write nothing into the literal area, so only leaves add bytes.
int LiteralBytes(const TNode* node)
{
    if (!node)
        return 0;
    if (node->Kind == nkLeaf)
        return LiteralSize(node);
    return LiteralBytes(node->Left) + LiteralBytes(node->Right);
}

// This throws instead of returning, which leaves the block half written; ApplyFilterText drops the
// old filter and passes the exception on.
[[noreturn]] void ConvertError(const QString& text, const char* what)
{
    throw EConvertError(QStringLiteral("'%1' is not a valid %2").arg(text, QLatin1String(what)));
}

// The text is trimmed and read in base 10. A value outside low..high fails like a non-number, so
// 40000 against the smallint bounds raises EConvertError.
qint64 IntegerOf(const QString& text, qint64 low, qint64 high)
{
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok, 10);
    if (!ok || v < low || v > high)
        ConvertError(text, "integer value");
    return v;
}

// Texts that read as infinity or NaN are refused along with unreadable ones.
double FloatOf(const QString& text)
{
    bool ok = false;
    const double v = TextToFloat(text.trimmed(), ok);
    if (!ok || !std::isfinite(v))
        ConvertError(text, "floating point value");
    return v;
}

// The type picks both which reader TextToDateTime uses and the wording of the error.
TDateTime DateTimeOf(const QString& text, TFieldType type)
{
    TDateTime dt = 0;
    if (!TextToDateTime(text.trimmed(), type, dt))
        ConvertError(text, type == ftTime ? "time" : type == ftDate ? "date" : "date and time");
    return dt;
}

// The floor keeps only whole days, and TimeStampDateDelta shifts that count to the engine's day
// numbering. MSecsOfDay rounds the fraction: 0.75 of a day gives 64,800,000 ms. A fraction that
// rounds up to a full day is clamped to 86,399,999, so it never spills into the next day.
qint64 DayNumber(TDateTime dt) { return qint64(std::floor(dt)) + TimeStampDateDelta; }
qint64 MSecsOfDay(TDateTime dt)
{
    const qint64 ms = std::llround((dt - std::floor(dt)) * MSecsPerDay);
    return ms >= qint64(MSecsPerDay) ? qint64(MSecsPerDay) - 1 : ms;
}

// A compiler is used for one text. FNodes owns nothing, so the destructor frees whatever nodes a
// failed parse left on it. Nodes already linked under a parent are freed through that parent, so
// none is freed twice.
class TFilterCompiler {
public:
    TFilterCompiler(const QString& text, TDataSet* table) : FText(text), FTable(table) {}
    ~TFilterCompiler()
    {
        while (TNode* n = FNodes.Pop())
            delete n;
    }

    std::unique_ptr<TNode> Run()
    {
        // ParseLogical is the start symbol, so parsing begins at the weakest operators.
        if (!ParseLogical())
            return nullptr;
        SkipBlanks();
        // Text left after the condition is a typo, not something to ignore.
        if (FPos < FText.size() || FNodes.Count() != 1)
            return nullptr;
        // The root is popped before it is wrapped, so the destructor does not free it.
        std::unique_ptr<TNode> root(FNodes.Pop());
        // A lone leaf or arithmetic expression, such as "Qty" or "A + B", cannot serve as a
        // filter.
        if (root->Kind != nkRelational && root->Kind != nkLogical)
            return nullptr;
        return root;
    }

private:
    void SkipBlanks()
    {
        while (FPos < FText.size() && IsBlank(FText[FPos]))
            ++FPos;
    }

    // Only blanks move FPos here; ConsumeFilterToken moves past the token. Unrecognised text gives
    // the empty string, and every caller fails on that. Two relational characters pair up, so "<>"
    // and ">=" are one token, while "=<" is also returned and later rejected by
    // IsRelationalOperator.
    QString PeekFilterToken()
    {
        SkipBlanks();
        const qsizetype n = FText.size();
        if (FPos >= n)
            return QString();
        const QChar c = FText[FPos];
        if (c == QLatin1Char('(') || c == QLatin1Char(')'))
            return QString(c);
        if (IsRelationalChar(c))
            return FText.mid(FPos, FPos + 1 < n && IsRelationalChar(FText[FPos + 1]) ? 2 : 1);
        // ParseLogical sets FConnective only around its own peek, so a word such as "Order" in a
        // field position is still read as a name.
        if (FConnective) {
            if (FText.mid(FPos, 3).toUpper() == QLatin1String("AND"))
                return FText.mid(FPos, 3);
            if (FText.mid(FPos, 2).toUpper() == QLatin1String("OR"))
                return FText.mid(FPos, 2);
        }
        qsizetype end = FPos;
        if (IsIdentStart(c)) {
            while (end < n && IsIdentChar(FText[end]))
                ++end;
        } else if (IsDigit(c)) {
            while (end < n && IsDigit(FText[end]))
                ++end;
            // The separator comes from the format settings, so under a comma separator "2,5" is
            // one number token.
            if (end < n && FText[end] == FormatSettings().DecimalSeparator) {
                ++end;
                while (end < n && IsDigit(FText[end]))
                    ++end;
            }
        } else if (c == QLatin1Char('"')) {
            // A quoted text runs to the next quote with no escape; an unclosed quote gives empty,
            // and the parse fails.
            const qsizetype close = FText.indexOf(QLatin1Char('"'), FPos + 1);
            if (close < 0)
                return QString();
            end = close + 1;
        } else {
            return QString();
        }
        // Cutting the blanks the name scan took keeps the token equal to the name alone, so
        // ConsumeFilterToken and later leaf texts do not carry them.
        return CutTrailingBlanks(FText.mid(FPos, end - FPos));
    }

    // The token must match the text exactly at FPos; a successful match is also pushed on the
    // symbol stack.
    bool ConsumeFilterToken(const QString& token)
    {
        if (token.isEmpty() || QStringView(FText).mid(FPos, token.size()) != token)
            return false;
        FPos += token.size();
        FSymbols.Push(token);
        return true;
    }

    // Replaces the top n symbols by one nonterminal; only the count is checked, never the
    // contents. For "Qty > 10" the stack goes P, T, E, R; then ">" is pushed, and "10" becomes E,
    // giving R > E, which reduces to R.
    bool ReduceSymbols(int n, const QString& symbol)
    {
        if (FSymbols.Count() < n)
            return false;
        for (int i = 0; i < n; ++i)
            FSymbols.Pop();
        FSymbols.Push(symbol);
        return true;
    }

    // Operands are popped right then left, the reverse of the order they were pushed. When the
    // left operand is a leaf it must name a field, and the right operand takes that field's
    // operand kind, plus the field size as scale for BCD.
    bool BuildFilterNode(int kind, const QString& text)
    {
        if (kind == nkLeaf) {
            FNodes.Push(new TNode(nkLeaf, text));
            return true;
        }
        if (FNodes.Count() < 2)
            return false;
        std::unique_ptr<TNode> right(FNodes.Pop());
        std::unique_ptr<TNode> left(FNodes.Pop());
        if (left->Kind == nkLeaf) {
            // Without a table no left leaf can be resolved, so every comparison fails.
            const TField* field = FTable ? FTable->FindField(left->Text) : nullptr;
            if (!field) {
                Services().MessageDlg(QStringLiteral("Field not found in Table. \r") + left->Text, TMsgDlgType::mtWarning,
                                      mbOK);
                return false;
            }
            right->OperandKind = OperandKindOfField(field);
            if (field->DataType() == ftBCD)
                right->Scale = field->Size();
        }
        // A tree deeper than that would only come from a chain no person writes; its
        // writer and the engine walk it recursively.
        const int depth = 1 + std::max(left->Depth, right->Depth);
        if (depth > MaxNesting)
            return false;
        // Ownership moves to the new node only here; on the earlier returns the two unique_ptrs
        // free the popped operands.
        auto* node = new TNode(kind, text, left.release(), right.release());
        node->Depth = depth;
        FNodes.Push(node);
        return true;
    }

    // AND and OR are gathered in a loop, so "A = 1 OR B = 2 AND C = 3" groups as ((A = 1 OR B = 2)
    // AND C = 3).
    bool ParseLogical()
    {
        if (!ParseRelation() || !ReduceSymbols(1, QStringLiteral("L")))
            return false;
        FConnective = true;
        QString token = PeekFilterToken();
        FConnective = false;
        // The connective is matched in any case, so "and" and "Or" are accepted.
        while (token.toUpper() == QLatin1String("AND") || token.toUpper() == QLatin1String("OR")) {
            if (!ConsumeFilterToken(token) || !ParseRelation() || !ReduceSymbols(3, QStringLiteral("L"))
                || !BuildFilterNode(nkLogical, token))
                return false;
            FConnective = true;
            token = PeekFilterToken();
            FConnective = false;
        }
        return true;
    }

    // Only one relational operator is taken, so in "A = 1 = 2" the second "= 2" is left over and
    // Run refuses the text.
    bool ParseRelation()
    {
        if (!ParseSum() || !ReduceSymbols(1, QStringLiteral("R")))
            return false;
        const QString token = PeekFilterToken();
        if (IsRelationalOperator(token)) {
            if (!ConsumeFilterToken(token) || !ParseSum() || !ReduceSymbols(3, QStringLiteral("R"))
                || !BuildFilterNode(nkRelational, token))
                return false;
        }
        return true;
    }

    bool ParseSum()
    {
        if (!ParseTerm() || !ReduceSymbols(1, QStringLiteral("E")))
            return false;
        QString token = PeekFilterToken();
        while (token == QLatin1String("+") || token == QLatin1String("-")) {
            if (!ConsumeFilterToken(token) || !ParseTerm() || !ReduceSymbols(3, QStringLiteral("E"))
                || !BuildFilterNode(nkArithmetic, token))
                return false;
            token = PeekFilterToken();
        }
        return true;
    }

    // Recursing on the right groups * and / from the right. FNesting is not lowered on the failing
    // paths, but a failure ends the whole parse anyway.
    bool ParseTerm()
    {
        if (!ParsePrimary())
            return false;
        const QString token = PeekFilterToken();
        if (token == QLatin1String("*") || token == QLatin1String("/")) {
            // The right side recurses once per operator: bounded like parentheses.
            if (++FNesting > MaxNesting)
                return false;
            if (!ConsumeFilterToken(token) || !ParseTerm())
                return false;
            --FNesting;
            return ReduceSymbols(3, QStringLiteral("T")) && BuildFilterNode(nkArithmetic, token);
        }
        return ReduceSymbols(1, QStringLiteral("T"));
    }

    // A parenthesised group re-enters ParseLogical and needs its closing ")" right after; anything
    // else is a one-token leaf.
    bool ParsePrimary()
    {
        const QString token = PeekFilterToken();
        if (token == QLatin1String("(")) {
            if (++FNesting > MaxNesting)
                return false;
            if (!ConsumeFilterToken(token) || !ParseLogical())
                return false;
            if (PeekFilterToken() != QLatin1String(")") || !ConsumeFilterToken(QStringLiteral(")")))
                return false;
            --FNesting;
            return ReduceSymbols(3, QStringLiteral("P"));
        }
        // Only the first 64 characters are consumed, so the rest of a longer token is read as the
        // next token.
        const QString leaf = token.left(MaxLeafLength);
        if (leaf.isEmpty() || !ConsumeFilterToken(leaf) || !ReduceSymbols(1, QStringLiteral("P")))
            return false;
        return BuildFilterNode(nkLeaf, leaf);
    }

    // FText is the filter text and FPos the read position in it. FTable resolves field names and
    // is not owned. FNesting counts open parentheses and pending * and / levels, and the two
    // stacks are the symbol and node stacks.
    QString FText;
    qsizetype FPos = 0;
    TDataSet* FTable;
    bool FConnective = false;
    int FNesting = 0;
    TStackStr FSymbols;
    TStackPtr FNodes;
};

// Writes the tree children first into slots counting down from the last, so the root takes
// slot 0.
class TFilterWriter {
public:
    // For "A = 1" with 3 nodes, A takes slot 2, 1 takes slot 1 and "=" takes slot 0. The literal
    // area starts right after the last slot.
    TFilterWriter(QByteArray& block, int nodes) : FBlock(block), FNextSlot(nodes - 1), FLiteralStart(HeaderSize + NodeSize * nodes) {}

    void EmitFilterNodes(TNode* node)
    {
        if (node->Left)
            EmitFilterNodes(node->Left);
        if (node->Right)
            EmitFilterNodes(node->Right);
        // nodes must equal CountFilterNodes(Root), or the slots would run below 0.
        const int slot = FNextSlot--;
        // Children are written first, so their NodeOffsets are already set when the parent below
        // stores them. Offsets count from the start of the node area, not of the block.
        node->NodeOffset = NodeSize * slot;
        const int at = HeaderSize + node->NodeOffset;
        switch (node->Kind) {
        case nkRelational:
        case nkLogical:
        case nkArithmetic:
            Put32(at, nodeOperator);
            Put32(at + 4, OperatorCode(node));
            // 0 stands for a missing child; operator nodes built by the parser always have both
            // children.
            Put16(at + 8, node->Left ? node->Left->NodeOffset : 0);
            Put16(at + 10, node->Right ? node->Right->NodeOffset : 0);
            break;
        default:
            EmitLeaf(node, at);
            break;
        }
    }

    int LiteralBytes() const { return FLiteral; }

private:
    // Texts that match nothing fall through: OR for logical nodes, division for arithmetic ones,
    // and <= for relations.
    static int OperatorCode(const TNode* node)
    {
        const QString t = node->Text.toUpper();
        if (node->Kind == nkLogical)
            return t == QLatin1String("AND") ? opAnd : opOr;
        if (node->Kind == nkArithmetic)
            return t == QLatin1String("+") ? opAdd : t == QLatin1String("-") ? opSub : t == QLatin1String("*") ? opMul : opDiv;
        if (t == QLatin1String("="))
            return opEq;
        if (t == QLatin1String("<>"))
            return opNe;
        if (t == QLatin1String(">"))
            return opGt;
        if (t == QLatin1String("<"))
            return opLt;
        return t == QLatin1String(">=") ? opGe : opLe;
    }

    // The offset is taken before Literal appends, so the node points at its own bytes.
    void EmitLeaf(TNode* node, int at)
    {
        const int offset = FLiteral;
        // A constant node holds, in order, its kind, opcode, constant type, byte length and
        // literal offset.
        auto constant = [&](int type, const QByteArray& value) {
            Put32(at, nodeConstant);
            Put32(at + 4, opConstant);
            Put16(at + 8, type);
            Put16(at + 10, int(value.size()));
            Put16(at + 12, offset);
            Literal(value);
        };
        // Writes a value of any width as its own size in little-endian bytes.
        auto le = [](auto v) {
            QByteArray b(int(sizeof v), '\0');
            qToLittleEndian(v, b.data());
            return b;
        };
        const QString unquoted = UnquotedText(node->Text);
        switch (node->OperandKind) {
        case okString:
            // The length written includes the zero byte, as LiteralSize counts it.
            constant(ctString, DatabaseText(unquoted) + '\0');
            break;
        case okFloat: {
            // The double's bit pattern is copied whole and stored little-endian as 8 bytes.
            const double v = FloatOf(node->Text);
            quint64 bits;
            std::memcpy(&bits, &v, sizeof bits);
            constant(ctFloat, le(bits));
            break;
        }
        case okDateTime: {
            // A blank in the text selects date-and-time reading; without one the text is read as a
            // date alone.
            const bool withTime = unquoted.contains(QLatin1Char(' '));
            const TDateTime dt = DateTimeOf(unquoted, withTime ? ftDateTime : ftDate);
            // A timestamp is stored as total milliseconds: day number 3 with half a day gives 3 ×
            // 86,400,000 + 43,200,000 = 302,400,000.
            const double ms = double(DayNumber(dt)) * MSecsPerDay + double(MSecsOfDay(dt));
            quint64 bits;
            std::memcpy(&bits, &ms, sizeof bits);
            constant(ctTimeStamp, le(bits));
            break;
        }
        case okDate:
            constant(ctDate, le(qint32(DayNumber(DateTimeOf(unquoted, ftDate)))));
            break;
        case okTime:
            constant(ctTime, le(qint32(MSecsOfDay(DateTimeOf(unquoted, ftTime)))));
            break;
        case okBoolean: {
            // Only a leading T or t counts as true, stored as -1; "False", "x" and the empty text
            // all give 0.
            const bool on = unquoted.startsWith(QLatin1Char('T')) || unquoted.startsWith(QLatin1Char('t'));
            constant(ctBoolean, le(qint16(on ? -1 : 0)));
            break;
        }
        case okInteger:
            constant(ctInteger, le(qint32(IntegerOf(node->Text, INT32_MIN, INT32_MAX))));
            break;
        case okSmallint:
            constant(ctSmallint, le(qint16(IntegerOf(node->Text, INT16_MIN, INT16_MAX))));
            break;
        case okBCD: {
            QByteArray bcd;
            // The number is packed with 32 digits of precision at the field's scale; a value that
            // does not fit raises EConvertError.
            if (!FloatToBcd(FloatOf(node->Text), 32, node->Scale, bcd))
                ConvertError(node->Text, "BCD value");
            constant(ctBCD, bcd);
            break;
        }
        // Field references are numbered from 1 in the order they are written, and only the name
        // goes into the literal area.
        default: {
            Put32(at, nodeField);
            Put32(at + 4, opFieldRef);
            Put16(at + 8, ++FFieldNodes);
            Put16(at + 10, offset);
            Literal(DatabaseText(node->Text) + '\0');
            break;
        }
        }
    }

    // Offsets here count from the start of the block, not of the node area.
    void Put16(int at, int v) { qToLittleEndian(quint16(v), FBlock.data() + at); }
    void Put32(int at, int v) { qToLittleEndian(quint32(v), FBlock.data() + at); }
    // The literal area is not bounded here; EmitFilterBlock checks LiteralBytes against it before
    // any writer runs.
    void Literal(const QByteArray& bytes)
    {
        std::memcpy(FBlock.data() + FLiteralStart + FLiteral, bytes.constData(), size_t(bytes.size()));
        FLiteral += int(bytes.size());
    }

    QByteArray& FBlock;
    int FNextSlot;
    int FLiteralStart;
    int FLiteral = 0;
    int FFieldNodes = 0;
};
}

// Without a field, or for types not listed, the constant is written as a field reference.
int OperandKindOfField(const TField* Field)
{
    if (!Field)
        return okField;
    switch (Field->DataType()) {
    case ftString: return okString;
    case ftFloat: case ftCurrency: return okFloat;
    case ftDateTime: return okDateTime;
    case ftDate: return okDate;
    case ftTime: return okTime;
    case ftBoolean: return okBoolean;
    case ftInteger: case ftAutoInc: return okInteger;
    case ftBCD: return okBCD;
    case ftSmallint: case ftWord: return okSmallint;
    default: return okField;
    }
}

bool IsRelationalOperator(const QString& Text)
{
    return Text == QLatin1String("<") || Text == QLatin1String("<>") || Text == QLatin1String("<=")
        || Text == QLatin1String(">=") || Text == QLatin1String("=") || Text == QLatin1String(">");
}

int CountFilterNodes(const TNode* Root)
{
    return Root ? 1 + CountFilterNodes(Root->Left) + CountFilterNodes(Root->Right) : 0;
}

std::unique_ptr<TNode> ParseFilterText(const QString& Text, TDataSet* Table)
{
    TFilterCompiler compiler(Text, Table);
    return compiler.Run();
}

// Operator texts keep the case they were typed in.
QString FilterTreeText(const TNode* Node)
{
    if (!Node)
        return QString();
    if (Node->Kind == nkLeaf)
        return Node->Text;
    return QStringLiteral("(%1 %2 %3)").arg(FilterTreeText(Node->Left), Node->Text, FilterTreeText(Node->Right));
}

// The header holds version 1, the total bytes used, the node count, the start of the node area and
// the start of the literal area. For "Qty = 10" on an integer field, the literal bytes are 4 for
// "Qty" and its zero byte plus 4 for the integer, 8 in all.
QByteArray EmitFilterBlock(TNode* Root, TDataSet* Table)
{
    Q_UNUSED(Table);
    const int nodes = CountFilterNodes(Root);
    const int literal = LiteralBytes(Root);
    // Refused before anything is written: the literal area holds 1,000 bytes and the
    // block's sizes are 16-bit.
    if (literal > LiteralAreaSize || HeaderSize + NodeSize * nodes + literal > MaxBlockSize) {
        Services().MessageDlg(QStringLiteral("Filter text too long."), TMsgDlgType::mtWarning, mbOK);
        return QByteArray();
    }
    // The array is zero-filled and always sized for the full literal area; only the header's total
    // says how much of it is used.
    QByteArray block(NodeSize * nodes + HeaderSize + LiteralAreaSize, '\0');
    TFilterWriter writer(block, nodes);
    writer.EmitFilterNodes(Root);
    const int literalStart = HeaderSize + NodeSize * nodes;
    const int total = literalStart + writer.LiteralBytes();
    qToLittleEndian(quint16(1), block.data());
    qToLittleEndian(quint16(total), block.data() + 2);
    qToLittleEndian(quint16(nodes), block.data() + 4);
    qToLittleEndian(quint16(HeaderSize), block.data() + 6);
    qToLittleEndian(quint16(literalStart), block.data() + 8);
    return block;
}

// An EConvertError from the writer passes through to the caller.
QByteArray CompileFilterText(const QString& Text, TDataSet* Table)
{
    std::unique_ptr<TNode> root = ParseFilterText(Text, Table);
    if (!root)
        return QByteArray();
    return EmitFilterBlock(root.get(), Table);
}
