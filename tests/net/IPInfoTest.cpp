// Host lookups: the request queue, cancellation and results through a scripted resolver,
// and real lookups of names the hosts file holds.
#include "net/SkIPInfo.h"
#include "tests/net/support/LoopbackPeer.h"

#include <gtest/gtest.h>
#include <condition_variable>
#include <map>
#include <set>
#include <mutex>

namespace {
// A resolver whose answers the test scripts. Held names wait until released, so the test
// decides when and in which order lookups end.
class TScriptedResolver : public IHostResolver {
public:
    // Answers by name; a name in neither Hosts nor Codes resolves to itself with address 10.9.9.9.
    std::map<QString, THostEntry> Hosts;
    // A failure code per name, returned before Hosts is consulted.
    std::map<QString, int> Codes;
    void SetHold(bool on)
    {
        std::lock_guard<std::mutex> g(FLock);
        FHoldAll = on;
    }

    // Records each name, then blocks while holding is on unless this name or all names were
    // released; a scripted code is returned without filling entry.
    int HostByName(const QString& name, THostEntry& entry) override
    {
        std::unique_lock<std::mutex> lock(FLock);
        FAsked << name;
        // The predicate is rechecked on each notify, so every waiter wakes but only released names
        // go on.
        FChanged.wait(lock, [&] { return !FHoldAll || FReleased.count(name) || FReleaseAll; });
        if (Codes.count(name))
            return Codes[name];
        entry = Hosts.count(name) ? Hosts[name] : THostEntry{name, {}, {QStringLiteral("10.9.9.9")}};
        return 0;
    }
    // Every address resolves to reverse.test with 10.1.2.3.
    int HostByAddress(uint32_t address, THostEntry& entry) override
    {
        entry = {QStringLiteral("reverse.test"), {}, {QStringLiteral("10.1.2.3")}};
        return 0;
    }
    // Only "http" is known, with alias www and port 80; an empty protocol comes back as tcp, any
    // other name fails with 11004.
    int ServiceByName(const QString& name, const QString& protocol, TServiceEntry& entry) override
    {
        if (name != QLatin1String("http"))
            return 11004;
        entry = {QStringLiteral("http"), {QStringLiteral("www")}, 80, protocol.isEmpty() ? QStringLiteral("tcp") : protocol};
        return 0;
    }
    int ServiceByPort(quint16 port, const QString& protocol, TServiceEntry& entry) override
    {
        // Only port 80 is known; other ports fail with 11004.
        if (port != 80)
            return 11004;
        entry = {QStringLiteral("http"), {}, 80, QStringLiteral("tcp")};
        return 0;
    }

    // Releases are permanent: a name in FReleased also passes later lookups of it.
    void Release(const QStringList& names)
    {
        std::lock_guard<std::mutex> g(FLock);
        for (const QString& n : names)
            FReleased.insert(n);
        FChanged.notify_all();
    }
    // Lets every current and later lookup through, whatever the hold.
    void ReleaseAll()
    {
        std::lock_guard<std::mutex> g(FLock);
        FReleaseAll = true;
        FChanged.notify_all();
    }
    // Returns a copy taken under the lock, since lookups append to FAsked from worker threads.
    QStringList Asked()
    {
        std::lock_guard<std::mutex> g(FLock);
        return FAsked;
    }

private:
    std::mutex FLock;
    std::condition_variable FChanged;
    std::set<QString> FReleased;
    bool FHoldAll = false;
    bool FReleaseAll = false;
    QStringList FAsked;
};

// A snapshot made inside OnRequestComplete, so each entry shows the properties as that completion
// left them.
struct TCompleted {
    int Id, Code;
    QString Description, Name, Address;
    QStringList Others, Aliases;
};

struct Fixture {
    std::shared_ptr<TScriptedResolver> Resolver = std::make_shared<TScriptedResolver>();
    TskIPInfo Info;
    std::vector<TCompleted> Completed;
    std::vector<int> Errors;
    Fixture()
    {
        Info.SetWinsockLoaded(true);
        Info.SetResolver(Resolver);
        // Properties are read at callback time; read after WaitUntil they would show only the
        // latest completion.
        Info.OnRequestComplete = [this](QObject*, int id, int code, const QString& d) {
            Completed.push_back({id, code, d, Info.HostName(), Info.HostAddress(), Info.OtherAddresses(), Info.HostAliases()});
        };
        Info.OnError = [this](QObject*, int code, const QString&) { Errors.push_back(code); };
    }
    ~Fixture()
    {
        // Workers still waiting end before the resolver's script goes away.
        Resolver->ReleaseAll();
        // Cancels whatever is still queued before the component and the resolver are destroyed.
        Info.SetPendingRequests(0);
    }
};
} // namespace

