#pragma once
// The rich-text control's own popup menu: 19 entries (separators included) whose visibility,
// enabled state and checks follow the control's PopupOptions and state. The rules are a pure
// function (PopupMenuRules) so every combination is a table row; the menu applies them each
// time it opens.
#include "controls/richedit/CustomRichEdit.h"

#include <QMenu>
#include <array>

// The entries in menu order.
enum TdaPopupItem : int {
    piEdit, piSep1, piCut, piCopy, piPaste, piSep2, piBold, piItalic, piUnderline, piSep3, piFont, piBullet,
    piParagraph, piTabs, piSep4, piFind, piReplace, piSep5, piInsertObject, piItemCount
};

// What the rules read from the control.
struct TdaPopupState {
    TdaRichEditPopupOptions Options = kDefaultPopupOptions;
    bool ReadOnly = false;
    bool OleDisabled = true;   // objects cannot be embedded here: always true in the control
    bool HasSelection = false;
    bool CanPaste = false;
    bool Bullet = false;       // the paragraph is bulleted
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
};

struct TdaPopupItemState {
    bool Visible = false;
    bool Enabled = true;
    bool Checked = false;
};

struct TdaPopupRules {
    std::array<TdaPopupItemState, piItemCount> Items;
    bool ViewCaption = false;   // the first entry reads View (read-only) instead of Edit
};

TdaPopupRules PopupMenuRules(const TdaPopupState& State);

class TdaRichEditPopupMenu : public QMenu {
    Q_OBJECT
public:
    // BuildPopupMenu: the entries with the library's popup captions, wired to the control.
    explicit TdaRichEditPopupMenu(TdaCustomRichEdit* RichEdit);

    QAction* Item(TdaPopupItem Index) const { return FItems[Index]; }
    // UpdatePopupMenu: the rules applied for the control's present state.
    void UpdateItems();

private:
    TdaCustomRichEdit* FRichEdit;
    std::array<QAction*, piItemCount> FItems{};
};
