/*
 * A picker model joined to a fake host that the tests can set field by field, with helpers that
 * feed keys in the order the control uses. The constructor links model and host both ways. The
 * host's DropDown and CloseUp then keep the model's value across a drop-down, so a cancelled
 * calendar puts back what the entry held. Unbound resets the model to a known kind, format, value
 * and selected element, and Beeps reads the scripted log.
 */
#pragma once
// A picker model on a fake host: the field's type, null state, required flag and format,
// whether the picker may edit, a drop-down that restores its value when cancelled, and an
// optional fake grid. Pinned format settings, today 2026-01-02 03:04:05, beeps counted.
#include "controls/datetime/DateTimeEditModel.h"
#include "controls/edits/HostGrid.h"
#include "data/DateHelpers.h"
#include "tests/support/ScriptedServices.h"

#include <gtest/gtest.h>

inline TDateTime YMD(int y, int m, int d) { return EncodeDate(y, m, d); }
inline TDateTime HMS(int h, int n, int s = 0) { return EncodeTime(h, n, s, 0); }
// Formatting to whole seconds makes failures readable, and it means comparisons made through Iso
// ignore milliseconds.
inline QString Iso(TDateTime v) { return FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss"), v); }

class TFakeGrid : public IHostGrid {
public:
    QWidget* GridWidget() override { return nullptr; }
    bool AlwaysShowEditor() const override { return Always; }
    bool GridTabs() const override { return Tabs; }
    QColor GridFontColor() const override { return Qt::black; }
    bool GridFocused() const override { return Focused; }
    bool TakeFocus() override { Focused = true; return true; }
    // Every key handed over is recorded and then zeroed, which tells the model that the grid used
    // it up.
    void ReceiveKey(int& Key, TShiftState) override { Received.push_back(Key); Key = 0; }
    void FireOnKeyDown(int&, TShiftState) override { ++OnKeyDownCount; }
    // By default the editor is not always shown, Tab keys belong to the grid, and the grid is not
    // focused.
    bool Always = false, Tabs = true, Focused = false;
    std::vector<int> Received;
    int OnKeyDownCount = 0;
};

class TFakePickerHost : public IDateTimeEditHost {
public:
    TPickerField FieldType() const override { return Field; }
    bool Dangling() const override { return IsDangling; }
    QString FieldDisplayFormat() const override { return FieldFormat; }
    bool FieldIsNull() const override { return Null; }
    bool FieldRequired() const override { return Required; }
    bool CanEdit() const override { return Editable; }
    void StartEdit() override { ++StartEdits; }
    bool DroppedDown() const override { return Dropped; }
    // The value held at drop-down time is saved before opening, and a CloseUp without accept
    // writes it back.
    void DropDown() override
    {
        Model->SetValueAtDropDown(Model->Value());
        Dropped = true;
    }
    void CloseUp(bool Accept) override
    {
        Dropped = false;
        if (!Accept)
            Model->SetValue(Model->ValueAtDropDown());
        ++CloseUps;
    }
    // Reloads the model from Null and FieldValue as a bound field would.
    void ResetFromField() override { Model->DataChange(Null, FieldValue, true, true); }
    IHostGrid* HostGrid() const override { return Grid; }

    TDateTimeEditModel* Model = nullptr;
    TPickerField Field = TPickerField::None;
    bool IsDangling = false;
    QString FieldFormat;
    bool Null = true;
    TDateTime FieldValue = 0;
    bool Required = false;
    bool Editable = true;
    bool Dropped = false;
    int StartEdits = 0;
    int CloseUps = 0;
    IHostGrid* Grid = nullptr;
};

class PickerModelTest : public ::testing::Test {
protected:
    // The host calls back into M, and M calls the host, so both links must be set.
    PickerModelTest() { Host.Model = &M; M.SetHost(&Host); }

    // An unbound picker of `kind` showing `format`, holding `value`, element `k` selected.
    void Unbound(TdaDTEditDataType kind, const QString& format, TDateTime value, int k = 1)
    {
        M.SetUnboundDataType(kind);
        M.SetDisplayFormat(format);
        M.SetValue(value);
        // Clearing Modified here makes later Modified checks depend only on the test's own keys.
        M.SetModified(false);
        M.SetElementIndex(k);
        M.SelectElement();
    }
    // A key as the control delivers it: KeyDown, then KeyPress with its character when the
    // key was not used up.
    void Key(int vk, TShiftState shift = 0)
    {
        int k = vk;
        M.KeyDown(k, shift);
        if (k == 0)
            return;
        // Only digits, letters, Return, Escape, Space and Backspace are given a character; arrows
        // and other virtual keys end at KeyDown.
        QChar c;
        if (k >= '0' && k <= '9')
            c = QChar(k);
        else if (k == VK_RETURN)
            c = QChar(13);
        else if (k == VK_ESCAPE)
            c = QChar(27);
        else if (k == VK_SPACE)
            c = QLatin1Char(' ');
        else if (k == VK_BACK)
            c = QChar(8);
        else if (k >= 'A' && k <= 'Z')
            c = QChar(k);
        if (!c.isNull())
            M.KeyPress(c);
    }
    void Type(const QString& digits)
    {
        for (QChar c : digits)
            Key(c.unicode());
    }
    // Counts the log entries that are exactly "beep".
    int Beeps() const { return int(Scripted.S.Log.count(QStringLiteral("beep"))); }
    QString Selected() const { return M.Text().mid(M.SelStart(), M.SelLength()); }

    TScriptedScope Scripted;
    TFormatSettingsGuard Settings;
    TFakePickerHost Host;
    TDateTimeEditModel M;
};