TEST(IPInfo, QueueHoldsNinetySixAndTakesANewOneAfterAReply)
{
    Fixture f;
    // Held lookups stay pending, so 96 requests fill the queue.
    f.Resolver->SetHold(true);
    for (int i = 0; i < 96; ++i)
        f.Info.SetHostName(QStringLiteral("h%1.test").arg(i));
    EXPECT_EQ(f.Info.PendingRequests(), 96);
    // RaiseErrors is on by default, so the 97th request throws 131 and is not queued.
    try {
        f.Info.SetHostName(QStringLiteral("one-too-many.test"));
        FAIL() << "the 97th lookup was accepted";
    } catch (const EskIPInfo& e) {
        EXPECT_EQ(e.Code(), 131);
        EXPECT_EQ(e.Message(), "131: Request queue is full.");
    }
    EXPECT_EQ(f.Info.PendingRequests(), 96);

    // One released lookup ends and frees one place, so the next request is accepted and the count
    // is back at 96.
    f.Resolver->Release({QStringLiteral("h5.test")});
    ASSERT_TRUE(WaitUntil([&] { return f.Completed.size() == 1; }));
    EXPECT_EQ(f.Info.PendingRequests(), 95);
    EXPECT_EQ(f.Completed[0].Name, "h5.test");
    f.Info.SetHostName(QStringLiteral("late.test"));
    EXPECT_EQ(f.Info.LastErrorCode(), 0);
    EXPECT_EQ(f.Info.PendingRequests(), 96);

    // The 95 still held plus late.test complete, 97 completions in all, with no errors.
    f.Resolver->ReleaseAll();
    ASSERT_TRUE(WaitUntil([&] { return f.Info.PendingRequests() == 0; }));
    EXPECT_EQ(f.Completed.size(), 97u);
    EXPECT_TRUE(f.Errors.empty());
}

TEST(IPInfo, CancelledLookupsReportLateResultsAsUnknownRequests)
{
    Fixture f;
    f.Resolver->SetHold(true);
    f.Info.SetHostName(QStringLiteral("a.test"));
    f.Info.SetHostName(QStringLiteral("b.test"));
    // LastRequestID right after b.test is b's number.
    const int firstOfCancelled = f.Info.LastRequestID();
    f.Info.SetHostName(QStringLiteral("c.test"));
    f.Info.SetPendingRequests(1);   // cancels b and c, keeps a
    EXPECT_EQ(f.Info.PendingRequests(), 1);
    f.Info.SetPendingRequests(5);   // a larger number changes nothing
    EXPECT_EQ(f.Info.PendingRequests(), 1);
    f.Info.SetPendingRequests(0);
    EXPECT_EQ(f.Info.PendingRequests(), 0);
    EXPECT_GT(firstOfCancelled, 0);

    // Released, the three cancelled lookups still finish in the resolver; each result goes to
    // OnError with 132, never to OnRequestComplete.
    f.Resolver->ReleaseAll();
    ASSERT_TRUE(WaitUntil([&] { return f.Errors.size() == 3; }));
    EXPECT_EQ(f.Errors, (std::vector<int>{132, 132, 132}));
    EXPECT_TRUE(f.Completed.empty());
    // The properties are as the last setter left them.
    EXPECT_EQ(f.Info.HostName(), "c.test");
    // The cancelled results changed nothing, so HostAddress stays 0.0.0.0.
    EXPECT_EQ(f.Info.HostAddress(), "0.0.0.0");
    EXPECT_TRUE(f.Info.OtherAddresses().isEmpty());

    // Numbers of lookups still out are not given again.
    f.Info.SetHostName(QStringLiteral("d.test"));
    // d.test completes normally, so its number is not among the cancelled ones whose late results
    // are refused.
    ASSERT_TRUE(WaitUntil([&] { return f.Completed.size() == 1; }));
    EXPECT_EQ(f.Completed[0].Name, "d.test");
}

