/*
 * Holds the record-view dialog's settings as plain values: fourteen options packed into a 16-bit
 * set, a separate three-entry OK/Cancel option set, the layout style, vertical and horizontal
 * spacing, margins and the window border style. Both option sets store one bit per enumerator, at
 * the position given by its declared value. Reordering an enum therefore changes the meaning of
 * every pattern read back through FromBits or Bits. The spacing and margin structs carry their
 * default values directly in their members.
 */
#pragma once
// The record-view dialog's settings: options, OK/Cancel options, spacing, margins, position.
#include "data/FormPosition.h"
#include <cstdint>
#include <initializer_list>

// Declared order is the bit position: rvoHideReadOnly is bit 0 and rvoUseDateTimePicker bit 13.
// Appending an option keeps stored sets valid, while inserting one shifts every later bit.
enum TdaRecordViewOption {
    rvoHideReadOnly, rvoHideCalculated, rvoHideNavigator, rvoUseCustomControls, rvoShortenEditBox, rvoModalForm,
    rvoStayOnTopForm, rvoConsistentEditWidth, rvoEnterToTab, rvoConfirmCancel, rvoCloseIsCancel,
    rvoMaximizeMemoWidth, rvoSetControlMinWidth, rvoUseDateTimePicker,
};

// A 16-bit set of options, one bit per option in declaration order.
class TdaRecordViewOptions {
public:
    constexpr TdaRecordViewOptions() = default;
    // Ors in each listed option's bit; a duplicate sets the same bit once, so {rvoModalForm,
    // rvoModalForm} gives only bit 5 and Bits() returns 32.
    constexpr TdaRecordViewOptions(std::initializer_list<TdaRecordViewOption> options)
    {
        for (TdaRecordViewOption o : options)
            FBits = std::uint16_t(FBits | (1u << unsigned(o)));
    }
    // Takes the raw pattern as it is: bits 14 and 15, which no option names, are kept and take
    // part in operator==.
    static constexpr TdaRecordViewOptions FromBits(std::uint16_t bits)
    {
        TdaRecordViewOptions r;
        r.FBits = bits;
        return r;
    }
    constexpr bool Contains(TdaRecordViewOption o) const { return (FBits & (1u << unsigned(o))) != 0; }
    constexpr void Include(TdaRecordViewOption o) { FBits = std::uint16_t(FBits | (1u << unsigned(o))); }
    // Clears only that option's bit; excluding an option that is not in the set leaves the set
    // unchanged.
    constexpr void Exclude(TdaRecordViewOption o) { FBits = std::uint16_t(FBits & ~(1u << unsigned(o))); }
    constexpr std::uint16_t Bits() const { return FBits; }
    constexpr bool operator==(const TdaRecordViewOptions&) const = default;

private:
    std::uint16_t FBits = 0;
};

// The constructed options: 11832.
inline constexpr TdaRecordViewOptions DefaultRecordViewOptions{
    rvoUseCustomControls, rvoShortenEditBox, rvoModalForm,          rvoConfirmCancel,
    rvoCloseIsCancel,     rvoMaximizeMemoWidth, rvoUseDateTimePicker,
};

enum TdaRecordViewOKCancelOption { rvokShowOKCancel, rvokAutoPostRec, rvokAutoCancelRec };
// Same bit scheme as TdaRecordViewOptions, but held in an unsigned and with no FromBits, Include
// or Exclude. A set is changed only by assigning a new one.
class TdaRecordViewOKCancelOptions {
public:
    constexpr TdaRecordViewOKCancelOptions() = default;
    constexpr TdaRecordViewOKCancelOptions(std::initializer_list<TdaRecordViewOKCancelOption> options)
    {
        for (TdaRecordViewOKCancelOption o : options)
            FBits |= 1u << unsigned(o);
    }
    constexpr bool Contains(TdaRecordViewOKCancelOption o) const { return (FBits & (1u << unsigned(o))) != 0; }
    constexpr bool operator==(const TdaRecordViewOKCancelOptions&) const = default;

private:
    unsigned FBits = 0;
};

enum TdaRecordViewStyle { rvsVertical, rvsHorizontal };

struct TdaVertEditSpacing {
    int BetweenLabelEdit = 5;
    int BetweenRow = 2;
};
struct TdaHorzEditSpacing {
    int BetweenLabelEdit = 1;
    int BetweenEditsInRow = 5;
    int BetweenRow = 2;
    int LabelIndent = 1;
};
struct TdaEditSpacing {
    TdaVertEditSpacing VerticalView;
    TdaHorzEditSpacing HorizontalView;
};
struct TdaMargin {
    int LeftOffset = 5;
    int RightOffset = 5;
    int TopOffset = 5;
    int BottomOffset = 5;
};
// TdaFormPosition (data/FormPosition.h): values below 1 mean automatic (centred in the work
// area, sized to the fields).

// The window border styles (scoped: the calendar's control border uses the short names).
enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog };
