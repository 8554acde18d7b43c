/*
 * Puts coins and soldier cards in front of the runner and of bullets, and checks what the player
 * gets out of them. A coin is set up, switched on and then walked through or shot; the collect
 * events are compared with the change in the coin balance, which comes later than the event. A
 * card counts bullet hits, and one more hit or the runner's touch turns that count into soldiers
 * from its pool. The tests call Play before they walk or hit, and let engine time run before they
 * read a delayed result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/Events.h"
#include "core/Pooler.h"
#include "data/Incremental/IncrementalManager.h"
#include "data/Remote/RemoteVariables.h"
#include "interactables/Collectibles/CollectibleMoney.h"
#include "interactables/Collectibles/CollectibleSoldierCard.h"
#include "interactables/LevelPieceFixture.h"
#include "interactables/ModuleDamageable.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"
#include "shooting/Bullet.h"

namespace interactables_tests {
namespace {

using Vantorel::Game::ModuleDamageable;
using Vantorel::Managers::EventManager;
using Vantorel::Managers::EventParams;
using Vantorel::Managers::Listener;
using Vantorel::RunnerGenerator::CollectibleMoney;
using Vantorel::RunnerGenerator::CollectibleSoldierCard;

class CollectibleTest : public LevelPieceFixture {
protected:
    // The base set-up comes first, then the currencies are created so that Coins has a balance to
    // read. The listener counts collect events apart from the balance, because the event is
    // expected at once and the money about a second later.
    void SetUp() override {
        LevelPieceFixture::SetUp();
        Vantorel::Data::Local::PlayerData::Instance()->CreateInGameCurrencies();
        EventManager::StartListening(
            Vantorel::Events::OnCollectMoney,
            Listener(this, 1, [this](const EventParams*) { ++m_Collects; }));
    }
    std::int64_t Coins() { return Player().m_InGameCurrencies.m_Coin.m_Value; }

    // The fields are written before the object goes active, and the frame that follows lets the
    // coin start up. After that m_Money is settled: a dynamic coin has replaced _money, a fixed
    // one still holds it.
    CollectibleMoney* MakeCoin(bool _dynamic, std::int32_t _money, bool _single = true) {
        auto* coin = MakePiece<CollectibleMoney>({}, "Coin");
        coin->m_isDynamicValue = _dynamic;
        coin->m_Money = _money;
        coin->m_SingleInteraction = _single;
        coin->object().set_active(true);
        Frames(1);
        return coin;
    }

    int m_Collects = 0;
};

TEST_F(CollectibleTest, ACoinPaysOnceAndAgainOnlyWithoutSingleInteraction) {
    struct Case {
        bool single;
        int passes;
        std::int64_t paid;
    };
    // Three passes through a coin worth 25: with single interaction it pays 25 once, without it 3
    // x 25 = 75.
    for (const Case& c : std::vector<Case>{{true, 3, 25}, {false, 3, 75}}) {
        SCOPED_TRACE(c.single ? "single" : "repeated");
        // The balance carries over from one row to the next, so a row measures the difference; the
        // event count is simply reset.
        const std::int64_t before = Coins();
        m_Collects = 0;
        CollectibleMoney* coin = MakeCoin(false, 25, c.single);
        Play();
        for (int i = 0; i < c.passes; ++i) WalkThrough(0.0f);
        // paid / 25 gives the expected collects, 1 or 3. This is checked before time runs on, so
        // the events must come with the passes and not with the landing coins.
        EXPECT_EQ(m_Collects, c.passes == 0 ? 0 : static_cast<int>(c.paid / 25));
        m_Engine->seconds(1.1f);  // the coins land with their effect, a second later
        EXPECT_EQ(Coins() - before, c.paid);
        // The next row puts its coin at the same place, so this one must be off or the runner
        // would walk through both.
        coin->object().set_active(false);
    }
}

TEST_F(CollectibleTest, ADynamicCoinPaysTheMoneyUpgradeOfTheLevel) {
    Vantorel::IncrementalIdle::IncrementalProperty money;
    money.m_Id = "Money";
    // The second number of an entry is the amount for the level with that index. The 70.9 shows
    // that the fraction is cut off, not rounded.
    money.m_Values = {{0, 50.0f}, {0, 70.9f}, {0, 90.0f}};
    Vantorel::Data::Remote::RemoteVariables::Instance()->m_IncrementalData.m_List = {money};
    rt::Object::create("Upgrades")->add_component<Vantorel::IncrementalIdle::IncrementalManager>();
    Frames(1);
    struct Case {
        int level;
        std::int32_t paid;
    };
    // Level 1 gives 70.9 cut to 70. Level 7 lies past the three entries and gets the last one, 90.
    for (const Case& c : std::vector<Case>{{0, 50}, {1, 70}, {7, 90}}) {
        SCOPED_TRACE(c.level);
        // Set before MakeCoin, because the coin takes its amount while it starts up; the 100
        // passed in must be gone afterwards.
        Player().m_CurrentLevelIndex = c.level;
        EXPECT_EQ(MakeCoin(true, 100)->m_Money, c.paid);
    }
    EXPECT_EQ(MakeCoin(false, 100)->m_Money, 100) << "a fixed coin keeps its amount";
}

TEST_F(CollectibleTest, ABulletStopsAtACoinAndPaysNothing) {
    const std::int64_t before = Coins();
    CollectibleMoney* coin = MakeCoin(false, 25);
    Play();
    Bullet& bullet = MakeBullet(3.0f);
    coin->Damage(bullet, {});
    EXPECT_FALSE(bullet.object().active_self());
    // As long as a collected coin needs to land, so that a late payment would show up too.
    m_Engine->seconds(1.1f);
    EXPECT_EQ(Coins(), before);
    EXPECT_EQ(m_Collects, 0);
    EXPECT_EQ(coin->m_State, PieceState::None);
}

// A card as the template has it: an infinite damageable module counting soldiers, a fill
// image, the info text and a pool of five soldiers with a behaviour of their own.
class SoldierCardTest : public LevelPieceFixture {
protected:
    // Assembles the card with its children and its pool before it goes active, then runs one frame
    // so that the start text and the pooled soldiers exist when the caller gets it.
    CollectibleSoldierCard* MakeCard(rt::Vec3 _position = {1.0f, 0.0f, 20.0f}) {
        auto* card = MakePiece<CollectibleSoldierCard>(_position, "Card");
        card->object().add_component<ModuleDamageable>();  // Infinity
        card->m_InfoText =
            rt::Object::create("Info", card->object())->add_component<rt::TextLabel>();
        // Two images, so the tests can tell that the whole list is filled and not just one entry.
        for (int i = 0; i < 2; ++i)
            card->m_FillList.emplace_back(
                rt::Object::create("Fill", card->object())->add_component<rt::Image>());
        m_Full = MakePlayer("Full", &card->object());
        card->m_FullFeedbacks = m_Full.player;

        rt::Object* soldier = rt::Object::create("SoldierTemplate");
        soldier->set_active(false);
        soldier->add_component<rt::MeshRenderer>();
        soldier->add_component<Vantorel::RunnerGenerator::Runner>();  // a behaviour to switch off
        rt::Object* pool = rt::Object::create("Pool", card->object());
        auto* pooler = pool->add_component<Vantorel::Managers::Pooler>();
        Vantorel::Managers::Pool p;
        p.m_ObjectTemplate = soldier;
        p.m_PoolSize = 5;
        // push_back stores a copy of p, so the template and the size must be set before this line.
        pooler->m_Pools.push_back(p);
        card->m_SoldierPooler = pooler;
        // Released reads this pointer, so it reports on the card made last and not on earlier
        // ones.
        m_Pooler = pooler;
        card->object().set_active(true);
        Frames(1);
        return card;
    }
    // A soldier counts as released when its pooled object is active; those still waiting are
    // inactive. Entries whose object is gone are skipped.
    std::vector<rt::Object*> Released() const {
        std::vector<rt::Object*> out;
        for (const auto& o : m_Pooler->m_Pools[0].m_PooledObjects)
            if (o.get() && o->active_self()) out.push_back(o.get());
        return out;
    }
    Counted m_Full;
    Vantorel::Managers::Pooler* m_Pooler = nullptr;
};

TEST_F(SoldierCardTest, FillsToFiveThenTheSixthHitSendsItOffAndReleasesFive) {
    CollectibleSoldierCard* card = MakeCard();
    EXPECT_EQ(card->m_InfoText->text, "0/5");
    Play();
    // Hit 3, for example, must show "3/5" and a fill of 0.6. The bullet is switched on first, so
    // that finding it inactive afterwards is the card's doing.
    for (int hit = 1; hit <= 5; ++hit) {
        Bullet& bullet = MakeBullet(1.0f);
        bullet.object().set_active(true);
        card->Damage(bullet, {});
        EXPECT_FALSE(bullet.object().active_self());
        EXPECT_EQ(card->m_InfoText->text, std::to_string(hit) + "/5");
        EXPECT_FLOAT_EQ(card->m_FillList[1]->fill_amount, static_cast<float>(hit) / 5.0f);
    }
    // Five hits fill the bar but do not complete the card: the flag and the full feedback wait for
    // the sixth.
    EXPECT_FALSE(card->m_isFull);
    EXPECT_EQ(*m_Full.plays, 0);
    EXPECT_FLOAT_EQ(card->m_FillList[0]->fill_amount, 1.0f);

    const rt::Vec3 start = card->transform().position();
    Hit(*card, 1.0f);  // the sixth: completes the card, counts nothing more
    EXPECT_TRUE(card->m_isFull);
    EXPECT_EQ(*m_Full.plays, 1);
    EXPECT_EQ(card->m_InfoText->text, "5/5");
    EXPECT_FALSE(card->m_Colliders.front()->enabled());
    EXPECT_EQ(card->transform().position(), start) << "the flight's first step stands at S";

    // The flight counts physics steps (0.02) per frame: 0.3 s is 15 frames, and the card
    // stops one step short of E = (-7.25, S.y + 2, S.z + 15), where the first soldier appears.
    const rt::Vec3 end{-7.25f, start.y + 2.0f, start.z + 15.0f};
    // Step 0 ran within the hit, so 13 frames lead to step 13, and the next one to step 14, the
    // last before the end.
    Frames(13);
    EXPECT_TRUE(Released().empty());
    Frames(1);
    // From (1, 0, 20) the way to E is (-8.25, 2, 15); 14/15 of it ends at about (-6.7, 1.87, 34).
    const rt::Vec3 stop = start + (end - start) * (14.0f / 15.0f);
    EXPECT_NEAR((card->transform().position() - stop).length(), 0.0f, 1e-4f);
    ASSERT_EQ(Released().size(), 1u);
    rt::Object* first = Released().front();
    EXPECT_NEAR((first->transform().position() - stop).length(), 0.0f, 1e-4f);
    EXPECT_EQ(first->transform().local_scale(), (rt::Vec3{5.0f, 5.0f, 5.0f}));
    // The soldier is visible but does not act by itself: its behaviour is off while its renderer
    // stays on.
    EXPECT_FALSE(first->get_component<Vantorel::RunnerGenerator::Runner>()->enabled());
    EXPECT_TRUE(first->get_component<rt::MeshRenderer>()->enabled());
    // The template has neither collider nor body, so both must have been added on release.
    auto* box = first->get_component<rt::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->center(), (rt::Vec3{0.0f, 0.25f, 0.0f}));
    EXPECT_EQ(box->size(), (rt::Vec3{0.3f, 0.5f, 0.3f}));
    auto* body = first->get_component<rt::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->freeze_rotation_x() && body->freeze_rotation_y() &&
                body->freeze_rotation_z());
    EXPECT_EQ(first->get_component<rt::ConstantForce>(), nullptr) << "pushed only after 0.35 s";

    m_Engine->seconds(0.36f);  // soldiers every 0.1 s; the first is pushed forward by now
    auto* push = first->get_component<rt::ConstantForce>();
    ASSERT_NE(push, nullptr);
    EXPECT_EQ(push->force, (rt::Vec3{0.0f, 0.0f, 30.0f}));
    // Released at 0, 0.1, 0.2 and 0.3 s, which makes four by 0.36 s; the fifth comes at 0.4 s.
    EXPECT_EQ(Released().size(), 4u);
    m_Engine->seconds(0.2f);
    EXPECT_EQ(Released().size(), 5u);
    m_Engine->seconds(1.0f);
    EXPECT_EQ(Released().size(), 5u) << "five soldiers, not one more";
}

TEST_F(SoldierCardTest, TheRunnersTouchReleasesWhatTheCardHolds) {
    struct Case {
        int hits;
        bool flies;
    };
    // An empty card takes the touch but stays where it is and releases nothing. With two hits it
    // flies although it is not full, and releases exactly two.
    for (const Case& c : std::vector<Case>{{0, false}, {2, true}}) {
        SCOPED_TRACE(c.hits);
        CollectibleSoldierCard* card = MakeCard();
        Play();
        for (int i = 0; i < c.hits; ++i) Hit(*card, 1.0f);
        const rt::Vec3 start = card->transform().position();
        card->OnInteraction(*m_RunnerCollider);
        EXPECT_EQ(card->m_State, PieceState::Interacted);
        EXPECT_FALSE(card->m_Colliders.front()->enabled());
        // Enough for the 0.3 s flight and for the soldiers that follow 0.1 s apart.
        m_Engine->seconds(1.0f);
        EXPECT_EQ(card->transform().position() != start, c.flies);
        EXPECT_EQ(Released().size(), static_cast<size_t>(c.hits));
        EXPECT_FALSE(card->m_isFull);
        card->object().set_active(false);
        // Back to the state before play, so that Play starts the next row's card afresh.
        m_Game->m_State = GameState::WaitingTapToPlay;
    }
}

}  // namespace
}  // namespace interactables_tests
