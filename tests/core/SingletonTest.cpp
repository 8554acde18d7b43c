/*
 * Pins down how a singleton component gets its instance: it records itself on waking or, failing
 * that, is searched for on access. AudioService takes the first way; LazyService blanks out the
 * waking step, so only Instance() can find it. The tests then destroy instances, bring one into
 * reach after misses and change engines, because the remembered instance belongs to the type and
 * could outlast the objects of one test. The final test covers the lookup of database items by
 * name.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/Data/Database.h"
#include "core/LevelLoop/State.h"
#include "core/Utilities/SingletonComponent.h"
#include "support/LogCapture.h"
#include "support/TestEngine.h"

namespace {

using Vantorel::Core::Utilities::SingletonComponent;

// Records itself when it wakes, as managers do.
class AudioService : public SingletonComponent<AudioService> {};

// Records nothing when it wakes: found on first access.
class LazyService : public SingletonComponent<LazyService> {
public:
    // Replaces the base method that records the instance, which leaves the search as the only way
    // in.
    void on_created() override {}
};

class SingletonComponentTest : public ::testing::Test {
protected:
    // Runs once for this fixture's suite; the plain tests further down do not use the fixture and
    // register the types themselves.
    static void SetUpTestSuite() {
        rt::types().add<AudioService>("AudioService");
        rt::types().add<LazyService>("LazyService");
    }

    template <class T>
    static T* Spawn(const std::string& name, bool active = true) {
        rt::Object* o = rt::Object::create(name);
        // Set before the component is added, so that one spawned inactive does not wake.
        o->set_active(active);
        return o->add_component<T>();
    }

    testing_support::TestEngine m_Engine;
};

TEST_F(SingletonComponentTest, ASecondComponentWarnsAndTheFirstStays) {
    AudioService* first = Spawn<AudioService>("First");
    // Started after the first spawn, so only warnings from the second are counted.
    testing_support::LogCapture log;
    AudioService* second = Spawn<AudioService>("Second");

    EXPECT_NE(first, second);
    EXPECT_EQ(AudioService::Instance(), first);
    EXPECT_EQ(log.Count(rt::LogLevel::Warning,
                        "[SingletonComponent] Instance already set for type AudioService"),
              1);
}

TEST_F(SingletonComponentTest, TheFirstActiveOneIsFoundOnFirstAccess) {
    Spawn<LazyService>("Sleeping", false);
    LazyService* on_created = Spawn<LazyService>("Awake");
    Spawn<LazyService>("Later");
    // Exists() reports only what is already known and does not search; it turns true once
    // Instance() has found one.
    EXPECT_FALSE(LazyService::Exists());
    // The inactive one is passed over although it was made first, and of the two active ones the
    // earlier wins.
    EXPECT_EQ(LazyService::Instance(), on_created);
    EXPECT_TRUE(LazyService::Exists());
}

TEST_F(SingletonComponentTest, ADestroyedInstanceReadsNoneAndIsSearchedAgain) {
    AudioService* first = Spawn<AudioService>("First");
    AudioService* second = Spawn<AudioService>("Second");
    ASSERT_EQ(AudioService::Instance(), first);

    rt::destroy(&first->object());
    // The frame lets the requested destruction take place; destroy_now further down needs none.
    m_Engine.frames(1);
    // The second was turned away when it woke, so it can only come from a new search.
    EXPECT_EQ(AudioService::Instance(), second);

    m_Engine.engine().destroy_now(&second->object());
    // With both gone the answer must be null and not a pointer to a destroyed component.
    EXPECT_EQ(AudioService::Instance(), nullptr);
    EXPECT_FALSE(AudioService::Exists());

    AudioService* third = Spawn<AudioService>("Third");
    EXPECT_EQ(AudioService::Instance(), third);
}

// Asks for the lazy singleton when it wakes.
class LazySeeker : public rt::Component {
public:
    LazyService* m_Seen = nullptr;
    // Asks in the middle of waking, when a neighbour woken by the same activation may not have had
    // its turn yet.
    void on_created() override { m_Seen = LazyService::Instance(); }
};

struct ComesIntoReach {
    const char* m_Name;
    // Makes a LazyService reachable and returns it; the one found must be that one.
    std::function<LazyService*()> m_Act;
};

// A free function, because the plain test below has no fixture to take Spawn from.
LazyService* SpawnAsleep(const std::string& name) {
    rt::Object* o = rt::Object::create(name);
    o->set_active(false);
    return o->add_component<LazyService>();
}

TEST(SingletonComponentMiss, IsSearchedAgainOnceAnInstanceComesIntoReach) {
    rt::types().add<AudioService>("AudioService");
    rt::types().add<LazyService>("LazyService");
    const ComesIntoReach cases[] = {
        {"added to an active object",
         [] { return rt::Object::create("Holder")->add_component<LazyService>(); }},
        {"its object activated",
         [] {
             LazyService* s = SpawnAsleep("Holder");
             s->object().set_active(true);
             return s;
         }},
        {"disabled, its object activated",
         [] {
             LazyService* s = SpawnAsleep("Holder");
             // Only the object's active state counts for the search: a disabled component on an
             // active object is still found.
             s->set_enabled(false);
             s->object().set_active(true);
             return s;
         }},
        {"moved under an active parent",
         [] {
             rt::Object* off = rt::Object::create("Off");
             off->set_active(false);
             rt::Object* holder = rt::Object::create("Holder", *off);
             LazyService* s = holder->add_component<LazyService>();
             // The holder's own flag was on all along; moving it out from under the inactive
             // parent is what brings it into reach.
             holder->set_parent(rt::Object::create("On"));
             return s;
         }},
        {"asked for by a neighbour waking with it",
         [] {
             rt::Object* parent = rt::Object::create("Parent");
             parent->set_active(false);
             LazySeeker* seeker = parent->add_component<LazySeeker>();
             LazyService* s = rt::Object::create("Child", *parent)->add_component<LazyService>();
             parent->set_active(true);
             // Null when the seeker saw anything else, which fails the check after m_Act. A later
             // Instance() call alone would not show that the one made during waking had missed.
             return seeker->m_Seen == s ? s : nullptr;
         }},
    };
    for (const ComesIntoReach& c : cases) {
        SCOPED_TRACE(c.m_Name);
        // A new engine for each case, so an instance found in one case cannot answer for the next.
        testing_support::TestEngine engine("reach");
        // An inactive service and an active one of another type are present in each case; neither
        // may be taken for a match.
        SpawnAsleep("Asleep");
        rt::Object::create("Other")->add_component<AudioService>();
        EXPECT_EQ(LazyService::Instance(), nullptr);
        // If a miss is remembered, this one may be answered from memory, and the case's action
        // must then make the search run again.
        EXPECT_EQ(LazyService::Instance(), nullptr) << "a second miss";
        LazyService* reached = c.m_Act();
        ASSERT_NE(reached, nullptr);
        EXPECT_EQ(LazyService::Instance(), reached);
    }
}

TEST(SingletonComponentAcrossEngines, NoInstanceOutlivesItsEngine) {
    rt::types().add<AudioService>("AudioService");
    {
        // The inner block destroys this engine before the second starts; an instance remembered
        // past that point would be a dangling pointer.
        testing_support::TestEngine first("first");
        rt::Object::create("Old")->add_component<AudioService>();
        ASSERT_NE(AudioService::Instance(), nullptr);
    }
    testing_support::TestEngine second("second");
    EXPECT_EQ(AudioService::Instance(), nullptr);
}

// A database of states, as the level-loop ring uses.
class StateList
    : public Vantorel::Core::Data::Database<StateList, Vantorel::Core::LevelLoop::State> {};

TEST(DatabaseLookup, GetItemReturnsTheFirstItemWithThatName) {
    testing_support::TestEngine engine;
    rt::AssetDatabase& assets = engine.engine().assets();
    using Vantorel::Core::LevelLoop::State;
    auto* db = assets.create<StateList>("States");
    State* playA = assets.create<State>("Play");
    State* fail = assets.create<State>("Fail");
    State* playB = assets.create<State>("Play");
    // Two items share a name and an empty entry sits between them: the earlier "Play" must win,
    // and the search must step over the gap to reach "Fail".
    db->m_Items = {playA, nullptr, fail, playB};

    EXPECT_EQ(db->GetItem("Play"), playA);
    EXPECT_EQ(db->GetItem("Fail"), fail);
    // Names are matched with their case, so "play" does not find "Play"; a name not in the list
    // gives null.
    EXPECT_EQ(db->GetItem("play"), nullptr);
    EXPECT_EQ(db->GetItem(""), nullptr);
    EXPECT_EQ(db->GetItem("Finish"), nullptr);
}

}  // namespace
