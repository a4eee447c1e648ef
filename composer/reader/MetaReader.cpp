/*
 * Reads META values from a head already shaped so that each tag sits on its own line. The
 * constructor collects every parseable META line after the title line up to `</head>`, skipping
 * lines in opaque groups. `BuildTagList` makes the entries for a mode, and `ReadTags` looks each
 * entry up among the collected tags, filling the entries and `TMetaReadResult`. `ReadTitleLine` is
 * static and reads the title through the normaliser.
 */
#include "composer/reader/MetaReader.h"
#include "composer/head/HeadExceptions.h"
#include "composer/head/HeadText.h"
#include "composer/reader/KeyWords.h"
#include "composer/reader/MetaTagParser.h"
#include "composer/reader/PicsServices.h"

TMetaReader::TMetaReader(const TPageBuffer& shaped, TPageCodec codec)
{
    const int h = THeadNormaliser::HeadLine(shaped);
    // `</head>` is searched from the line after the head line.
    const int e = h < 0 ? -1 : shaped.IndexOf("</head>", h + 1);
    // Reading starts after the title line.
    if (h < 0 || e <= h + 2) return;
    const auto groups = THeadNormaliser::OpaqueGroups(shaped);
    for (int i = h + 2; i < e; ++i) {
        // A line that belongs to an opaque group is never read as a tag.
        if (groups[i] >= 0) continue;
        const QByteArray& line = shaped.Get(i);
        if (!HeadText::ContainsCI(line, "<meta")) continue;
        try {
            QString kind, content, name;
            // A line is decoded with the page's codec before parsing. A line that fails to parse
            // throws `EInvalidMetaTag` and is skipped.
            ParseMetaTag(codec.Decode(line), kind, true, content, name);
            FTags.append({kind, name, content});
        } catch (const EInvalidMetaTag&) {
            // not a tag the reader can use: passed over
        }
    }
}

QStringList TMetaReader::BuildTagList(int mode, const QStringList& customTags)
{
    QStringList list;
    switch (mode) {
    case ModeKeyWords:
        list << QStringLiteral("Description=") << QStringLiteral("keywords=");
        break;
    case ModeOptions:
        // The entries follow `MetaOptionNames` order, which `result.Options` keeps, so each value
        // lines up with its `Fields` column.
        for (const auto& n : MetaOptionNames::Names()) list << n + u'=';
        break;
    case ModePics:
        list = PicsServices::Prefixes();
        break;
    case ModeCustom:
        // Blank custom tags get no entry, so the list can be shorter than `customTags`.
        for (const auto& t : customTags)
            if (!t.trimmed().isEmpty()) list << t + u'=';
        break;
    default:
        break;
    }
    return list;
}

int TMetaReader::Find(const QString& name) const
{
    // The tag of the kind the writer writes comes first (the writer replaces only that one, so
    // an old tag of the other kind must not hide the written value); else any of that name.
    const QString kind = MetaOptionNames::WrittenKind(name);
    // For "expires", an http-equiv tag wins even when a name tag with that name comes earlier.
    // Without one, the first tag of that name is returned.
    int any = -1;
    for (int i = 0; i < FTags.size(); ++i) {
        if (FTags[i].Name.compare(name, Qt::CaseInsensitive) != 0) continue;
        if (FTags[i].Kind.compare(kind, Qt::CaseInsensitive) == 0) return i;
        if (any < 0) any = i;
    }
    return any;
}

int TMetaReader::FindPics(const QString& prefix) const
{
    // The entry is the whole line prefix; the label must begin with its service's part.
    const qsizetype q = prefix.indexOf(u'\'');
    // The label must begin with the part after the prefix's first single quote, or with the whole
    // prefix if it has none.
    const QString labelPrefix = q < 0 ? prefix : prefix.mid(q + 1);
    for (int i = 0; i < FTags.size(); ++i)
        if (FTags[i].Name.compare(QLatin1String("PICS-Label"), Qt::CaseInsensitive) == 0
            && FTags[i].Content.startsWith(labelPrefix, Qt::CaseInsensitive))
            return i;
    return -1;
}

void TMetaReader::ReadTags(int mode, QStringList& list, TMetaReadResult& result) const
{
    const qsizetype count = list.size();
    for (qsizetype j = 0; j < count; ++j) {
        if (mode == ModePics) {
            const int k = FindPics(list[j]);
            // A missing label empties the entry, so each position keeps its service.
            list[j] = k < 0 ? QString() : FTags[k].Content;
            continue;
        }
        const qsizetype eq = list[j].indexOf(u'=');
        const QString name = eq < 0 ? list[j] : list[j].left(eq);
        const int k = Find(name);
        // A missing tag leaves the entry as "name=". For options its value then becomes empty
        // below.
        if (k < 0) continue;
        const QString& content = FTags[k].Content;
        switch (mode) {
        case ModeKeyWords:
            list[j] = name + u'=' + content;
            // Positions 0 and 1 are the description and the keywords, as
            // `BuildTagList(ModeKeyWords)` orders them.
            if (j == 0) {
                result.Description = content;
            } else if (j == 1) {
                QStringList slotList;
                result.KeyWordsOverflow = !ParseKeyWords(content, slotList);
                result.KeyWords = slotList;
            }
            break;
        case ModeOptions:
            list[j] = name + u'=' + content;
            break;
        case ModeCustom:
            // An empty value, or one that sorts at or below a single space, leaves the entry as
            // "name=". A value made only of whitespace fills the entry but is not recorded in
            // `Custom`.
            if (content > QStringLiteral(" ")) {
                list[j] = name + u'=' + content;
                if (!content.trimmed().isEmpty()) result.Custom.append({name, content});
            }
            break;
        default:
            break;
        }
    }
    if (mode == ModeOptions) {
        QStringList values;
        for (const auto& entry : list) {
            const qsizetype eq = entry.indexOf(u'=');
            // An entry without "=" gives an empty value.
            values << (eq < 0 ? QString() : entry.mid(eq + 1));
        }
        result.Options = values;
    } else if (mode == ModePics) {
        QStringList labels = list;
        while (labels.size() < 3) labels << QString();
        // Padded and cut to exactly three labels, one per rating service.
        result.Pics = labels.mid(0, 3);
    }
}

void TMetaReader::ReadTitleLine(THeadNormaliser& normaliser, const TPageBuffer& buffer, TPageCodec codec,
                                TMetaReadResult& result)
{
    const QByteArray t = buffer.Text();
    const qsizetype head = HeadText::FindCI(t, "<head");
    // Both "<head" and a later "</head>" must be present, in any letter case; otherwise `Title`
    // stays unset.
    if (head < 0 || HeadText::FindCI(t, "</head>", head) < 0) return;
    qsizetype headStart = 0, headEnd = 0;
    try {
        normaliser.FormatTitleLine(headStart, headEnd);
    } catch (const EInvalidHTMLFile&) {
        return; // no usable head tag: the shaping that follows reports it
    }
    QByteArray title;
    // The title is decoded with the page's charset, then its entities are replaced. A page without
    // title text leaves `Title` unset.
    if (normaliser.TitleText(title)) result.Title = DecodeEntities(codec.Decode(title));
}
