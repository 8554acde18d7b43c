/*
 * Drives a runner collider over a finish line and the numbered platforms behind it, and checks the
 * events sent, the game state, the stored record and the marker that displays it. The preset and
 * the stored record have to be set before the generator and marker are made, and Play comes after
 * both. Walking the collider then touches pieces in order of z, with platform k at z 10 * k.
 * Platform touches are gathered in one shared list of flags. The label test at the end uses only a
 * camera and a label.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/Events.h"
#include "platform/render/Camera.h"
#include "runner/EndingFixture.h"
#include "screws/FinishController.h"
#include "screws/HighScoreController.h"
#include "screws/LookCamera.h"

namespace ending_tests {
namespace {

using interactables_tests::GameState;
using interactables_tests::Runner;
using Vantorel::Game::HighScoreController;
using Vantorel::Game::LookCamera;
using Vantorel::Managers::EventManager;
using Vantorel::Managers::EventParams;
using Vantorel::Managers::Listener;
using Vantorel::RunnerGenerator::FinishController;

class FinishLineTest : public EndingFixture {
protected:
    void SetUp() override {
        EndingFixture::SetUp();
        m_EndingPreset->EndingObjects = {Row(0, 3, 0)};  // platforms only
        EventManager::StartListening(Vantorel::Events::TriggerFinishPlatform,
                                     Listener(this, 1, [this](const EventParams* _params) {
                                         const bool* last =
                                             _params->Get<bool>(Vantorel::Events::Keys::IsLast);
                                         // A missing flag is recorded as false instead of being
                                         // dereferenced, so the list holds one entry per
                                         // announcement either way.
                                         m_Announced.push_back(last && *last);
                                     }));
    }

    // The box is only 0.5 deep in z, so a walk has to pass through _z itself to touch it; the
    // collider is sized before the object is switched on.
    FinishController* MakeFinishLine(float _z) {
        FinishController* line = MakePiece<FinishController>({0.0f, 0.0f, _z}, "FinishLine");
        line->object().get_component<rt::BoxCollider>()->set_size({10.0f, 2.0f, 0.5f});
        line->object().set_active(true);
        return line;
    }

    // The root stays inactive until the container, text and generator are wired, so the component
    // wakes with its references set. The stored record must be in place before the call, because
    // it decides whether the container is shown even before play starts.
    HighScoreController* MakeMarker(RunnerEndingGenerator& _generator) {
        rt::Object* root = rt::Object::create("HighScore");
        root->set_active(false);
        root->transform().set_position({-4.0f, 0.0f, 0.0f});
        auto* marker = root->add_component<HighScoreController>();
        marker->m_Container = rt::Object::create("Container", *root);
        marker->HighScoreText =
            rt::Object::create("Text", *marker->m_Container)->add_component<rt::TextLabel>();
        marker->m_RunnerEndingGenerator = &_generator;
        root->set_active(true);
        Frames(1);
        return marker;
    }

    std::vector<bool> m_Announced;
};

// Two separate endings: the line at z -2 finishes the shooting run but leaves the game Playing,
// and only the obstacle beyond it completes the game.
TEST_F(FinishLineTest, TheFinishLineEndsTheShootingRunAndAnEndingObstacleThenCompletes) {
    m_EndingPreset->EndingObjects = {Row(3, 3, 0)};
    m_EndingPreset->ObjectRowCount = 2;
    MakeGenerator();
    MakeFinishLine(-2.0f);
    Play();
    int finishes = 0;
    EventManager::StartListening(Vantorel::Events::OnFinish,
                                 Listener(this, 2, [&](const EventParams*) { ++finishes; }));
    Walk(-4.0f, -1.0f);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(m_Runner->m_State, Runner::State::Finish);
    EXPECT_EQ(m_Game->m_State, GameState::Playing);
    // Row 0 stands at z 5, on the near edge of the first platform (10).
    Walk(-0.5f, 4.5f);
    EXPECT_EQ(m_Game->m_State, GameState::Completed);
    // The obstacle completes the run without throwing the runner back and without a second finish
    // event. Nothing was announced either, as the walk stops at 4.5, short of the platform at 10.
    EXPECT_EQ(m_Runner->m_JumpBackCount, 0);
    EXPECT_EQ(finishes, 1);
    EXPECT_TRUE(m_Announced.empty());
}

TEST_F(FinishLineTest, TheLastPlatformStopsTheRunnerClearsTheRecordAndCompletes1_5SecondsLater) {
    RunnerEndingGenerator* generator = MakeGenerator();
    Play();
    m_Follower->speed = 7.5f;
    // A platform that is not the last leaves the prop alone.
    Walk(8.0f, 12.0f);
    EXPECT_EQ(m_Announced, std::vector<bool>{false});
    EXPECT_FLOAT_EQ(m_Follower->speed, 7.5f);
    EXPECT_EQ(Player().m_FinishHighScore, 0);

    // The collider is set straight onto platform 5 at z 50, skipping 2 to 4, so exactly one more
    // announcement is expected. Its child index is 4, one less than its number.
    rt::Transform& t = m_RunnerCollider->transform();
    t.set_position({0.0f, 0.0f, 50.0f});
    Frames(1);
    EXPECT_EQ(m_Announced, (std::vector<bool>{false, true}));
    EXPECT_EQ(Platform(*generator, 5).m_ChildIndex, 4);
    EXPECT_FLOAT_EQ(m_Follower->speed, 0.0f);
    // Reaching the last platform resets the record to -1, the value that means no record, instead
    // of storing 4.
    EXPECT_EQ(Player().m_FinishHighScore, -1);
    // With the frame already spent on the touch this makes 86 / 60 = 1.43 s, just short of the
    // delay; six more make 92 / 60 = 1.53 s, just past it.
    Frames(85);  // 1.43 s
    EXPECT_EQ(m_Game->m_State, GameState::Playing);
    Frames(6);
    EXPECT_EQ(m_Game->m_State, GameState::Completed);
}

TEST_F(FinishLineTest, AFirstRunRaisesTheRecordPlatformByPlatformAndTheMarkerFollows) {
    RunnerEndingGenerator* generator = MakeGenerator();
    HighScoreController* marker = MakeMarker(*generator);
    EXPECT_FALSE(marker->m_Container->active_self());  // no record yet
    Play();
    MakeFinishLine(-2.0f);
    Walk(-4.0f, 0.0f);
    EXPECT_TRUE(marker->touchFinish);

    std::vector<int> records = {Player().m_FinishHighScore};
    std::vector<std::string> texts;
    for (int k = 1; k <= 3; ++k) {
        // Each leg crosses one platform: k = 1 walks from 8 to 12, k = 3 from 28 to 32. Platform k
        // stores record k - 1, so the list runs -1, 0, 1, 2.
        Walk(10.0f * static_cast<float>(k) - 2.0f, 10.0f * static_cast<float>(k) + 2.0f);
        records.push_back(Player().m_FinishHighScore);
        texts.push_back(marker->HighScoreText->text);
    }
    EXPECT_EQ(records, (std::vector<int>{-1, 0, 1, 2}));
    // The label shows the record times 10 with one decimal, so record 0 reads 0.0M and record 2
    // reads 20.0M.
    EXPECT_EQ(texts.front(), "0.0M");
    EXPECT_EQ(texts.back(), "20.0M");
    EXPECT_TRUE(marker->m_Container->active_self());
    // The runner stands on platform 3; the marker glides to it and keeps its side.
    Frames(180);
    const rt::Vec3 at = marker->transform().position();
    EXPECT_NEAR(at.z, Platform(*generator, 3).transform().position().z, 0.05f);
    EXPECT_FLOAT_EQ(at.x, -4.0f);
    EXPECT_EQ(m_Announced, (std::vector<bool>{false, false, false}));

    // The platform's highlight sweeps its gradient and ends on its far colour.
    const rt::Color* shown =
        Platform(*generator, 1).GraphicsRenderer->property_block().find_color(rt::kBaseColor);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(*shown, (rt::Color{0, 0, 1, 1}));
}

TEST_F(FinishLineTest, ARecordIsKeptWhenAShorterRunEndsAndOneBeyondThisRunStaysAtItsEnd) {
    struct Case {
        int record;
        int stopAt;     // platform number reached
        float markerZ;  // where the marker stands at play start
        const char* text;
    };
    // The marker stands at 10 * (record + 1), held to the last platform: record 1 gives 20, record
    // 4 gives 50, and record 9 would give 100 but stays at 50. The text is not held back and still
    // reads 90.0M.
    const std::vector<Case> cases = {
        {4, 1, 50.0f, "40.0M"}, {9, 2, 50.0f, "90.0M"}, {1, 3, 20.0f, "10.0M"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("record " + std::to_string(c.record));
        Player().m_FinishHighScore = c.record;
        m_Game->m_State = GameState::WaitingTapToPlay;
        RunnerEndingGenerator* generator = MakeGenerator();
        HighScoreController* marker = MakeMarker(*generator);
        EXPECT_TRUE(marker->m_Container->active_self());
        Play();
        EXPECT_FLOAT_EQ(marker->transform().position().z, c.markerZ);
        EXPECT_EQ(marker->HighScoreText->text, c.text);
        // The event is sent directly, since this test has no finish line to walk through.
        EventManager::TriggerEvent(Vantorel::Events::OnFinish);
        for (int k = 1; k <= c.stopAt; ++k)
            Walk(10.0f * static_cast<float>(k) - 1.0f, 10.0f * static_cast<float>(k) + 1.0f);
        // Platform stopAt is worth stopAt - 1, and only a higher worth replaces the record: max(4,
        // 0) = 4, max(9, 1) = 9, max(1, 2) = 2.
        EXPECT_EQ(Player().m_FinishHighScore, std::max(c.record, c.stopAt - 1));
        // The collider leaves the course before the next round builds new platforms, which it
        // would otherwise already be touching. The marker is destroyed before the generator it
        // refers to.
        m_RunnerCollider->transform().set_position({0.0f, 0.0f, -100.0f});
        rt::Engine::current().destroy_now(&marker->object());
        rt::Engine::current().destroy_now(&generator->object());
        Frames(1);
    }
}

TEST_F(FinishLineTest, AMarkerWithoutPlatformsIsNeitherMovedNorLabelled) {
    // With no rows there is no platform to stand on, so even a stored record of 3 must leave the
    // marker at z 0 with an empty text.
    m_EndingPreset->ObjectRowCount = 0;
    Player().m_FinishHighScore = 3;
    RunnerEndingGenerator* generator = MakeGenerator();
    HighScoreController* marker = MakeMarker(*generator);
    Play();
    EventManager::TriggerEvent(Vantorel::Events::OnFinish);
    Frames(3);
    EXPECT_FLOAT_EQ(marker->transform().position().z, 0.0f);
    EXPECT_EQ(marker->HighScoreText->text, "");
}

// The label's forward axis has to point from the camera to the label, not back at it. With the
// camera at (0, 0, -4) and the label at the origin that is (0, 0, 1). Moving the camera between
// cases shows that the label turns again on a later frame.
TEST_F(FinishLineTest, AWorldLabelTurnsAwayFromTheMainCamera) {
    rt::Object* eye = rt::Object::create("Main Camera");
    eye->set_tag("MainCamera");
    eye->add_component<rt::Camera>();
    rt::Object* label = rt::Object::create("Label");
    label->add_component<LookCamera>();
    const std::vector<std::pair<rt::Vec3, rt::Vec3>> places = {
        {{0, 5, -10}, {0, 0, 0}}, {{3, 2, 8}, {-1, 0, 2}}, {{0, 0, -4}, {0, 0, 0}}};
    for (const auto& [camera, at] : places) {
        eye->transform().set_position(camera);
        label->transform().set_position(at);
        Frames(1);
        const rt::Vec3 away = (at - camera).normalized();
        const rt::Vec3 forward = label->transform().rotation() * rt::Vec3::forward();
        EXPECT_NEAR(forward.x, away.x, 1e-4f);
        EXPECT_NEAR(forward.y, away.y, 1e-4f);
        EXPECT_NEAR(forward.z, away.z, 1e-4f);
    }
}

}  // namespace
}  // namespace ending_tests
