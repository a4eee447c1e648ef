#pragma once
// Types the combo controls share: the list styles, the button glyph, and the owner-draw
// events.
#include <QRect>
#include <functional>

class QObject;
class QPainter;
class QWidget;

// csDropDown: free text with a list; csSimple: no button, no list; csDropDownList: text only
// from the list; the owner-draw styles: items and the edit text drawn by OnDrawItem.
// The lookup combo's styles carry two of these names with other values, so these live in
// the scope of the combos (which derive from TComboBoxStyles): elsewhere write
// TdaDBComboBox::csDropDownList.
struct TComboBoxStyles {
    enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };
};
using TComboBoxStyle = TComboBoxStyles::TComboBoxStyle;

// The combo button's glyph.
enum TdaComboButtonStyle { cbsEllipsis = 0, cbsDownArrow = 1 };

// Owner-draw state bits of an item.
enum TOwnerDrawStateFlag : unsigned {
    odSelected = 1u << 0, odGrayed = 1u << 1, odDisabled = 1u << 2, odChecked = 1u << 3,
    odFocused = 1u << 4, odDefault = 1u << 5, odComboBoxEdit = 1u << 12,
};
using TOwnerDrawState = unsigned;

// OnDrawItem(Control, Canvas, Index, Rect, State): draws item Index (-1: none) into Rect.
using TDrawItemEvent =
    std::function<void(QWidget* Control, QPainter& Canvas, int Index, const QRect& Rect, TOwnerDrawState State)>;
// OnMeasureItem(Control, Index, Height): kept only; the list's rows have one height.
using TMeasureItemEvent = std::function<void(QWidget* Control, int Index, int& Height)>;
