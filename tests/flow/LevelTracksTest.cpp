// The shipped levels are tracks: a curving path of the right length with a road wide enough
// for the steering limits, the level's directory filled in, cameras on the runner, pieces of
// every kind on the road, harder from level to level, a finish line where the road ends and
// an ending run past it; and a level played from the tap completes in its ending run.

#include <cmath>
#include <string>
#include <vector>

#include "LoopTestSupport.h"
#include "flow/LevelManager.h"
#include "interactables/Collectibles/CollectibleMoney.h"
#include "interactables/Collectibles/CollectibleSoldierCard.h"
#include "interactables/Effectors/FlyEffector.h"
#include "interactables/Effectors/JumpEffector.h"
#include "interactables/Effectors/SpeedEffector.h"
#include "interactables/Gates/GateDefault.h"
#include "interactables/Interactable.h"
#include "interactables/Obstacles/ObstacleEnemy.h"
#include "interactables/Obstacles/ObstacleGateLock.h"
#include "interactables/Obstacles/ObstacleHexagon.h"
#include "interactables/Obstacles/ObstacleSpeeder.h"
#include "runner/Ending/EndingObject.h"
#include "runner/Ending/RunnerEndingGenerator.h"
#include "runner/Runner.h"
#include "screws/EndingGroundController.h"
#include "screws/FinishController.h"
#include "screws/Grinder.h"
#include "screws/RewardSimulation.h"

namespace flow_testing {
namespace {

using Vantorel::Managers::LevelManager;
namespace Runners = Vantorel::RunnerGenerator;

struct Track {
    float length = 0;   // to the finish line
    int platforms = 0;  // of the ending run
    float turning = 0;  // degrees of heading change, summed
    int pieces = 0;
    int negative_gates = 0;
    int lock_hits = 0;  // of the toughest lock
};

class LevelTracksTest : public LoopFixture {
protected:
    // Two gates side by side that are not a related pair: their triggers must not overlap,
    // and the runner must fit between them, or it passes both at once.
    void ExpectGatesApart(const std::string& name, rt::Object* runner) {
        auto* capsule = runner->get_component_in_children<rt::CapsuleCollider>();
        ASSERT_NE(capsule, nullptr) << name;
        // The capsule's diameter, which is the narrowest opening between two triggers that the
        // runner can pass without touching either.
        const float runner_width = 2.0f * capsule->radius();
        std::vector<Runners::GateDefault*> gates = Engine().find_all<Runners::GateDefault>();
        for (size_t i = 0; i < gates.size(); ++i) {
            // Starting at i + 1 visits each pair once and keeps a gate from being compared with
            // itself.
            for (size_t j = i + 1; j < gates.size(); ++j) {
                Runners::GateDefault* a = gates[i];
                Runners::GateDefault* b = gates[j];
                // Looks at the links of one gate only. The caller asks in both directions, so a
                // link held by just one of the two is enough to make them a pair.
                auto related = [](Runners::GateDefault* g, Runners::GateDefault* other) {
                    for (const auto& r : g->m_RelatedGates)
                        if (r.get() == other) return true;
                    return false;
                };
                if (related(a, b) || related(b, a)) continue;
                auto* box_a = a->object().get_component<rt::BoxCollider>();
                auto* box_b = b->object().get_component<rt::BoxCollider>();
                // A fatal assertion leaves only this helper; Inspect carries on with its other
                // checks afterwards.
                ASSERT_TRUE(box_a && box_b) << name << ": a gate has its trigger";
                // In a's frame; gates side by side share the road's heading.
                rt::Vec3 at = a->transform().inverse_transform_point(
                    b->transform().transform_point(box_b->center()));
                // From here on this is the offset between the two box centres, not between the
                // gates' own origins, because a box may sit off its gate's origin.
                at = at - box_a->center();
                // Boxes that do not overlap along the road are passed one after the other, so
                // their sideways gap does not matter. Two boxes one unit deep are skipped once
                // their centres are a full unit apart.
                if (std::abs(at.z) >= (box_a->size().z + box_b->size().z) * 0.5f) continue;
                // Centre distance less half of each width. Boxes two units wide with centres three
                // apart leave a gap of one; overlapping boxes give a negative gap, which fails as
                // well.
                const float gap = std::abs(at.x) - (box_a->size().x + box_b->size().x) * 0.5f;
                EXPECT_GE(gap, runner_width)
                    << name << ": gates " << a->object().name() << " and " << b->object().name()
                    << " at " << a->transform().position().z << " leave " << gap;
            }
        }
    }

