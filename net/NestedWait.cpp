/*
 * Keeps, per thread, a linked stack of active waits, with the newest at tInnermost and each one
 * pointing to the wait it was started inside. Constructing a wait pushes it and destroying it
 * unlinks it. Run processes events until its condition, its interrupt flag or its deadline ends
 * it. The static functions walk the stack. A single event filter, installed once an application
 * object exists, interrupts every wait when a top-level window closes or the application quits.
 */
#include "net/NestedWait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {
// Being thread_local, the stack a thread walks holds only the waits of that thread.
thread_local NestedWait* tInnermost = nullptr;

// Ends every wait when a top-level window closes or the application quits.
class TCloseWatcher : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->isWindow())
            NestedWait::InterruptAll();
        // A quit asked for while a wait runs: the main loop cannot end before the wait does.
        if (event->type() == QEvent::Quit && watched == QCoreApplication::instance())
            NestedWait::InterruptAll();
        return false;
    }
};

void EnsureCloseWatcher()
{
    // Becomes true only once an application exists, so a wait created before that leaves a later
    // wait to try again.
    static bool installed = false;
    auto* app = QCoreApplication::instance();
    if (installed || !app)
        return;
    installed = true;
    auto* watcher = new TCloseWatcher;
    watcher->setParent(app);
    app->installEventFilter(watcher);
    // aboutToQuit is a second route by which all waits are interrupted.
    QObject::connect(app, &QCoreApplication::aboutToQuit, [] { NestedWait::InterruptAll(); });
}
} // namespace

NestedWait::NestedWait(const QObject* owner) : FOwner(owner), FOuter(tInnermost)
{
    tInnermost = this;
    EnsureCloseWatcher();
}

NestedWait::~NestedWait()
{
    // Waits end innermost first; unlink this one wherever it stands.
    NestedWait** p = &tInnermost;
    // Walking by pointer-to-link makes removing the head and removing an inner wait the same
    // assignment.
    while (*p && *p != this)
        p = &(*p)->FOuter;
    if (*p)
        *p = FOuter;
}

bool NestedWait::Run(const std::function<bool()>& done) { return Run(done, -1); }

bool NestedWait::Run(const std::function<bool()>& done, int timeoutMs)
{
    // FInterrupted is never reset, so a wait object that was interrupted answers false at once on
    // any later Run.
    FTimedOut = false;
    QTimer pulse;
    // The timer only posts events: without it WaitForMoreEvents could sleep while nothing else
    // arrives, and done() would not be tested again.
    pulse.start(100);
    QDeadlineTimer deadline(timeoutMs < 0 ? QDeadlineTimer::Forever : QDeadlineTimer(timeoutMs));
    for (;;) {
        if (FInterrupted)
            return false;
        // The condition is tested before the deadline, so a condition that holds at expiry still
        // gives true.
        if (done())
            return true;
        if (deadline.hasExpired()) {
            FTimedOut = true;
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

void NestedWait::Interrupt(const QObject* owner)
{
    // Only waits on the stack now are marked; a wait pushed later starts unmarked.
    for (NestedWait* w = tInnermost; w; w = w->FOuter)
        if (w->FOwner == owner)
            w->FInterrupted = true;
}

void NestedWait::InterruptAll()
{
    for (NestedWait* w = tInnermost; w; w = w->FOuter)
        w->FInterrupted = true;
}

int NestedWait::ActiveCount()
{
    int n = 0;
    for (NestedWait* w = tInnermost; w; w = w->FOuter)
        ++n;
    return n;
}
