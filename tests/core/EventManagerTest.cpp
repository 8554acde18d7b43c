/*
 * Exercises the event bus through its static calls: listeners subscribed under a name run in order
 * when it is raised, and equality of listeners decides which one an unsubscribe takes out. The
 * fixture puts a bus into a fresh engine before each of its tests, and handlers write into one
 * journal whose order is the evidence. The tests at the end do without the fixture, to cover calls
 * made with no bus and a bus that went away with its engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventManager.h"
#include "support/LogCapture.h"
#include "support/TestEngine.h"

namespace {

using Vantorel::Managers::EventManager;
using Vantorel::Managers::EventParams;
using Vantorel::Managers::Listener;

// Handlers that write their name into a shared journal.
struct Receiver {
    std::string name;
    // Not owned, and written through unchecked, so it must be set before a handler runs.
    std::vector<std::string>* journal = nullptr;
    // Keeps the pointers themselves, which shows that the caller's params arrive by address and
    // that a raise without params passes null.
    std::vector<const EventParams*> seen;

    void OnA(const EventParams* p) {
        seen.push_back(p);
        journal->push_back(name + ".A");
    }
    void OnB(const EventParams* p) {
        seen.push_back(p);
        journal->push_back(name + ".B");
    }
};

class EventManagerTest : public ::testing::Test {
protected:
    // The bus has to exist before a test subscribes: a subscription made without one is dropped,
    // even if a bus appears later.
    void SetUp() override { rt::Object::create("EventManager")->add_component<EventManager>(); }

    // A listener keyed by `key` on this fixture that runs `body` after journaling `label`.
    Listener Make(int key, std::string label, std::function<void()> body = {}) {
        // The closure captures the fixture, so such a listener must not run after its test. With
        // the default empty `body` it leaves just the journal entry.
        return Listener(this, key, [this, label, body](const EventParams*) {
            m_Journal.push_back(label);
            if (body) body();
        });
    }

    testing_support::TestEngine m_Engine;
    std::vector<std::string> m_Journal;
};

TEST_F(EventManagerTest, ListenersRunInSubscriptionOrderWithTheSameParams) {
    Receiver r1{"r1", &m_Journal, {}};
    Receiver r2{"r2", &m_Journal, {}};
    EventManager::StartListening("Hit", Listener(&r1, &Receiver::OnA));
    EventManager::StartListening("Hit", Listener(&r2, &Receiver::OnB));
    EventManager::StartListening("Hit", Listener(&r1, &Receiver::OnA));  // twice: runs twice

    EventParams params{{"_amount", 3}};
    EventManager::TriggerEvent("Hit", params);
    EventManager::TriggerEvent("Hit");

    EXPECT_EQ(m_Journal,
              (std::vector<std::string>{"r1.A", "r2.B", "r1.A", "r1.A", "r2.B", "r1.A"}));
    // Compares addresses, not contents: r1 is subscribed twice, so it sees each raise twice.
    EXPECT_EQ(r1.seen, (std::vector<const EventParams*>{&params, &params, nullptr, nullptr}));
    EXPECT_EQ(r2.seen, (std::vector<const EventParams*>{&params, nullptr}));
}

TEST_F(EventManagerTest, StopListeningRemovesOnlyTheMostRecentEqualSubscription) {
    Receiver r1{"r1", &m_Journal, {}};
    Receiver r2{"r2", &m_Journal, {}};
    EventManager::StartListening("Hit", Listener(&r1, &Receiver::OnA));
    EventManager::StartListening("Hit", Listener(&r2, &Receiver::OnA));
    EventManager::StartListening("Hit", Listener(&r1, &Receiver::OnA));
    EventManager::StartListening("Hit", Listener(&r2, &Receiver::OnB));

    // Not equal: other handler of the same receiver, same handler of another receiver,
    // the right pair under another event name.
    EventManager::StopListening("Hit", Listener(&r1, &Receiver::OnB));
    EventManager::StopListening("Miss", Listener(&r1, &Receiver::OnA));
    EventManager::StopListening("Hit", Listener(this, 0, [](const EventParams*) {}));
    // Built afresh: equal to the last r1.A subscription.
    EventManager::StopListening("Hit", Listener(&r1, &Receiver::OnA));

    // Subscribed were r1.A, r2.A, r1.A, r2.B, and the third is gone. Had the first been taken
    // instead, the journal would read r2.A, r1.A, r2.B.
    EventManager::TriggerEvent("Hit");
    EXPECT_EQ(m_Journal, (std::vector<std::string>{"r1.A", "r2.A", "r2.B"}));
}

TEST_F(EventManagerTest, KeyedListenersCompareByReceiverAndKey) {
    EventManager::StartListening("Hit", Make(1, "one"));
    EventManager::StartListening("Hit", Make(2, "two"));
    // The handler is left empty because receiver and key alone decide equality; two lambdas could
    // not be compared.
    EventManager::StopListening("Hit", Listener(this, 1, {}));
    EventManager::TriggerEvent("Hit");
    EXPECT_EQ(m_Journal, (std::vector<std::string>{"two"}));
}

TEST_F(EventManagerTest, DispatchRunsOverTheListAsItWasWhenItBegan) {
    bool subscribed = false;
    // Drops itself while it is running; the dispatch under way must still go on to the next
    // listener.
    EventManager::StartListening("Hit", Make(1, "self-removing", [this] {
                                     EventManager::StopListening("Hit", Listener(this, 1, {}));
                                 }));
    // Drops a listener that has not run yet in this dispatch. It still runs this once and is
    // missing from the next raise.
    EventManager::StartListening("Hit", Make(2, "removes-next", [this] {
                                     EventManager::StopListening("Hit", Listener(this, 3, {}));
                                 }));
    EventManager::StartListening("Hit", Make(3, "removed"));
    EventManager::StartListening("Hit", Make(4, "subscriber", [this, &subscribed] {
                                     // Without this guard the second raise would subscribe "late"
                                     // again.
                                     if (subscribed) return;
                                     subscribed = true;
                                     EventManager::StartListening("Hit", Make(5, "late"));
                                 }));

    EventManager::TriggerEvent("Hit");
    EXPECT_EQ(m_Journal,
              (std::vector<std::string>{"self-removing", "removes-next", "removed", "subscriber"}));

    m_Journal.clear();
    EventManager::TriggerEvent("Hit");
    // The second raise sees the edits made during the first: 1 and 3 are gone, and 5 runs last
    // because it was subscribed last.
    EXPECT_EQ(m_Journal, (std::vector<std::string>{"removes-next", "subscriber", "late"}));
}

TEST_F(EventManagerTest, NestedRaiseDispatchesFullyBeforeTheOuterContinues) {
    // The inner raise happens inside the first outer handler, so its entries land before
    // "outer-2". A bus that queued raises would put them after it.
    EventManager::StartListening("Outer",
                                 Make(1, "outer-1", [] { EventManager::TriggerEvent("Inner"); }));
    EventManager::StartListening("Outer", Make(2, "outer-2"));
    EventManager::StartListening("Inner", Make(3, "inner-1"));
    EventManager::StartListening("Inner", Make(4, "inner-2"));

    EventManager::TriggerEvent("Outer");
    EXPECT_EQ(m_Journal, (std::vector<std::string>{"outer-1", "inner-1", "inner-2", "outer-2"}));
}

TEST_F(EventManagerTest, UnheardNamesDoNothing) {
    testing_support::LogCapture log;
    EventManager::StartListening("Hit", Make(1, "hit"));
    EventManager::TriggerEvent("Nobody");
    EventManager::TriggerEvent("");
    // An equal listener is subscribed, but under "Hit", so there is nothing to take out under this
    // name.
    EventManager::StopListening("Nobody", Make(1, "hit"));
    EXPECT_TRUE(m_Journal.empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST(EventManagerWithoutBus, CallsAreHarmlessAndStopListeningIsSilent) {
    testing_support::TestEngine engine;
    testing_support::LogCapture log;
    int calls = 0;
    int receiver = 0;
    EventManager::StopListening("Hit", Listener(&receiver, 1, {}));
    // Checked before the subscription below, because the test makes no claim about what
    // subscribing or raising without a bus logs.
    EXPECT_TRUE(log.Lines().empty());

    EventManager::StartListening("Hit",
                                 Listener(&receiver, 1, [&](const EventParams*) { ++calls; }));
    EventManager::TriggerEvent("Hit");
    EXPECT_EQ(calls, 0);

    // A bus that appears later starts empty.
    rt::Object::create("EventManager")->add_component<EventManager>();
    EventManager::TriggerEvent("Hit");
    EXPECT_EQ(calls, 0);
}

TEST(EventManagerWithoutBus, ABusFromAnEarlierEngineIsGone) {
    int calls = 0;
    int receiver = 0;
    {
        // The scope ends the first engine, and its bus with it, before the second engine starts.
        testing_support::TestEngine first("first");
        rt::Object::create("EventManager")->add_component<EventManager>();
        EventManager::StartListening("Hit",
                                     Listener(&receiver, 1, [&](const EventParams*) { ++calls; }));
    }
    testing_support::TestEngine second("second");
    rt::Object::create("EventManager")->add_component<EventManager>();
    // `calls` and `receiver` outlive both engines, so a listener carried over to the new bus would
    // be counted here.
    EventManager::TriggerEvent("Hit");
    EXPECT_EQ(calls, 0);
}

}  // namespace
