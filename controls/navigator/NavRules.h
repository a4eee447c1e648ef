#pragma once
// The navigator's rules without a window: which buttons are enabled for a state of the
// dataset, where the buttons go, how big they are made, the hints and the default names.
#include "controls/navigator/NavTypes.h"

#include <QPoint>
#include <QSize>
#include <optional>
#include <vector>

// What a button's state rule reads.
struct TNavStateFacts {
    bool HasDataSet = false;       // the navigator has a data source with a dataset
    bool Active = false;           // the data link is active
    bool Bof = false;
    bool Eof = false;
    bool CanModify = false;
    bool Editing = false;          // the link's editing state
    bool BookmarkSaved = false;    // a bookmark is kept for the dataset
    bool BookmarkValid = false;    // ... and the dataset says it is valid
    bool DialogUsable = true;      // no dialog yet, or the dialog has a primary dataset
};

// The built-in rule: the enabled state of a button of Style for Cause, or nothing when the
// rule leaves the button as it is (custom buttons; restore-bookmark on an editing change).
std::optional<bool> NavButtonEnabled(TdaNavButtonStyle Style, TdaUpdateCause Cause, const TNavStateFacts& Facts);

// A visible button as positioning and sizing see it, in button order.
struct TNavButtonPlace {
    QSize Size;
    bool LineBreak = false;
};

// Top-left corners: from (Indent, Indent) left to right (horizontal) or top to bottom
// (vertical); a new row (column) starts when the button would pass the navigator's width
// (height) or has LineBreak, moving by the previous button's height (width).
std::vector<QPoint> PositionNavButtons(const std::vector<TNavButtonPlace>& Buttons, TdaNavLayout Layout,
                                       QSize Navigator, int Indent);

// asSizeNavButtons: the buttons share the navigator's inner size. A run of buttons (ended
// before each LineBreak and at the last button) of n buttons divides the length along the
// layout by n; the rows (1 + LineBreaks) divide the other length. Remainders go one pixel
// at a time to the first buttons of a run and to the first runs.
std::vector<QSize> SizeNavButtons(const std::vector<TNavButtonPlace>& Buttons, TdaNavLayout Layout, QSize Navigator,
                                  int Indent);

// asSizeNavigator: the size that holds the buttons at their places (Indent beyond the
// right-most and bottom-most edges). Nothing for no buttons.
std::optional<QSize> NavigatorSizeForButtons(const std::vector<QPoint>& Places, const std::vector<TNavButtonPlace>& Buttons,
                                             int Indent);

// The hint of a button: its own Hint when not empty; otherwise the library's hint named
// after the style (PriorPageHint ...), '' for nbsCustom. The page buttons' text is then
// formatted with MoveBy for its "%d".
QString NavButtonHint(TdaNavButtonStyle Style, const QString& OwnHint, int MoveBy);
// Formats a hint template: every "%d" (and "%%" as "%") with Value.
QString FormatNavHint(const QString& Template, int Value);

// The name base of a button: the navigator's name + "Button" for nbsCustom, else + the
// style's short name ("NavPriorPage").
QString NavButtonNameBase(const QString& NavigatorName, TdaNavButtonStyle Style);
