#pragma once
// The Dublin Core elements of the current file: fifteen elements, each with its parallel
// lists (content, and where the element has them modifier, scheme and web link), the text
// form of their META and LINK lines, and the composed block.
#include <QList>
#include <QString>
#include <QStringList>

struct TDcElementInfo {
    const char* Name;
    bool HasModifier, HasScheme, HasWebLink;
};
constexpr int DcElementCount = 15;
const TDcElementInfo& DcElement(int index); // 0 = Title .. 14 = Coverage
int DcElementIndex(const QString& name);    // letter case ignored; -1 when unknown

// The two-blank text that stands for "none" in the modifier, scheme and web-link lists.
inline QString DcNone() { return QStringLiteral("  "); }

struct TDcEntry {
    QString Content;
    QString Modifier = DcNone();
    QString Scheme = DcNone();
    QString WebLink = DcNone(); // "REL=<relation> HREF=\"<address>\""
};

namespace DcText {
QString SchemaAddress();
QString SchemaLine();  // "<LINK REL=SCHEMA.dc HREF=\"...\">"
}

class TDcLists {
public:
    QList<TDcEntry> Entries[DcElementCount];
    // Lines of a page's block that fit no list (unknown elements, attributes an element has
    // no list for): written back as they stood, inside the block.
    QStringList Unparsed;

    void ClearDCLists();
    bool IsEmpty() const;
    // Appends an entry; lists the element does not have are kept as "none".
    void Add(int element, const TDcEntry& entry);
    // Changes the entry at `row` the same way (nothing when there is no such row).
    void Replace(int element, int row, const TDcEntry& entry);
    // Removes the entry at `row` (nothing when there is no such row).
    void Remove(int element, int row);
};

// The META line of one entry ("" for a blank content), followed on a second line by its
// LINK line when the web link gives one.
QString ComposeDCMetaLine(int element, const TDcEntry& entry);
// "<LINK REL=... HREF=\"...\">" from a web-link text; "" for a blank text, "Error" when it
// has no REL before its HREF.
QString ComposeDCLinkLine(const QString& webLink);
// The block lines: start marker, generated-by comment, the entries' lines in element and
// list order, the kept lines, the schema line and the end marker; empty without lines.
QStringList BuildDCTags(const TDcLists& lists);
