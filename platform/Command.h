#pragma once
// Every command a window runs (a button, a menu entry) goes through RunCommand: exceptions
// never cross the event loop; they end the command and are shown in the error box.
#include <functional>

// Runs `command`; on an exception shows its message in the error box (EAbort silently) and
// returns false.
bool RunCommand(const std::function<void()>& command);

// Keeps a long command from starting again while it runs (window events are still pumped).
class TBusyFlag {
public:
    bool IsBusy() const { return FBusy; }
    class Hold {
    public:
        explicit Hold(TBusyFlag& f) : FFlag(f) { FFlag.FBusy = true; }
        ~Hold() { FFlag.FBusy = false; }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
    private:
        TBusyFlag& FFlag;
    };
private:
    bool FBusy = false;
};