    // Loads a level on its own and checks what every level needs; returns its measures.
    Track Inspect(const std::string& name) {
        Track t;
        rt::Scene* scene = Engine().scenes().load(name);
        EXPECT_NE(scene, nullptr) << name;
        if (!scene) return t;
        Frames(1);
        LevelManager* level = LevelManager::Instance();
        EXPECT_NE(level, nullptr) << name;
        if (!level) return t;

        EXPECT_NE(level->m_Light_1.get() ? level->m_Light_1->get_component<rt::Light>() : nullptr,
                  nullptr)
            << name << ": the light";
        EXPECT_TRUE(level->m_VerticalFog.get()) << name << ": the fog object";
        EXPECT_TRUE(level->m_PoolObjectsContainer.get()) << name;
        rt::Object* runner = level->m_Runner.get();
        EXPECT_NE(runner, nullptr) << name;
        if (!runner) return t;
        EXPECT_NE(runner->get_component<Runners::Runner>(), nullptr) << name;
        rt::PathFollower* follower = runner->get_component<rt::PathFollower>();
        rt::SplinePath* path = follower ? follower->path() : nullptr;
        EXPECT_NE(path, nullptr) << name << ": the runner's follower has the track";
        if (!path) return t;
        EXPECT_NEAR(follower->fraction(), 0.0f, 1e-6f) << name << ": starts at the start";

        // The finish line where the road ends, the ending run straight on past it along +z.
        auto lines = Engine().find_all<Runners::FinishController>();
        EXPECT_EQ(lines.size(), 1u) << name << ": one finish line";
        if (lines.empty()) return t;
        const rt::PathHit finish = path->nearest(lines[0]->transform().position());
        EXPECT_LT(finish.gap, 0.1f) << name;
        t.length = finish.distance;
        auto endings = Engine().find_all<Runners::Ending::RunnerEndingGenerator>();
        EXPECT_EQ(endings.size(), 1u) << name << ": one ending run";
        if (endings.empty()) return t;
        const rt::Transform& platforms = endings[0]->PlatformHolder->transform();
        t.platforms = platforms.child_count();
        EXPECT_GE(t.platforms, 5) << name;
        float previous_z = lines[0]->transform().position().z;
        for (int k = 1; k <= t.platforms; ++k) {
            const rt::Object& platform = platforms.child(k - 1)->object();
            auto* ground = platform.get_component<Runners::EndingGroundController>();
            EXPECT_NE(ground, nullptr) << name;
            if (!ground) return t;
            EXPECT_EQ(ground->MultiplyText->text, "X" + std::to_string(k)) << name;
            EXPECT_EQ(ground->m_isLast, k == t.platforms) << name;
            const rt::Vec3 at = platform.transform().position();
            const rt::PathHit on = path->nearest(at);
            EXPECT_LT(on.gap, 0.1f) << name << ": platform " << k << " on the road";
            EXPECT_NEAR(at.x, lines[0]->transform().position().x, 0.05f) << name;
            EXPECT_GT(at.z, previous_z) << name;
            previous_z = at.z;
        }
        // The road runs on past the last platform, so the runner stops on it.
        EXPECT_GT(path->length(), path->nearest({0, 0, previous_z}).distance + 5.0f) << name;
        EXPECT_FALSE(endings[0]->m_Objects.empty()) << name << ": rows of obstacles";

        float last = 0;
        const float to_finish = finish.fraction;
        for (int i = 0; i <= 200; ++i) {
            rt::Vec3 f = path->forward_at(to_finish * static_cast<float>(i) / 200.0f);
            float heading = std::atan2(f.x, f.z) * rt::kRadToDeg;
            if (i > 0) t.turning += std::abs(std::remainder(heading - last, 360.0f));
            last = heading;
        }

        // Wide enough that the runner, at either steering limit, stays inside the rails.
        auto* road = path->object().get_component<rt::Road>();
        EXPECT_NE(road, nullptr) << name;
        if (road) {
            rt::Vec2 limits = Tuning().m_RunnerHorizontalLimits;
            float widest = std::max(std::abs(limits.x), std::abs(limits.y));
            EXPECT_GE(road->width * 0.5f, widest + 0.8f) << name;
            EXPECT_NE(road->surface(), nullptr) << name;
            EXPECT_NE(road->rails(), nullptr) << name;
            EXPECT_FALSE(road->stripe_objects().empty()) << name;
            EXPECT_GE(road->prop_objects().size(), 50u) << name << ": props beside the road";
        }

        // The runner's four cameras, and the ending prop's own.
        EXPECT_EQ(level->m_VCamList.size(), 5u) << name;
        for (const auto& cam : level->m_VCamList) {
            EXPECT_TRUE(cam.get()) << name;
            if (!cam.get()) continue;
            if (cam->object().get_component_in_parent<Vantorel::Game::EndingObject>()) continue;
            EXPECT_EQ(cam->follow.get(), runner) << name << " " << cam->object().name();
            EXPECT_LT(cam->follow_offset.z, 0.0f) << name << ": behind the runner";
            EXPECT_GT(cam->follow_offset.y, 3.0f) << name << ": above it";
        }

        // Every piece stands on the road, inside the steering limits.
        int speed = 0, jump = 0, fly = 0;
        for (auto* piece : Engine().find_all<Runners::Interactable>()) {
            if (piece->object().get_component_in_parent<Runners::Ending::RunnerEndingGenerator>() ||
                dynamic_cast<Runners::FinishController*>(piece))
                continue;
            // The reward area and the grinder end every level alike; they are no intensity.
            const bool station = dynamic_cast<Vantorel::Game::GrinderBulletBouncer*>(piece) ||
                                 dynamic_cast<Vantorel::Game::GrinderBulletProtector*>(piece) ||
                                 dynamic_cast<Vantorel::Game::TakeRewardSimulation*>(piece);
            if (!station) ++t.pieces;
            rt::PathHit hit = path->nearest(piece->transform().position());
            EXPECT_LE(hit.gap, 4.0f + 0.05f) << name << ": " << piece->object().name();
            EXPECT_GT(hit.fraction, 0.0f);
            EXPECT_LT(hit.fraction, 1.0f);
            speed += piece->object().get_component<Runners::SpeedEffector>() != nullptr;
            jump += piece->object().get_component<Runners::JumpEffector>() != nullptr;
            fly += piece->object().get_component<Runners::FlyEffector>() != nullptr;
        }
        EXPECT_GE(speed, 2) << name;
        EXPECT_GE(jump, 1) << name;
        EXPECT_GE(t.pieces, speed + jump + fly + 2) << name << ": breakable pieces too";

        // Every kind of gate, collectible and obstacle, the gates with readable values.
        int fire_rate = 0, range = 0, paired = 0, locked = 0;
        for (auto* gate : Engine().find_all<Runners::GateDefault>()) {
            (gate->m_GateType == Vantorel::Data::GateType::FireRate ? fire_rate : range) += 1;
            paired += !gate->m_RelatedGates.empty();
            if (gate->m_UseLockObstacle) {
                ++locked;
                t.lock_hits = std::max(t.lock_hits, gate->m_LockObstacleHitCount);
            }
            t.negative_gates += gate->m_Value < 0.0f;
            EXPECT_TRUE(gate->m_ValueText.get()) << name << ": a gate shows its value";
        }
        ExpectGatesApart(name, runner);
        EXPECT_GE(fire_rate - paired / 2, 2) << name << ": fire-rate gates, single and paired";
        EXPECT_GE(range - paired / 2, 1) << name;
        EXPECT_GE(paired, 4) << name << ": two related pairs at least";
        EXPECT_GE(locked, 1) << name;
        EXPECT_GE(t.negative_gates, 2) << name << ": gates worth shooting up";
        EXPECT_GE(Engine().find_all<Runners::CollectibleMoney>().size(), 15u) << name;
        EXPECT_GE(Engine().find_all<Runners::CollectibleSoldierCard>().size(), 1u) << name;
        int standing = 0, aiming = 0;
        for (auto* enemy : Engine().find_all<Runners::ObstacleEnemy>()) {
            standing += enemy->m_Type == Runners::ObstacleEnemy::Type::Standing;
            aiming += enemy->m_Type == Runners::ObstacleEnemy::Type::Aiming;
        }
        EXPECT_GE(standing, 1) << name;
        EXPECT_GE(aiming, 1) << name;
        EXPECT_EQ(Engine().find_all<Runners::ObstacleGateLock>().size(),
                  static_cast<size_t>(locked))
            << name << ": each locked gate has its lock";
        EXPECT_GE(Engine().find_all<Runners::ObstacleHexagon>().size(), 1u) << name;
        EXPECT_GE(Engine().find_all<Runners::ObstacleSpeeder>().size(), 1u) << name;

        Engine().scenes().unload_async(name);
        EXPECT_TRUE(StepUntil([&] { return !Engine().scenes().is_loaded(name); }, 30)) << name;
        return t;
    }
};

TEST_F(LevelTracksTest, EveryLevelIsACurvingRoadOfFortyToSeventySecondsThatGrowsInIntensity) {
    Track previous;
    for (const char* name : {"Level_01", "Level_02", "Level_03", "Level_04", "Level_05"}) {
        Track t = Inspect(name);
        EXPECT_GE(t.length / 7.5f, 40.0f) << name;
        EXPECT_LE(t.length / 7.5f, 70.0f) << name;
        EXPECT_GE(t.turning, 90.0f) << name << ": it curves";
        EXPECT_GT(t.length, previous.length) << name;
        EXPECT_GT(t.pieces, previous.pieces) << name;
        EXPECT_GT(t.turning, previous.turning) << name;
        EXPECT_GE(t.negative_gates, previous.negative_gates) << name;
        EXPECT_GE(t.lock_hits, previous.lock_hits) << name << ": locks get tougher";
        EXPECT_GE(t.platforms, previous.platforms) << name << ": the first ending is the shortest";
        previous = t;
    }
}

// Played from the tap with nobody steering, the runner crosses the finish line and runs into
// the first row of the ending run, which completes the level there, once.
TEST_F(LevelTracksTest, FirstLevelPlayedFromTheTapCompletesInItsEndingRun) {
    BootGame();
    ASSERT_TRUE(StepUntilState(GameState::WaitingTapToPlay));
    Controls::TapToPlay();
    ASSERT_TRUE(StepUntilEvent(Vantorel::Events::PlayStart));
    const auto started = rt::Time::frame_count();
    LevelManager* level = LevelManager::Instance();
    ASSERT_NE(level, nullptr);
    rt::PathFollower* follower = level->m_Runner->get_component<rt::PathFollower>();
    auto* runner = level->m_Runner->get_component<Runners::Runner>();
    ASSERT_TRUE(StepUntilEvent(Vantorel::Events::LevelCompleteStart, 1, 60 * 90));
    const double seconds = static_cast<double>(rt::Time::frame_count() - started) / 60.0;
    EXPECT_GT(seconds, 35.0);
    EXPECT_LT(seconds, 75.0);
    EXPECT_EQ(Count(Vantorel::Events::OnFinish), 1);
    EXPECT_EQ(runner->m_State, Runners::Runner::State::Finish);
    EXPECT_FALSE(follower->at_end()) << "stopped by the ending, not the road's end";
    EXPECT_EQ(Count(Vantorel::Events::LevelFailStart), 0);
    EXPECT_EQ(Count(Vantorel::Events::LevelCompleteStart), 1);
}

}  // namespace
}  // namespace flow_testing
