#pragma once
// The grid an edit can be hosted in (as a cell control or in-place editor): what the edit
// asks of it and the keys it hands back. The data-aware grid implements this; tests use a
// fake. An edit finds its host grid among its parent widgets (FindHostGrid).
#include "platform/widgets/VirtualKeys.h"

#include <QColor>

class QWidget;

class IHostGrid {
public:
    virtual ~IHostGrid() = default;
    // The grid as a widget (for the focus).
    virtual QWidget* GridWidget() = 0;
    // A data grid (the library's TdaDBGrid), not only the grid engine.
    virtual bool IsDataGrid() const { return true; }
    // dgAlwaysShowEditor and dgTabs of the grid's options.
    virtual bool AlwaysShowEditor() const = 0;
    virtual bool GridTabs() const = 0;
    // The grid's font colour (a hosted edit paints its text in it).
    virtual QColor GridFontColor() const = 0;
    // Whether the grid itself has the focus.
    virtual bool GridFocused() const = 0;
    // Moves the focus to the grid; answers whether the grid has it now.
    virtual bool TakeFocus() = 0;
    // The grid handles a key handed back by the edit (its KeyDown).
    virtual void ReceiveKey(int& Key, TShiftState Shift) = 0;
    // The grid's OnKeyDown event for a key typed into the edit.
    virtual void FireOnKeyDown(int& Key, TShiftState Shift) = 0;
};

// The nearest parent widget (up to the window) that is a host grid; null when none.
IHostGrid* FindHostGrid(const QWidget* widget);
