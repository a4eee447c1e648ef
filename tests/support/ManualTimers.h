#pragma once
// Manual timers for tests: while a TManualTimers is alive, MakeTimer() answers timers that
// only run when the test fires them. Timers are remembered in the order they were made;
// a destroyed timer leaves its slot empty.
#include "platform/Timers.h"

#include <memory>
#include <vector>

class TManualTimer : public ITimer {
public:
    int Interval() const override { return FInterval; }
    void SetInterval(int milliseconds) override { FInterval = milliseconds; }
    bool Enabled() const override { return FEnabled; }
    void SetEnabled(bool on) override
    {
        if (on && !FEnabled)
            ++Starts;
        FEnabled = on;
    }
    // Runs the handler as the interval's end would, when the timer is enabled; answers
    // whether it ran.
    bool Fire()
    {
        if (!FEnabled || !OnTimer)
            return false;
        ++Fired;
        OnTimer();
        return true;
    }
    int Starts = 0;   // times the timer went from stopped to running
    int Fired = 0;

private:
    int FInterval = 1000;
    bool FEnabled = false;
};

class TManualTimers {
public:
    TManualTimers()
        : FScope([this] {
              auto timer = std::make_unique<TManualTimer>();
              auto alive = std::make_shared<bool>(true);
              TManualTimer* manual = timer.get();
              auto tracked = std::make_unique<TTracked>(std::move(timer), alive);
              FMade.push_back({manual, tracked.get(), alive});
              return std::unique_ptr<ITimer>(std::move(tracked));
          })
    {
    }
    // The timers made and still alive, in order.
    std::vector<TManualTimer*> Alive() const
    {
        std::vector<TManualTimer*> out;
        for (const auto& m : FMade)
            if (*m.Alive)
                out.push_back(m.Timer);
        return out;
    }
    // The manual timer behind a timer a control holds; null when it is not one of these.
    TManualTimer* Of(const ITimer& timer) const
    {
        for (const auto& m : FMade)
            if (*m.Alive && m.Made == &timer)
                return m.Timer;
        return nullptr;
    }
    // The alive timer with this interval made last; null when none.
    TManualTimer* WithInterval(int milliseconds) const
    {
        for (auto it = FMade.rbegin(); it != FMade.rend(); ++it)
            if (*it->Alive && it->Timer->Interval() == milliseconds)
                return it->Timer;
        return nullptr;
    }

private:
    // Forwards to the manual timer and marks its slot empty when destroyed.
    class TTracked : public ITimer {
    public:
        TTracked(std::unique_ptr<TManualTimer> timer, std::shared_ptr<bool> alive)
            : FTimer(std::move(timer)), FAlive(std::move(alive))
        {
            FTimer->OnTimer = [this] {
                if (OnTimer)
                    OnTimer();
            };
        }
        ~TTracked() override { *FAlive = false; }
        int Interval() const override { return FTimer->Interval(); }
        void SetInterval(int milliseconds) override { FTimer->SetInterval(milliseconds); }
        bool Enabled() const override { return FTimer->Enabled(); }
        void SetEnabled(bool on) override { FTimer->SetEnabled(on); }

    private:
        std::unique_ptr<TManualTimer> FTimer;
        std::shared_ptr<bool> FAlive;
    };
    struct TMade {
        TManualTimer* Timer;
        const ITimer* Made;   // what MakeTimer answered
        std::shared_ptr<bool> Alive;
    };
    std::vector<TMade> FMade;
    TTimerFactoryScope FScope;
};
