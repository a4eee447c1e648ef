/*
 * Makes timers through a replaceable factory: MakeTimer uses the installed function when one is
 * set and a QTimer-backed TQtTimer otherwise. TTimerFactoryScope swaps a factory in and restores
 * the one it replaced.
 */
#include "platform/Timers.h"

#include <QTimer>

namespace {

class TQtTimer : public ITimer {
public:
    TQtTimer()
    {
        FTimer.setInterval(1000);
        // OnTimer is read at each timeout, so it may be set or changed after the timer is built.
        QObject::connect(&FTimer, &QTimer::timeout, [this] {
            if (OnTimer)
                OnTimer();
        });
    }
    int Interval() const override { return FTimer.interval(); }
    void SetInterval(int milliseconds) override { FTimer.setInterval(milliseconds); }
    bool Enabled() const override { return FTimer.isActive(); }
    void SetEnabled(bool on) override
    {
        if (!on)
            FTimer.stop();
        else if (!FTimer.isActive())
            FTimer.start();
    }

private:
    QTimer FTimer;
};

TTimerFactory& Factory()
{
    static TTimerFactory factory;
    return factory;
}

}

std::unique_ptr<ITimer> MakeTimer()
{
    if (Factory())
        return Factory()();
    return std::make_unique<TQtTimer>();
}

TTimerFactoryScope::TTimerFactoryScope(TTimerFactory factory) : FPrevious(Factory())
{
    Factory() = std::move(factory);
}

TTimerFactoryScope::~TTimerFactoryScope() { Factory() = std::move(FPrevious); }
