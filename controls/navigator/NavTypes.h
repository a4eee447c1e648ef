#pragma once
// The record navigator's types: button styles, options, autosize and layout kinds, and the
// cause of a button state update.
#include <QString>
#include <cstdint>
#include <initializer_list>

enum TdaNavButtonStyle : std::uint8_t {
    nbsFirst, nbsPrior, nbsNext, nbsLast, nbsInsert, nbsDelete, nbsEdit, nbsPost, nbsCancel, nbsRefresh,
    nbsPriorPage, nbsNextPage, nbsSaveBookmark, nbsRestoreBookmark, nbsFilterDialog, nbsRecordViewDialog,
    nbsLocateDialog, nbsSearchDialog, nbsCustom,
};
constexpr int NavButtonStyleCount = 19;

// A set of styles, one bit per style.
class TdaNavButtonStyles {
public:
    constexpr TdaNavButtonStyles() = default;
    constexpr TdaNavButtonStyles(std::initializer_list<TdaNavButtonStyle> styles)
    {
        for (TdaNavButtonStyle s : styles)
            FBits |= Bit(s);
    }
    // The styles From..To.
    static constexpr TdaNavButtonStyles Range(TdaNavButtonStyle From, TdaNavButtonStyle To)
    {
        TdaNavButtonStyles r;
        for (int s = From; s <= To; ++s)
            r.FBits |= Bit(TdaNavButtonStyle(s));
        return r;
    }
    constexpr bool Contains(TdaNavButtonStyle s) const { return (FBits & Bit(s)) != 0; }
    constexpr void Include(TdaNavButtonStyle s) { FBits |= Bit(s); }
    constexpr void Exclude(TdaNavButtonStyle s) { FBits &= ~Bit(s); }
    constexpr TdaNavButtonStyles operator&(TdaNavButtonStyles o) const { return FromBits(FBits & o.FBits); }
    constexpr TdaNavButtonStyles operator|(TdaNavButtonStyles o) const { return FromBits(FBits | o.FBits); }
    constexpr bool operator==(const TdaNavButtonStyles&) const = default;
    constexpr bool Empty() const { return FBits == 0; }
    constexpr std::uint32_t Bits() const { return FBits; }
    static constexpr TdaNavButtonStyles FromBits(std::uint32_t bits)
    {
        TdaNavButtonStyles r;
        r.FBits = bits & ((1u << NavButtonStyleCount) - 1);
        return r;
    }

private:
    static constexpr std::uint32_t Bit(TdaNavButtonStyle s) { return 1u << unsigned(s); }
    std::uint32_t FBits = 0;
};

inline constexpr TdaNavButtonStyles NavigationStyles = TdaNavButtonStyles::Range(nbsFirst, nbsRestoreBookmark);
inline constexpr TdaNavButtonStyles DialogStyles = TdaNavButtonStyles::Range(nbsFilterDialog, nbsSearchDialog);
inline constexpr TdaNavButtonStyles RepeatingStyles{nbsFirst, nbsPrior, nbsNext, nbsLast, nbsPriorPage, nbsNextPage};
// The buttons of the platform's own navigator (what the table editors show).
inline constexpr TdaNavButtonStyles StandardNavStyles = TdaNavButtonStyles::Range(nbsFirst, nbsRefresh);

enum TdaNavOption { noConfirmDelete };
// noConfirmDelete in the options means: ask before deleting.
class TdaNavOptions {
public:
    constexpr TdaNavOptions() = default;
    constexpr TdaNavOptions(std::initializer_list<TdaNavOption> options)
    {
        for (TdaNavOption o : options)
            FBits |= 1u << unsigned(o);
    }
    constexpr bool Contains(TdaNavOption o) const { return (FBits & (1u << unsigned(o))) != 0; }
    constexpr bool operator==(const TdaNavOptions&) const = default;

private:
    unsigned FBits = 0;
};

enum TdaNavAutoSizeStyle { asSizeNavigator, asSizeNavButtons, asNone };
enum TdaNavLayout { nlHorizontal, nlVertical };
enum TdaUpdateCause { ucDataChanged, ucEditingChanged, ucActiveChanged, ucRefresh };

// The style's name: "nbsFirst" ... "nbsCustom".
QString NavButtonStyleName(TdaNavButtonStyle Style);
// The name without "nbs": "First", "PriorPage", "RecordViewDialog".
QString NavButtonStyleShortName(TdaNavButtonStyle Style);
// The style named Name ("nbs" + short name, exact); false when no style has that name.
bool NavButtonStyleFromName(const QString& Name, TdaNavButtonStyle& Style);
inline bool IsDialogStyle(TdaNavButtonStyle Style) { return DialogStyles.Contains(Style); }
