/*
 * Holds the table of fifteen Dublin Core elements with the lists each one has, the per-element
 * entry lists, and the composition of META and LINK lines into the block that WriteDCTags splices
 * into a page. Add and Replace fit each entry so that lists an element lacks read as DcNone.
 * BuildDCTags walks the elements in table order and wraps their lines in the markers, the
 * generated-by comment and the schema line.
 */
#include "composer/dublincore/DcElements.h"
#include "composer/head/HeadNormaliser.h"
#include "composer/reader/MetaTagParser.h"
#include "composer/writer/TagComposer.h"

namespace {
// Fields are name, then has-modifier, has-scheme and has-web-link; this order is the element index
// used by DcElement and the order BuildDCTags writes.
const TDcElementInfo kElements[DcElementCount] = {
    {"Title", false, true, true},        {"Subject", false, true, true},    {"Description", true, false, true},
    {"Creator", true, true, true},       {"Publisher", true, true, true},   {"Contributor", true, true, true},
    {"Date", true, true, false},         {"Type", false, false, false},     {"Format", false, true, false},
    {"Identifier", true, true, true},    {"Relation", true, true, true},    {"Source", false, true, false},
    {"Rights", false, false, true},      {"Language", false, true, false},  {"Coverage", true, true, false},
};
}

// No range check, so the index must lie in 0..14.
const TDcElementInfo& DcElement(int index) { return kElements[index]; }

int DcElementIndex(const QString& name)
{
    for (int i = 0; i < DcElementCount; ++i)
        if (name.compare(QLatin1String(kElements[i].Name), Qt::CaseInsensitive) == 0) return i;
    return -1;
}

namespace DcText {
QString SchemaAddress() { return QStringLiteral("http://purl.org/dc/elements/1.1/"); }
QString SchemaLine() { return QStringLiteral("<LINK REL=SCHEMA.dc HREF=\"") + SchemaAddress() + QStringLiteral("\">"); }
}

void TDcLists::ClearDCLists()
{
    for (auto& e : Entries) e.clear();
    Unparsed.clear();
}

bool TDcLists::IsEmpty() const
{
    for (const auto& e : Entries)
        if (!e.isEmpty()) return false;
    return Unparsed.isEmpty();
}

namespace {
// The entry as the element keeps it: lists it does not have, and empty values, are "none".
TDcEntry Fitted(int element, const TDcEntry& entry)
{
    const auto& info = kElements[element];
    TDcEntry e = entry;
    // A value becomes DcNone when the element has no such list or when the value is blank.
    auto none = [](bool has, QString& value) {
        if (!has || value.trimmed().isEmpty()) value = DcNone();
    };
    none(info.HasModifier, e.Modifier);
    none(info.HasScheme, e.Scheme);
    none(info.HasWebLink, e.WebLink);
    return e;
}
}

void TDcLists::Add(int element, const TDcEntry& entry) { Entries[element].append(Fitted(element, entry)); }

void TDcLists::Replace(int element, int row, const TDcEntry& entry)
{
    // A row out of range is ignored.
    if (row >= 0 && row < Entries[element].size()) Entries[element][row] = Fitted(element, entry);
}

void TDcLists::Remove(int element, int row)
{
    if (row >= 0 && row < Entries[element].size()) Entries[element].removeAt(row);
}

QString ComposeDCLinkLine(const QString& webLink)
{
    // Blanks around '=' are removed and the HREF value is quoted: "REL = next HREF= a.htm" becomes
    // "REL=next HREF=a.htm", then `<LINK REL=next HREF="a.htm">`.
    QString t = OneLine(webLink).trimmed();
    if (t.isEmpty()) return QString();
    qsizetype p;
    while ((p = t.indexOf(QLatin1String(" ="))) >= 0) t.remove(p, 1);
    while ((p = t.indexOf(QLatin1String("= "))) >= 0) t.remove(p + 1, 1);
    const qsizetype rel = t.indexOf(QLatin1String("REL="), 0, Qt::CaseInsensitive);
    const qsizetype href = t.indexOf(QLatin1String("HREF="), 0, Qt::CaseInsensitive);
    // "REL=HREF=x" fails, since rel + 4 equals href, leaving no relation between them.
    if (rel < 0 || href < 0 || !(rel + 4 < href)) return QStringLiteral("Error");
    const qsizetype after = href + 5;
    // With fewer than two characters after "HREF=", two quotes are appended: "REL=a HREF=" gives
    // `REL=a HREF=""`.
    if (t.size() - after >= 2) {
        if (t[after] != u'"') t.insert(after, u'"');
        if (!t.endsWith(u'"')) t += u'"';
    } else {
        t += QStringLiteral("\"\"");
    }
    return QStringLiteral("<LINK ") + t + QStringLiteral(">");
}

QString ComposeDCMetaLine(int element, const TDcEntry& entry)
{
    const QString content = entry.Content.trimmed();
    if (content.isEmpty()) return QString();
    const auto& info = kElements[element];
    QString line = QStringLiteral("<meta name=\"DC.") + QLatin1String(info.Name);
    // DcNone trims to empty, so a "none" modifier or scheme adds nothing to the line.
    if (info.HasModifier && !entry.Modifier.trimmed().isEmpty()) line += u'.' + EscapeValue(entry.Modifier.trimmed());
    line += QStringLiteral("\" ");
    if (info.HasScheme && !entry.Scheme.trimmed().isEmpty())
        line += QStringLiteral("scheme=\"") + EscapeValue(entry.Scheme.trimmed()) + QStringLiteral("\" ");
    line += QStringLiteral("content=\"") + EscapeValue(content) + QStringLiteral("\">");
    if (info.HasWebLink && !entry.WebLink.trimmed().isEmpty()) {
        const QString link = ComposeDCLinkLine(entry.WebLink);
        // A link that comes back as "Error" is dropped, and the META line is still returned.
        if (link != QLatin1String("Error")) line += u'\n' + link;
    }
    return line;
}

QStringList BuildDCTags(const TDcLists& lists)
{
    QStringList out;
    for (int e = 0; e < DcElementCount; ++e)
        for (const auto& entry : lists.Entries[e]) {
            const QString line = ComposeDCMetaLine(e, entry);
            // Split so that the META line and its LINK line become separate block lines.
            if (!line.isEmpty()) out << line.split(u'\n');
        }
    out << lists.Unparsed;
    // With no entries and no kept lines the result is empty, which sends WriteDCTags into its
    // nothing-to-write branch.
    if (out.isEmpty()) return out;
    out.prepend(QLatin1String(DublinCoreMarkers::GeneratedBy));
    out.prepend(QLatin1String(DublinCoreMarkers::Start));
    out << DcText::SchemaLine() << QLatin1String(DublinCoreMarkers::End);
    return out;
}
