#pragma once
// NestedWait: a wait that looks blocking to its caller but keeps the program's events
// flowing. It blocks in the event loop (a 100 ms timer wakes it to re-test its condition)
// until the condition holds or the wait is interrupted. An interrupt reaches exactly the
// waits that are active at that moment: a wait that starts later is never ended by it.
// Closing a top-level window or quitting the application interrupts every active wait.
#include <QObject>
#include <functional>

class NestedWait {
public:
    // owner: the component whose Interrupt ends this wait.
    explicit NestedWait(const QObject* owner);
    ~NestedWait();
    NestedWait(const NestedWait&) = delete;
    NestedWait& operator=(const NestedWait&) = delete;

    // Processes events until done() answers true (→ true) or the wait is interrupted (→ false).
    bool Run(const std::function<bool()>& done);
    // Like Run, but also gives up after timeoutMs milliseconds (→ false, TimedOut() true).
    bool Run(const std::function<bool()>& done, int timeoutMs);
    bool TimedOut() const { return FTimedOut; }

    // Interrupts the active waits of one owner, or all active waits.
    static void Interrupt(const QObject* owner);
    static void InterruptAll();
    static int ActiveCount();

private:
    const QObject* FOwner;
    bool FInterrupted = false;
    bool FTimedOut = false;
    NestedWait* FOuter;
};
