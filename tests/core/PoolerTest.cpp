/*
 * Exercises two kinds of pool with different rules for handing out clones. Pooler keeps a ring for
 * each pool index, activates what it gives and comes round to clones still in use. ObjectPooler
 * gives the first inactive clone and leaves it inactive; when all are active it grows or gives
 * null. Both fill when they wake, so the fixtures build them through AddConfigured, which sets
 * them up first. The last two tests cover both kinds together: the size limit and the scene that
 * owns the clones.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "core/ObjectPooler.h"
#include "core/Pooler.h"
#include "flow/LevelManager.h"
#include "support/LogCapture.h"
#include "support/TestEngine.h"

namespace {

using Vantorel::Managers::LevelManager;
using Vantorel::Managers::Pool;
using Vantorel::Managers::Pooler;
using Vantorel::Plugins::Pool::ObjectPooler;

// A component is configured on an inactive object, then woken by activating it.
template <class T, class Configure>
T* AddConfigured(const std::string& name, Configure configure) {
    rt::Object* object = rt::Object::create(name);
    // On an active object add_component would wake the component at once, and the pool would fill
    // before configure had set its template and size.
    object->set_active(false);
    T* component = object->add_component<T>();
    configure(*component);
    object->set_active(true);
    return component;
}

class PoolerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The level manager has to exist before a pooler wakes, as it supplies the container the
        // clones go under. The template stays outside that container, so its children are clones
        // alone.
        rt::Object* level = rt::Object::create("LevelManager");
        m_Container = rt::Object::create("PoolObjects", *level);
        level->add_component<LevelManager>()->m_PoolObjectsContainer.reset(m_Container);
        m_Template = rt::Object::create("Coin");
    }

    // The position of a pair in the list is the index later passed to GetPooledObject.
    Pooler* MakePooler(std::vector<std::pair<rt::Object*, int>> pools) {
        return AddConfigured<Pooler>("Pooler", [&](Pooler& p) {
            for (auto& [object, size] : pools) {
                Pool pool;
                pool.m_ObjectTemplate.reset(object);
                pool.m_PoolSize = size;
                p.m_Pools.push_back(pool);
            }
        });
    }

    // Built before SetUp runs and destroyed after the test, so the objects behind the raw pointers
    // below have an engine for the whole test.
    testing_support::TestEngine m_Engine;
    rt::Object* m_Container = nullptr;
    rt::Object* m_Template = nullptr;
};

TEST_F(PoolerTest, ClonesWaitDeactivatedUnderThePoolContainer) {
    MakePooler({{m_Template, 3}});
    ASSERT_EQ(m_Container->children().size(), 3u);
    for (const auto& clone : m_Container->children()) {
        // The template itself must not become part of the ring.
        EXPECT_NE(clone.get(), m_Template);
        EXPECT_FALSE(clone->active_self());
    }
}

TEST_F(PoolerTest, HandsOutClonesInTurnAndComesRound) {
    Pooler* pooler = MakePooler({{m_Template, 3}});
    std::vector<rt::Object*> got;
    // Five requests on three clones go 0, 1, 2, 0, 1. Nothing is deactivated in between, so the
    // ring hands out a clone again while it is still active.
    for (int i = 0; i < 5; ++i) {
        rt::Object* o = pooler->GetPooledObject(0);
        ASSERT_NE(o, nullptr);
        EXPECT_TRUE(o->active_in_hierarchy()) << "request " << i;
        got.push_back(o);
    }
    EXPECT_EQ(std::set<rt::Object*>(got.begin(), got.begin() + 3).size(), 3u);
    EXPECT_EQ(got[3], got[0]);
    EXPECT_EQ(got[4], got[1]);
    for (rt::Object* o : got) EXPECT_EQ(o->parent(), m_Container);
}

TEST_F(PoolerTest, EachPoolIndexHasItsOwnRing) {
    rt::Object* gem = rt::Object::create("Gem");
    Pooler* pooler = MakePooler({{m_Template, 2}, {gem, 1}});
    rt::Object* coin = pooler->GetPooledObject(0);
    rt::Object* gem1 = pooler->GetPooledObject(1);
    // A ring of one gives the same gem each time, and these requests must not move the coin ring
    // on: its next request still gives the second coin and the one after wraps to the first.
    EXPECT_EQ(pooler->GetPooledObject(1), gem1);
    EXPECT_NE(pooler->GetPooledObject(0), coin);
    EXPECT_EQ(pooler->GetPooledObject(0), coin);
}

TEST_F(PoolerTest, IndexOutsideThePoolsOrAnEmptyPoolGivesNone) {
    // Three pools make 0 to 2 the valid indices. Index 3 is one past the end, pool 1 has no
    // template and pool 2 has size 0; the last check shows that these misses leave pool 0 working.
    Pooler* pooler = MakePooler({{m_Template, 2}, {nullptr, 4}, {m_Template, 0}});
    EXPECT_EQ(pooler->GetPooledObject(3), nullptr);
    EXPECT_EQ(pooler->GetPooledObject(-1), nullptr);
    EXPECT_EQ(pooler->GetPooledObject(1), nullptr);
    EXPECT_EQ(pooler->GetPooledObject(2), nullptr);
    EXPECT_NE(pooler->GetPooledObject(0), nullptr);
}

class ObjectPoolerTest : public ::testing::Test {
protected:
    void SetUp() override { m_Template = rt::Object::create("Bullet"); }

    ObjectPooler* MakePooler(int size, bool canExpand, rt::Object* prototype) {
        return AddConfigured<ObjectPooler>("Gun", [&](ObjectPooler& p) {
            p.ObjectToPool.reset(prototype);
            p.PoolSize = size;
            p.PoolCanExpand = canExpand;
        });
    }

    static std::vector<std::string> Names(const ObjectPooler& p) {
        std::vector<std::string> names;
        for (const auto& o : p._pooledObjects) names.push_back(o->name());
        return names;
    }

    testing_support::TestEngine m_Engine;
    rt::Object* m_Template = nullptr;
};

TEST_F(ObjectPoolerTest, FillsWithNumberedInactiveClones) {
    ObjectPooler* pooler = MakePooler(3, true, m_Template);
    // The number in a clone's name is its place in the list, which later tests use to tell clones
    // apart.
    EXPECT_EQ(Names(*pooler), (std::vector<std::string>{"Bullet-0", "Bullet-1", "Bullet-2"}));
    for (const auto& o : pooler->_pooledObjects) EXPECT_FALSE(o->active_self());
}

TEST_F(ObjectPoolerTest, GivesTheFirstInactiveAndGrowsWhenAllowed) {
    ObjectPooler* pooler = MakePooler(2, true, m_Template);
    rt::Object* first = pooler->GetPooledObject();
    EXPECT_EQ(first->name(), "Bullet-0");
    // Asking reserves nothing: a caller that wants two clones must activate the first before
    // asking again.
    EXPECT_EQ(pooler->GetPooledObject(), first) << "not taken until activated";

    first->set_active(true);
    rt::Object* second = pooler->GetPooledObject();
    EXPECT_EQ(second->name(), "Bullet-1");
    second->set_active(true);

    // Both clones are active now, so this request has to add a third, numbered on from the others
    // and inactive like them.
    rt::Object* grown = pooler->GetPooledObject();
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(grown->name(), "Bullet-2");
    EXPECT_FALSE(grown->active_self());
    EXPECT_EQ(pooler->_pooledObjects.size(), 3u);

    first->set_active(false);
    // Bullet-2 is still inactive as well, so this also shows that the search starts from the front
    // of the list.
    EXPECT_EQ(pooler->GetPooledObject(), first);
}

TEST_F(ObjectPoolerTest, AFullFixedPoolGivesNone) {
    ObjectPooler* pooler = MakePooler(1, false, m_Template);
    // The single clone is put in use, so the next request could be met only by growing, which is
    // off.
    pooler->GetPooledObject()->set_active(true);
    EXPECT_EQ(pooler->GetPooledObject(), nullptr);
    EXPECT_EQ(pooler->_pooledObjects.size(), 1u);
}

TEST_F(ObjectPoolerTest, NoTemplateWarnsAndGivesNone) {
    // Capturing starts before the pooler is made, so a warning given while it fills is caught as
    // well as one from the request.
    testing_support::LogCapture log;
    ObjectPooler* pooler = MakePooler(3, true, nullptr);
    EXPECT_TRUE(pooler->_pooledObjects.empty());
    EXPECT_EQ(pooler->GetPooledObject(), nullptr);
    EXPECT_TRUE(log.HasContaining(rt::LogLevel::Warning, "[ObjectPooler]"));
}

// An authored size no level can show would exhaust memory while the level loads: it is held
// to the limit with one warning, and a pool that may grow stops there too.
TEST_F(ObjectPoolerTest, SizesPastTheLimitAreHeldThere) {
    testing_support::LogCapture log;
    // The largest 32-bit signed value, so any arithmetic that adds to the size before limiting it
    // would overflow.
    ObjectPooler* pooler = MakePooler(2147483647, true, m_Template);
    EXPECT_EQ(pooler->_pooledObjects.size(), static_cast<size_t>(ObjectPooler::kMaxPoolSize));
    EXPECT_EQ(log.CountContaining(rt::LogLevel::Warning, {"PoolSize", "2147483647"}), 1);
    // With every clone active and growth allowed, only the limit can make the next request give
    // null.
    for (const auto& o : pooler->_pooledObjects) o->set_active(true);
    EXPECT_EQ(pooler->GetPooledObject(), nullptr);
    EXPECT_EQ(pooler->_pooledObjects.size(), static_cast<size_t>(ObjectPooler::kMaxPoolSize));

    // Drops the first pooler's warning so that the count below belongs to the ring alone.
    log.Clear();
    Pool pool;
    pool.m_ObjectTemplate.reset(m_Template);
    pool.m_PoolSize = 2147483647;
    Pooler* ring = AddConfigured<Pooler>("Pooler", [&](Pooler& p) { p.m_Pools.push_back(pool); });
    EXPECT_EQ(ring->m_Pools[0].m_PooledObjects.size(), static_cast<size_t>(Pool::kMaxPoolSize));
    EXPECT_EQ(log.CountContaining(rt::LogLevel::Warning, {"m_PoolSize", "2147483647"}), 1);
}

// A level's pools wake while it loads, before it is the active scene: what they make must
// belong to the level, or every unloaded level leaves its containers in the scene that was
// active.
TEST_F(ObjectPoolerTest, ContainersAndClonesBelongToThePoolsScene) {
    rt::SceneManager& scenes = m_Engine.engine().scenes();
    rt::Scene* active = scenes.active_scene_or_default();
    rt::Scene* level = scenes.create_scene("Level");
    ASSERT_NE(level, active);
    // Counted before any pooler exists, so a container left in the active scene shows up as an
    // extra root even though it is in no clone list.
    const size_t activeRoots = active->roots().size();
    rt::Object* holder = rt::Object::create_in("Gun", *level);
    // This pooler takes the usual path: set up while inactive, then filled by waking when the
    // holder is activated below.
    holder->set_active(false);
    auto* nested = holder->add_component<ObjectPooler>();
    nested->ObjectToPool.reset(m_Template);
    nested->PoolSize = 2;
    // This one wakes before it has a template, so it is filled by hand below. Size 0 followed by
    // one added object leaves exactly one clone, which tests the adding path by itself.
    auto* loose = rt::Object::create_in("Launcher", *level)->add_component<ObjectPooler>();
    loose->ObjectToPool.reset(m_Template);
    loose->PoolSize = 0;
    loose->nest_waiting_pool = false;
    holder->set_active(true);
    loose->FillObjectPool();
    loose->AddOneObjectToThePool();
    auto* ring = rt::Object::create_in("Pooler", *level)->add_component<Pooler>();
    Pool pool;
    pool.m_ObjectTemplate.reset(m_Template);
    pool.m_PoolSize = 2;
    ring->m_Pools.push_back(pool);
    // Called by hand because the component already woke when it was added, while its pool list was
    // still empty.
    ring->on_created();  // no level manager here, so no container either

    EXPECT_EQ(active->roots().size(), activeRoots) << "nothing went to the active scene";
    for (const auto& o : nested->_pooledObjects) EXPECT_EQ(o->scene(), level);
    for (const auto& o : loose->_pooledObjects) EXPECT_EQ(o->scene(), level);
    for (const auto& o : ring->m_Pools[0].m_PooledObjects) EXPECT_EQ(o->scene(), level);
    // The sizes guard the loops above, which would pass without checking anything if a list were
    // empty.
    EXPECT_EQ(nested->_pooledObjects.size(), 2u);
    EXPECT_EQ(loose->_pooledObjects.size(), 1u);
    EXPECT_EQ(ring->m_Pools[0].m_PooledObjects.size(), 2u);
}

}  // namespace
