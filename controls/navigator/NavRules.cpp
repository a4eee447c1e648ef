/*
 * Pure functions behind the navigator: the enable rule per button style, the placing and sizing of
 * buttons in rows or columns, the navigator size that holds them, hint formatting, and the mapping
 * between styles and their names. None of them touches a widget; callers pass in the facts, sizes
 * and names and apply the results. StyleNames must follow the order of TdaNavButtonStyle, because
 * the short name, the full name and the lookup by name all index it by the enum's value.
 */
#include "controls/navigator/NavRules.h"

#include "data/Intl.h"

#include <algorithm>

std::optional<bool> NavButtonEnabled(TdaNavButtonStyle Style, TdaUpdateCause Cause, const TNavStateFacts& f)
{
    // Custom buttons are left to OnUpdateState; this check comes before HasDataSet, so even
    // without a dataset nothing is forced on them.
    if (Style == nbsCustom)
        return std::nullopt;
    if (!f.HasDataSet)
        return false;
    switch (Style) {
    case nbsFirst:
    case nbsPrior:
    case nbsPriorPage:
        return f.Active && !f.Bof;
    case nbsNext:
    case nbsLast:
    case nbsNextPage:
        return f.Active && !f.Eof;
    case nbsInsert:
    case nbsRefresh:
        return f.Active && f.CanModify;
    case nbsDelete:
        // Bof and Eof together mean an empty dataset, so there is nothing to delete.
        return f.Active && f.CanModify && !(f.Bof && f.Eof);
    case nbsEdit:
        return f.Active && f.CanModify && !f.Editing;
    case nbsPost:
    case nbsCancel:
        return f.Active && f.CanModify && f.Editing;
    case nbsSaveBookmark:
        return f.Active;
    case nbsRestoreBookmark:
        // An editing change leaves the restore button in the state it already has.
        if (Cause == ucEditingChanged)
            return std::nullopt;
        return f.BookmarkSaved && f.Active && f.BookmarkValid;
    case nbsFilterDialog:
    case nbsRecordViewDialog:
    case nbsLocateDialog:
    case nbsSearchDialog:
        return f.Active && f.DialogUsable;
    case nbsCustom:
        break;
    }
    return std::nullopt;
}

std::vector<QPoint> PositionNavButtons(const std::vector<TNavButtonPlace>& Buttons, TdaNavLayout Layout,
                                       QSize Navigator, int Indent)
{
    std::vector<QPoint> places;
    places.reserve(Buttons.size());
    if (Buttons.empty())
        return places;
    // Example, horizontal, width 60, Indent 2, three 25 x 25 buttons: (2,2), then (27,2); the
    // third would end at 77 > 60, so it goes to (2,27).
    int x = Indent, y = Indent;
    const TNavButtonPlace* prev = &Buttons.front();
    for (const TNavButtonPlace& b : Buttons) {
        if (Layout == nlHorizontal) {
            if (Navigator.width() < x + b.Size.width() || b.LineBreak) {
                // The step is the previous button's height, not the tallest button of the row.
                y += prev->Size.height();
                x = Indent;
            }
        } else if (Navigator.height() < y + b.Size.height() || b.LineBreak) {
            x += prev->Size.width();
            y = Indent;
        }
        places.emplace_back(x, y);
        if (Layout == nlHorizontal)
            x += b.Size.width();
        else
            y += b.Size.height();
        prev = &b;
    }
    return places;
}

std::vector<QSize> SizeNavButtons(const std::vector<TNavButtonPlace>& Buttons, TdaNavLayout Layout, QSize Navigator,
                                  int Indent)
{
    std::vector<QSize> sizes;
    const int count = int(Buttons.size());
    if (count == 0)
        return sizes;
    const int w = Navigator.width() - 2 * Indent;
    const int h = Navigator.height() - 2 * Indent;
    // Every LineBreak starts a row, so the across length is split by 1 + their count.
    const int rows = 1 + int(std::count_if(Buttons.begin(), Buttons.end(), [](const auto& b) { return b.LineBreak; }));
    const int across = Layout == nlHorizontal ? h : w;   // shared by the rows
    const int along = Layout == nlHorizontal ? w : h;    // shared by the buttons of a run
    sizes.resize(size_t(count));

    int run = 0, start = 0;
    for (int i = 0; i <= count; ++i) {
        const bool runEnds = i == count || Buttons[size_t(i)].LineBreak;
        if (!runEnds)
            continue;
        const int n = i - start;
        if (n > 0) {
            // Example, horizontal, inner height 50, three rows: 50 / 3 = 16 remainder 2, so runs 0
            // and 1 get 17 and run 2 gets 16.
            const int acrossSize = across / rows + (run < across % rows ? 1 : 0);
            for (int k = 0; k < n; ++k) {
                // Example: inner width 100 over three buttons gives 34, 33, 33.
                const int alongSize = along / n + (k < along % n ? 1 : 0);
                sizes[size_t(start + k)] =
                    Layout == nlHorizontal ? QSize(alongSize, acrossSize) : QSize(acrossSize, alongSize);
            }
        }
        if (i < count) {   // the button with LineBreak begins the next run
            ++run;
            start = i;
        }
    }
    return sizes;
}