TEST(IPInfo, ResultsFillTheHostPropertiesEachWithItsOwnLookup)
{
    Fixture f;
    // A different canonical name, two aliases and four addresses, one repeated and one IPv6.
    f.Resolver->Hosts[QStringLiteral("multi.test")] = {
        QStringLiteral("multi.example.test"), {QStringLiteral("m1.test"), QStringLiteral("m2.test")},
        {QStringLiteral("10.0.0.1"), QStringLiteral("10.0.0.2"), QStringLiteral("10.0.0.1"), QStringLiteral("fd00::3")}};
    f.Resolver->Hosts[QStringLiteral("a.test")] = {QStringLiteral("a.test"), {}, {QStringLiteral("192.0.2.1")}};
    f.Resolver->Hosts[QStringLiteral("b.test")] = {QStringLiteral("b.test"), {}, {QStringLiteral("198.51.100.2")}};

    f.Info.SetHostName(QStringLiteral("multi.test"));
    ASSERT_TRUE(WaitUntil([&] { return f.Completed.size() == 1; }));
    const TCompleted& m = f.Completed[0];
    EXPECT_EQ(m.Id, f.Info.LastRequestID());
    EXPECT_EQ(m.Code, 0);
    EXPECT_EQ(m.Description, "Ok");
    EXPECT_EQ(m.Name, "multi.example.test");
    EXPECT_EQ(m.Address, "10.0.0.1");
    EXPECT_EQ(m.Others, (QStringList{"10.0.0.2", "fd00::3"}));
    EXPECT_EQ(m.Aliases, (QStringList{"m1.test", "m2.test"}));

    // Two lookups that end together: each reply carries its own result.
    f.Resolver->SetHold(true);
    f.Info.SetHostName(QStringLiteral("a.test"));
    const int idA = f.Info.LastRequestID();
    f.Info.SetHostName(QStringLiteral("b.test"));
    const int idB = f.Info.LastRequestID();
    // Waiting until multi.test, a.test and b.test were all asked means both held lookups are
    // blocked before the release, so they end together.
    ASSERT_TRUE(WaitUntil([&] { return f.Resolver->Asked().size() == 3; }));
    // Released in reverse order; completions are matched by Id, not by position.
    f.Resolver->Release({QStringLiteral("b.test"), QStringLiteral("a.test")});
    ASSERT_TRUE(WaitUntil([&] { return f.Completed.size() == 3; }));
    for (size_t i = 1; i < 3; ++i) {
        const TCompleted& c = f.Completed[i];
        EXPECT_EQ(c.Address, c.Id == idA ? "192.0.2.1" : "198.51.100.2") << c.Id;
        EXPECT_EQ(c.Name, c.Id == idA ? "a.test" : "b.test") << c.Id;
        EXPECT_TRUE(c.Id == idA || c.Id == idB);
        EXPECT_TRUE(c.Others.isEmpty());
    }
}

TEST(IPInfo, LongNamesAreCutAndFailuresCarryTheirTexts)
{
    Fixture f;
    const QString longName = QString(120, QLatin1Char('n'));
    // The name is cut to 96 characters before it is stored and before it reaches the resolver.
    f.Info.SetHostName(longName);
    EXPECT_EQ(f.Info.HostName(), longName.left(96));
    ASSERT_TRUE(WaitUntil([&] { return f.Completed.size() == 1; }));
    EXPECT_EQ(f.Resolver->Asked().value(0), longName.left(96));

    const struct { const char* name; int code; const char* text; } rows[] = {
        {"e1.test", 11001, "[11001] Host not found."},
        {"e2.test", 11002, "[11002] Non-authoritative 'Host not found' (try again or check DNS setup)."},
        {"e3.test", 11003, "[11003] Non-recoverable errors: FORMERR, REFUSED, NOTIMP."},
        {"e4.test", 11004, "[11004] Valid name, no data record (check DNS setup)."},
    };
    for (const auto& row : rows) {
        // The scripted code makes the resolver fail without filling the entry; Completed is
        // cleared so each row's completion sits at index 0.
        f.Resolver->Codes[QString::fromLatin1(row.name)] = row.code;
        f.Completed.clear();
        f.Info.SetHostName(QString::fromLatin1(row.name));
        ASSERT_TRUE(WaitUntil([&] { return f.Completed.size() == 1; }));
        EXPECT_EQ(f.Completed[0].Code, row.code);
        // The description is the code in brackets followed by its text.
        EXPECT_EQ(f.Completed[0].Description, row.text);
        // A failed lookup leaves what the setter set.
        EXPECT_EQ(f.Completed[0].Name, row.name);
        EXPECT_EQ(f.Completed[0].Address, "0.0.0.0");
    }
}

