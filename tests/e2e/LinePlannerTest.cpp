// The bot's line across the road, read from shipped pieces placed ahead of the shipped runner
// on a straight track: the better gate of a pair (fire rate until the cap, then range), a
// negative gate or an obstacle missed, coins taken, an obstacle the gun breaks in time run
// through, a locked gate kept away from unless its lock is shot away first, a swinging
// speeder met where its swing will have carried it; past the finish line, the lane of the
// ending run that stays clear longest.

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LinePlanner.h"
#include "interactables/Gates/GateDefault.h"
#include "interactables/ModuleDamageable.h"
#include "interactables/Obstacles/ObstacleEnemy.h"
#include "runner/RunnerFixture.h"

namespace runner_testing {
namespace {

using Vantorel::App::GunView;
using Vantorel::App::LinePlanner;
using Vantorel::RunnerGenerator::GateDefault;
using Vantorel::RunnerGenerator::Interactable;

class LinePlannerTest : public RunnerFixture {
public:
    rt::Object* Place(const std::string& _name, rt::Vec3 _position) {
        rt::Object* o = Engine().instantiate(*Engine().templates().get(_name));
        o->transform().set_position(_position);
        return o;
    }
    GateDefault* Gate(rt::Object* _object, const char* _part, float _value) {
        rt::Object* part = _part ? Child(*_object, _part) : _object;
        auto* gate = part ? part->get_component<GateDefault>() : nullptr;
        if (gate) gate->m_Value = _value;
        return gate;
    }
    static rt::Object* Child(rt::Object& _root, const std::string& _name) {
        for (const auto& child : _root.children())
            if (child->name() == _name) return child.get();
        return nullptr;
    }
    void Wait(float _seconds) { Seconds(_seconds); }
    void PastTheFinish() { m_Runner->m_State = Vantorel::RunnerGenerator::Runner::State::Finish; }
    static void Health(rt::Object* _object, float _health) {
        auto* piece = _object->get_component<Interactable>();
        piece->m_ModuleDamageable->m_Health = _health;
    }
};

struct Case {
    const char* name;
    std::function<void(LinePlannerTest&)> place;
    GunView gun;
    float low, high;  // the line wanted lies in [low, high]
};

GunView Gun(float _fire_rate = 1.0f) {
    GunView gun;
    gun.fire_rate = _fire_rate;
    return gun;
}

class LinePlannerCaseTest : public LinePlannerTest, public ::testing::WithParamInterface<Case> {};

TEST_P(LinePlannerCaseTest, PicksTheLine) {
    const Case& c = GetParam();
    c.place(*this);
    Frame();
    LinePlanner planner;
    const float line = planner.Choose(*m_Runner, c.gun, {-4.0f, 4.0f}, 0.0f);
    EXPECT_GT(planner.PieceCount(), 0);
    EXPECT_GE(line, c.low) << c.name;
    EXPECT_LE(line, c.high) << c.name;
}

// A pair covers the road: the fire-rate gate at -2.6, the range gate at +2.6.
INSTANTIATE_TEST_SUITE_P(
    Pieces, LinePlannerCaseTest,
    ::testing::Values(Case{"PairFireRateBeforeTheCap",
                           [](LinePlannerTest& t) {
                               rt::Object* pair = t.Place("GatePair", {0, 0, 2});
                               t.Gate(pair, "Left", 5);
                               t.Gate(pair, "Right", 5);
                           },
                           Gun(1.0f), -4.0f, -0.5f},
                      Case{"PairRangeAtTheCap",
                           [](LinePlannerTest& t) {
                               rt::Object* pair = t.Place("GatePair", {0, 0, 2});
                               t.Gate(pair, "Left", 5);
                               t.Gate(pair, "Right", 5);
                           },
                           Gun(2.8f), 0.5f, 4.0f},
                      Case{"PairPositiveRangeOverNegativeFireRate",
                           [](LinePlannerTest& t) {
                               rt::Object* pair = t.Place("GatePair", {0, 0, 2});
                               t.Gate(pair, "Left", -4);
                               t.Gate(pair, "Right", 3);
                           },
                           Gun(1.0f), 0.5f, 4.0f},
                      Case{"NegativeGateInTheMiddleIsMissed",
                           [](LinePlannerTest& t) {
                               t.Gate(t.Place("GateFireRate", {0, 0, 2}), nullptr, -6);
                           },
                           Gun(), -4.0f, -2.7f},  // the first line clear of it, from the left
                      Case{"EnemyInTheMiddleIsMissed",
                           [](LinePlannerTest& t) {
                               t.Place("ObstacleEnemy", {0, 0, 2});
                           },
                           Gun(), -4.0f, -1.0f},
                      Case{"EnemyTheGunBreaksInTimeIsRunThrough",
                           [](LinePlannerTest& t) {
                               rt::Object* enemy = t.Place("ObstacleEnemy", {0, 0, 15});
                               LinePlannerTest::Health(enemy, 0.5f);
                           },
                           Gun(), -0.1f, 0.1f},
                      Case{"CoinsToTheRightAreTaken",
                           [](LinePlannerTest& t) {
                               for (float z : {2.0f, 4.0f, 6.0f}) t.Place("Coin", {2.6f, 0, z});
                           },
                           Gun(), 1.6f, 3.6f},
                      Case{"LockedGateInTheMiddleIsMissed",
                           [](LinePlannerTest& t) {
                               rt::Object* gate = t.Place("GateFireRateLocked", {0, 0, 3});
                               t.Gate(gate, nullptr, 10);
                           },
                           Gun(), -4.0f, -2.5f},
                      // It started in the middle, so it turns left first; read after it has
                      // swung out right, it is on its way back left when the runner gets there.
                      Case{"SpeederReadOnItsWayBackIsMetWhereItsSwingTakesIt",
                           [](LinePlannerTest& t) {
                               t.Place("ObstacleSpeeder", {0, 0, 2});
                               t.Wait(2.5f);
                           },
                           Gun(), 0.5f, 4.0f},
                      // Past the finish line the first block touched ends the run: the lane
                      // right of the near row stays open until the far row, the others close
                      // at once.
                      Case{"PastTheFinishTheLaneClearLongestIsKept",
                           [](LinePlannerTest& t) {
                               t.PastTheFinish();
                               for (float x : {0.0f, -3.2f}) t.Place("EndingObstacle", {x, 0, 4});
                               for (float x : {0.0f, 3.2f}) t.Place("EndingObstacle", {x, 0, 12});
                           },
                           Gun(), 2.1f, 4.0f},
                      Case{"PastTheFinishABlockShotAwayInTimeIsAWay",
                           [](LinePlannerTest& t) {
                               t.PastTheFinish();
                               for (float x : {-3.2f, 0.0f, 3.2f}) {
                                   rt::Object* block = t.Place("EndingObstacle", {x, 0, 15});
                                   LinePlannerTest::Health(block, x == 0.0f ? 0.5f : 500.0f);
                               }
                           },
                           Gun(), -0.6f, 0.6f}),
    [](const auto& info) { return std::string(info.param.name); });

// A gate far ahead on the other side draws the line once nothing nearer binds it.
TEST_F(LinePlannerTest, AFarGoodGateDrawsTheLineAndANearerObstacleStillWins) {
    Gate(Place("GateFireRate", {2.9f, 0, 25}), nullptr, 8);
    Frame();
    LinePlanner planner;
    const float drawn = planner.Choose(*m_Runner, Gun(), {-4.0f, 4.0f}, 0.0f);
    EXPECT_GT(drawn, 0.4f) << "well into the gate";
    Place("ObstacleHexagon", {2.9f, 0, 2});
    Frame();
    LinePlanner again;
    const float kept = again.Choose(*m_Runner, Gun(), {-4.0f, 4.0f}, drawn);
    EXPECT_LT(std::abs(kept - 2.9f), 2.2f) << "still on the gate's side";
    EXPECT_GT(std::abs(kept - 2.9f), 1.6f) << "but off the hexagon in front of it";
}

// Limits come from remote values; ones that are no usable range keep the held line.
TEST_F(LinePlannerTest, LimitsThatAreNoRangeKeepTheHeldLine) {
    Gate(Place("GateFireRate", {2.9f, 0, 25}), nullptr, 8);
    Frame();
    const float inf = std::numeric_limits<float>::infinity();
    for (rt::Vec2 limits : {rt::Vec2{-inf, inf}, rt::Vec2{-1e38f, 1e38f}, rt::Vec2{4.0f, -4.0f},
                            rt::Vec2{std::nanf(""), 4.0f}}) {
        LinePlanner planner;
        const float line = planner.Choose(*m_Runner, Gun(), limits, 0.5f);
        EXPECT_TRUE(std::isfinite(line)) << limits.x << " to " << limits.y;
        if (!std::isfinite(limits.x - limits.y) || limits.x > limits.y) {
            EXPECT_EQ(line, 0.5f) << limits.x << " to " << limits.y;
        }
    }
}

}  // namespace
}  // namespace runner_testing
