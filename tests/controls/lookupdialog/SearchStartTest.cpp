// When a released key starts an incremental search.
#include "controls/lookupdialog/SearchStart.h"
#include "platform/widgets/VirtualKeys.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* what;
    const char* text;
    const char* last;
    int key;
    bool showMatch;
    TSearchStart expected;
};

// The rows show that a changed text alone does not decide. Letters, digits, space, keypad digits
// and punctuation give Start, while Ctrl, Shift, arrows, Home and F5 give None even when the text
// differs from the last one. Backspace gives Start without the match text and DeletedOnly with it.
// Delete with the match text gives DeletedOnly even when it leaves the text empty.
TEST(SearchStart, Decision)
{
    // Each row holds, in order: its name, the current text, the last text, the released key,
    // whether the match text is shown, and the expected decision.
    const Case cases[] = {
        {"a letter that changed the text", "me", "m", 'E', false, TSearchStart::Start},
        {"a digit", "1", "", '1', false, TSearchStart::Start},
        {"space", "a ", "a", VK_SPACE, false, TSearchStart::Start},
        {"keypad digit", "7", "", VK_NUMPAD0 + 7, false, TSearchStart::Start},
        {"punctuation", "a-", "a", VK_OEM_MINUS, false, TSearchStart::Start},
        {"the same text again", "met", "met", 'T', false, TSearchStart::None},
        {"the Ctrl key", "met", "me", VK_CONTROL, false, TSearchStart::None},
        {"the Shift key", "Met", "me", VK_SHIFT, false, TSearchStart::None},
        {"arrow left", "met", "me", VK_LEFT, false, TSearchStart::None},
        {"arrow down", "met", "me", VK_DOWN, false, TSearchStart::None},
        {"Home", "met", "me", VK_HOME, false, TSearchStart::None},
        {"F5", "met", "me", VK_F1 + 4, false, TSearchStart::None},
        {"Backspace searches without the match text", "me", "met", VK_BACK, false, TSearchStart::Start},
        {"Backspace with the match text", "me", "met", VK_BACK, true, TSearchStart::DeletedOnly},
        {"Delete with the match text", "", "m", VK_DELETE, true, TSearchStart::DeletedOnly},
        {"a letter with the match text", "meta", "met", 'A', true, TSearchStart::Start},
    };
    // Streaming c.what after the check names the failing row in the report, since every row runs
    // in the same loop.
    for (const Case& c : cases)
        EXPECT_EQ(DecideSearchStart(QString::fromUtf8(c.text), QString::fromUtf8(c.last), c.key, c.showMatch),
                  c.expected)
            << c.what;
}

// With the flag set, 333 is halved to 166, so the half pixel of 333 / 2 is dropped. Without the
// flag the interval passes through unchanged.
TEST(SearchStart, IntervalIsHalvedOnTheEnginesDatasets)
{
    EXPECT_EQ(SearchTimerInterval(333, true), 166);
    EXPECT_EQ(SearchTimerInterval(333, false), 333);
}

} // namespace
