#pragma once
// Timers made through one factory, so that tests can fire them: controls ask MakeTimer() for
// their timers (a search delay, an auto-scroll tick) instead of holding a QTimer. The
// program's factory makes QTimer-backed timers; a test installs a factory of manual timers
// (tests/support/ManualTimers.h) and fires them itself, so no test waits for the clock.
#include <functional>
#include <memory>

class ITimer {
public:
    virtual ~ITimer() = default;
    virtual int Interval() const = 0;
    virtual void SetInterval(int milliseconds) = 0;
    virtual bool Enabled() const = 0;
    // Enabling a running timer does not restart it; disabling stops it.
    virtual void SetEnabled(bool on) = 0;
    // Runs when the interval has passed (the timer keeps running until disabled).
    std::function<void()> OnTimer;
};

using TTimerFactory = std::function<std::unique_ptr<ITimer>()>;

// A timer from the factory in force (disabled, interval 1000 ms).
std::unique_ptr<ITimer> MakeTimer();

// Installs `factory` for the scope's life (tests).
class TTimerFactoryScope {
public:
    explicit TTimerFactoryScope(TTimerFactory factory);
    ~TTimerFactoryScope();
    TTimerFactoryScope(const TTimerFactoryScope&) = delete;
    TTimerFactoryScope& operator=(const TTimerFactoryScope&) = delete;
private:
    TTimerFactory FPrevious;
};
