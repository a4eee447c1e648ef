#pragma once
// The filter-expression compiler: turns a filter written as text ("Qty > 10 AND Name =
// "Smith"") into the engine's filter-expression block (platform/db/FilterExpression.h),
// typing each constant from the field it is compared with.
//
// The text is read by a recursive-descent parser with two stacks: a symbol stack mirroring
// the grammar's reductions and a node stack building the tree.
//   L := R { (AND | OR) R }        AND and OR: one precedence, grouped from the left
//   R := E [ relop E ]             relop: = <> > < >= <=
//   E := T { (+ | -) T }           grouped from the left
//   T := P [ (* | /) T ]           grouped from the right: a / b / c is a / (b / c)
//   P := "(" L ")" | leaf
// Identifiers run on over blanks, digits and the characters ! # $ * + - / @ _ `, so a field
// name with blanks is one token and so is "Smith Jones"; a leaf is at most 64 characters.
// The left side of an operator whose left operand is a leaf must name a field of the table
// (else the warning "Field not found in Table. "); the right leaf then becomes a constant of
// that field's type. Every other leaf is a field reference.
//
// A text is refused (nil, no block) when it does not parse, when text is left after the
// condition, when the whole is not a comparison or an AND/OR, when it nests parentheses
// deeper than a person writes, or when its names and constants need more than the 1,000
// bytes of the literal area ("Filter text too long."). A constant that does not convert to
// its field's type raises EConvertError.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class TDataSet;
class TField;

// A stack of strings (the symbol stack).
class TStackStr {
public:
    int Count() const { return int(FItems.size()); }
    void Push(const QString& S) { FItems.append(S); }
    // The last string; '' when empty.
    QString Pop() { return FItems.isEmpty() ? QString() : FItems.takeLast(); }
private:
    QStringList FItems;
};

// A stack of references it does not own (the node stack).
template <typename T>
class TStackPtrOf {
public:
    int Count() const { return int(FItems.size()); }
    void Push(T* P) { FItems.append(P); }
    // The last reference; null when empty.
    T* Pop() { return FItems.isEmpty() ? nullptr : FItems.takeLast(); }
private:
    QList<T*> FItems;
};

// Node kinds and the operand kinds of leaves.
enum : int { nkRelational = 0, nkLogical = 1, nkArithmetic = 2, nkLeaf = 3 };
enum : int {
    okField = 0, okString = 1, okFloat = 2, okDateTime = 3, okDate = 4, okTime = 5, okBoolean = 6, okInteger = 7,
    okBCD = 8, okSmallint = 9,
};

// One node of the parse tree; it owns its operands.
class TNode {
public:
    TNode(int Kind, const QString& Text, TNode* Left = nullptr, TNode* Right = nullptr)
        : Kind(Kind), Text(Text), Left(Left), Right(Right) {}
    ~TNode() { delete Left; delete Right; }
    TNode(const TNode&) = delete;
    TNode& operator=(const TNode&) = delete;

    int Kind;
    int OperandKind = okField;
    int Scale = 0;
    QString Text;
    int NodeOffset = 0;
    int Depth = 1;   // levels of the subtree this node heads
    TNode* Left;
    TNode* Right;
};
using TStackPtr = TStackPtrOf<TNode>;

// How a constant compared with Field is written.
int OperandKindOfField(const TField* Field);
bool IsRelationalOperator(const QString& Text);
// 1 plus the counts of both subtrees.
int CountFilterNodes(const TNode* Root);

// Parses Text against Table's fields; null when it does not parse (the tree is freed).
std::unique_ptr<TNode> ParseFilterText(const QString& Text, TDataSet* Table);
// The tree as fully parenthesised text, e.g. "((A = 1 OR B = 2) AND C = 3)" (tests).
QString FilterTreeText(const TNode* Node);
// Parses and writes the block; an empty array when the text is refused.
QByteArray CompileFilterText(const QString& Text, TDataSet* Table);
// Writes a parsed tree into a block (CompileFilterText's second half).
QByteArray EmitFilterBlock(TNode* Root, TDataSet* Table);