TEST(IPInfo, AddressesServicesAndRefusedStarts)
{
    Fixture f;
    f.Info.SetRaiseErrors(false);
    // Each fails the four-part dotted form: too few parts, a part over 255, too many parts, the
    // short form, an empty part; each gives 10022 and starts no lookup.
    const QString bad[] = {"1.2.3", "999.1.1.1", "1.2.3.4.5", "127.1", "1..2.3"};
    for (const QString& text : bad) {
        f.Info.SetHostAddress(text);
        EXPECT_EQ(f.Info.LastErrorCode(), 10022) << text.toStdString();
        EXPECT_EQ(f.Info.PendingRequests(), 0) << text.toStdString();
    }
    f.Info.SetHostAddress(QString());
    EXPECT_EQ(f.Info.LastErrorCode(), 0);
    EXPECT_EQ(f.Info.PendingRequests(), 0);
    EXPECT_EQ(f.Info.HostAddress(), "0.0.0.0");

    // The reverse lookup fills HostName while HostAddress keeps the address asked.
    f.Info.SetHostAddress(QStringLiteral("10.1.2.3"));
    ASSERT_TRUE(WaitUntil([&] { return f.Completed.size() == 1; }));
    EXPECT_EQ(f.Completed[0].Name, "reverse.test");
    EXPECT_EQ(f.Completed[0].Address, "10.1.2.3");

    // The protocol is cut to 24 characters, and service names below to 23.
    f.Info.SetServiceProtocol(QString(30, QLatin1Char('p')));
    EXPECT_EQ(f.Info.ServiceProtocol().size(), 24);
    // With an empty protocol the resolver answers tcp, which becomes ServiceProtocol.
    f.Info.SetServiceProtocol(QString());
    f.Info.SetServiceName(QStringLiteral("http"));
    ASSERT_TRUE(WaitUntil([&] { return f.Completed.size() == 2; }));
    EXPECT_EQ(f.Info.ServicePort(), 80);
    EXPECT_EQ(f.Info.ServiceProtocol(), "tcp");
    EXPECT_EQ(f.Info.ServiceAliases(), QStringList{"www"});
    // Port 8 is unknown to the scripted resolver: the completion carries 11004 and ServicePort
    // keeps 8.
    f.Info.SetServicePort(8);
    ASSERT_TRUE(WaitUntil([&] { return f.Completed.size() == 3; }));
    EXPECT_EQ(f.Completed[2].Code, 11004);
    EXPECT_EQ(f.Info.ServicePort(), 8);
    f.Info.SetServiceName(QString(30, QLatin1Char('s')));
    EXPECT_EQ(f.Info.ServiceName().size(), 23);

    // Without SetWinsockLoaded a lookup is refused with 10093 and nothing is queued.
    TskIPInfo unloaded;
    unloaded.SetRaiseErrors(false);
    unloaded.SetHostName(QStringLiteral("localhost"));
    EXPECT_EQ(unloaded.LastErrorCode(), 10093);
    EXPECT_EQ(unloaded.PendingRequests(), 0);
}

TEST(IPInfo, DestroyedWhileLookupsRunIsSafe)
{
    auto resolver = std::make_shared<TScriptedResolver>();
    // Holding keeps the ten lookups blocked in the resolver when the component is destroyed at the
    // end of the block.
    resolver->SetHold(true);
    {
        TskIPInfo info;
        info.SetWinsockLoaded(true);
        info.SetResolver(resolver);
        int fired = 0;
        info.OnRequestComplete = [&](QObject*, int, int, const QString&) { ++fired; };
        for (int i = 0; i < 10; ++i)
            info.SetHostName(QStringLiteral("gone%1.test").arg(i));
        // Waits until at least eight have reached the resolver, so the component is destroyed with
        // lookups in flight.
        ASSERT_TRUE(WaitUntil([&] { return resolver->Asked().size() >= 8; }));
    }
    // Released only after destruction, so every result arrives after the component is gone.
    resolver->ReleaseAll();
    // The results have nowhere to go; nothing may touch the destroyed component.
    WaitUntil([&] { return resolver->Asked().size() == 10; }, 5000);
    // A short extra wait gives late results time to be delivered; the test passes if nothing
    // crashes.
    WaitUntil([] { return false; }, 100);
}

TEST(IPInfo, RealLookupsOfHostsFileNames)
{
    TskIPInfo info;
    info.SetWinsockLoaded(true);
    std::vector<int> codes;
    info.OnRequestComplete = [&](QObject*, int, int code, const QString&) { codes.push_back(code); };
    // Uses the system resolver and relies on localhost being in the hosts file.
    info.SetHostName(QStringLiteral("localhost"));
    ASSERT_TRUE(WaitUntil([&] { return codes.size() == 1; }));
    ASSERT_EQ(codes[0], 0);
    EXPECT_EQ(info.HostAddress(), "127.0.0.1");
    EXPECT_FALSE(info.HostName().isEmpty());
    // The primary address is not repeated among the others.
    EXPECT_FALSE(info.OtherAddresses().contains("127.0.0.1"));

    info.SetHostAddress(QStringLiteral("127.0.0.1"));
    ASSERT_TRUE(WaitUntil([&] { return codes.size() == 2; }));
    ASSERT_EQ(codes[1], 0);
    EXPECT_EQ(info.HostAddress(), "127.0.0.1");
    EXPECT_FALSE(info.HostName().isEmpty());
    EXPECT_TRUE(info.OtherAddresses().isEmpty());
}
