#pragma once
// TdaPopupListbox: the combo box's open list, a list of display texts inside the platform's
// drop-down window. It never takes the focus: the combo's edit keeps it and passes the keys
// on (arrows and page keys move the selection, characters type a prefix that selects the
// first item beginning with it). A left button released inside it closes the combo
// accepting the item under the mouse. Items are drawn by the combo's OnDrawItem when it has
// one, else as plain text; the selection is drawn as focused.
#include "controls/combo/ComboItems.h"
#include "controls/combo/ComboTypes.h"

#include <QAbstractListModel>
#include <QListView>
#include <functional>

class TdaDBComboBox;
class TDropDownWindow;

// The lines the list shows (their display texts), as they were when the list was filled.
class TdaPopupListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;
    // Takes the lines; lines equal to the ones held leave the list as it is.
    void SetLines(const TStringList& Lines);
    const TStringList& Lines() const { return FLines; }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    TStringList FLines;
};

class TdaPopupListbox : public QListView {
    Q_OBJECT
public:
    // The list and the drop-down window holding it; both belong to the combo.
    explicit TdaPopupListbox(TdaDBComboBox* Combo);
    ~TdaPopupListbox() override;

    TDropDownWindow* Window() const { return FWindow; }
    // Fills the list with the display text of every line of Items.
    void Fill(const TStringList& Items);
    int Count() const { return FModel->rowCount(); }
    QString ItemText(int Index) const;
    // The selected row, -1 when none.
    int ItemIndex() const;
    // Selects a row (scrolled into view); -1 or an index out of range clears the selection.
    void SetItemIndex(int Index);
    void SetItemHeight(int Height);
    int ItemHeight() const { return FItemHeight; }
    void SetOwnerDraw(bool OwnerDraw) { FOwnerDraw = OwnerDraw; }
    bool OwnerDraw() const { return FOwnerDraw; }
    // The first row whose text begins with Prefix (ignoring case, searching from the top,
    // the prefix cut to 255 characters); -1 when none.
    int SelectString(const QString& Prefix) const;
    // A character typed while the list is open (the list's type-ahead); Backspace and Esc
    // clear the typed prefix.
    void KeyPress(QChar Key);
    const TListTypeAhead& TypeAhead() const { return FTypeAhead; }
    void ClearTypeAhead() { FTypeAhead.Clear(); }

    // The tick count in milliseconds the type-ahead's time window is measured with.
    std::function<qint64()> TickCount;

protected:
    void keyboardSearch(const QString&) override {}
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TdaDBComboBox* FCombo;
    TDropDownWindow* FWindow;
    TdaPopupListModel* FModel;
    TListTypeAhead FTypeAhead;
    mutable TComboItemIndex FSearch;
    int FItemHeight = 11;
    bool FOwnerDraw = false;
};
