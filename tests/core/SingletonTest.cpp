#include <gtest/gtest.h>

#include "core/Data/Database.h"
#include "core/LevelLoop/State.h"
#include "support/LogCapture.h"
#include "core/Utilities/SingletonComponent.h"
#include "support/TestEngine.h"

namespace {

using Vantorel::Core::Utilities::SingletonComponent;

// Records itself when it wakes, as managers do.
class AudioService : public SingletonComponent<AudioService> {};

// Records nothing when it wakes: found on first access.
class LazyService : public SingletonComponent<LazyService> {
public:
    void awake() override {}
};

class SingletonComponentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        rt::types().add<AudioService>("AudioService");
        rt::types().add<LazyService>("LazyService");
    }

    template <class T>
    static T* Spawn(const std::string& name, bool active = true) {
        rt::Object* o = rt::Object::create(name);
        o->set_active(active);
        return o->add_component<T>();
    }

    testing_support::TestEngine m_Engine;
};

TEST_F(SingletonComponentTest, ASecondComponentWarnsAndTheFirstStays) {
    AudioService* first = Spawn<AudioService>("First");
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
    LazyService* awake = Spawn<LazyService>("Awake");
    Spawn<LazyService>("Later");
    EXPECT_FALSE(LazyService::Exists());
    EXPECT_EQ(LazyService::Instance(), awake);
    EXPECT_TRUE(LazyService::Exists());
}

TEST_F(SingletonComponentTest, ADestroyedInstanceReadsNoneAndIsSearchedAgain) {
    AudioService* first = Spawn<AudioService>("First");
    AudioService* second = Spawn<AudioService>("Second");
    ASSERT_EQ(AudioService::Instance(), first);

    rt::destroy(&first->object());
    m_Engine.frames(1);
    EXPECT_EQ(AudioService::Instance(), second);

    m_Engine.engine().destroy_immediate(&second->object());
    EXPECT_EQ(AudioService::Instance(), nullptr);
    EXPECT_FALSE(AudioService::Exists());

    AudioService* third = Spawn<AudioService>("Third");
    EXPECT_EQ(AudioService::Instance(), third);
}

TEST(SingletonComponentAcrossEngines, NoInstanceOutlivesItsEngine) {
    rt::types().add<AudioService>("AudioService");
    {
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
    db->m_Items = {playA, nullptr, fail, playB};

    EXPECT_EQ(db->GetItem("Play"), playA);
    EXPECT_EQ(db->GetItem("Fail"), fail);
    EXPECT_EQ(db->GetItem("play"), nullptr);
    EXPECT_EQ(db->GetItem(""), nullptr);
    EXPECT_EQ(db->GetItem("Finish"), nullptr);
}

}  // namespace