std::optional<QSize> NavigatorSizeForButtons(const std::vector<QPoint>& Places, const std::vector<TNavButtonPlace>& Buttons,
                                             int Indent)
{
    // Vectors of different lengths also give nothing.
    if (Places.empty() || Places.size() != Buttons.size())
        return std::nullopt;
    // The first button wins on ties, which does not change the edge.
    int right = 0, bottom = 0;
    for (size_t i = 0; i < Places.size(); ++i) {
        right = std::max(right, Places[i].x() + Buttons[i].Size.width());
        bottom = std::max(bottom, Places[i].y() + Buttons[i].Size.height());
    }
    // Places already include the leading Indent, so one more Indent adds the trailing margin:
    // buttons reaching (77, 52) with Indent 2 give 79 x 54.
    return QSize(Indent + right, Indent + bottom);
}

QString FormatNavHint(const QString& Template, int Value)
{
    QString out;
    out.reserve(Template.size() + 8);
    for (int i = 0; i < Template.size(); ++i) {
        const QChar c = Template[i];
        // A lone '%' at the end, or a '%' before any other character, is copied as it is: "%s%"
        // stays "%s%".
        if (c == QLatin1Char('%') && i + 1 < Template.size()) {
            const QChar n = Template[i + 1];
            if (n == QLatin1Char('d')) {
                out += QString::number(Value);
                ++i;
                continue;
            }
            if (n == QLatin1Char('%')) {
                out += QLatin1Char('%');
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

QString NavButtonHint(TdaNavButtonStyle Style, const QString& OwnHint, int MoveBy)
{
    QString hint = OwnHint;
    // Only an empty OwnHint falls back to the library text; nbsCustom has no library text.
    if (hint.isEmpty() && Style != nbsCustom)
        GlobalIntl()->Navigator()->Hints()->ReadText(NavButtonStyleShortName(Style) + QStringLiteral("Hint"), hint);
    // The page buttons format their own hint as well, so a "%d" in a hint set on the button also
    // becomes MoveBy.
    if (Style == nbsPriorPage || Style == nbsNextPage)
        hint = FormatNavHint(hint, MoveBy);
    return hint;
}

QString NavButtonNameBase(const QString& NavigatorName, TdaNavButtonStyle Style)
{
    return NavigatorName + (Style == nbsCustom ? QStringLiteral("Button") : NavButtonStyleShortName(Style));
}

namespace {
const char* const StyleNames[NavButtonStyleCount] = {
    "First", "Prior", "Next", "Last", "Insert", "Delete", "Edit", "Post", "Cancel", "Refresh", "PriorPage", "NextPage",
    "SaveBookmark", "RestoreBookmark", "FilterDialog", "RecordViewDialog", "LocateDialog", "SearchDialog", "Custom",
};
} // namespace

QString NavButtonStyleShortName(TdaNavButtonStyle Style)
{
    // A value past the table gives an empty name.
    return int(Style) < NavButtonStyleCount ? QString::fromLatin1(StyleNames[Style]) : QString();
}

QString NavButtonStyleName(TdaNavButtonStyle Style) { return QStringLiteral("nbs") + NavButtonStyleShortName(Style); }

bool NavButtonStyleFromName(const QString& Name, TdaNavButtonStyle& Style)
{
    // Linear search over all styles by full name; Style is left untouched when none matches.
    for (int s = 0; s < NavButtonStyleCount; ++s)
        if (Name == NavButtonStyleName(TdaNavButtonStyle(s))) {
            Style = TdaNavButtonStyle(s);
            return true;
        }
    return false;
}
