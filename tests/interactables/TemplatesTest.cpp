/*
 * Checks effector, crate, gate and runner templates by instantiating them and reading what they do
 * over a few frames. Gate values go through the real drawing path, from the label to the draw list
 * to glyph layout, and are measured against the panel behind them. The effectors are tested twice:
 * first by their data alone, then by moving a runner through their triggers by hand and recording
 * its speed and height.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "interactables/Effectors/FlyEffector.h"
#include "interactables/Gates/GateDefault.h"
#include "interactables/Effectors/JumpEffector.h"
#include "interactables/Effectors/SpeedEffector.h"
#include "interactables/InteractableHealthIndicator.h"
#include "interactables/ModuleDamageable.h"
#include "interactables/ModuleMovement.h"
#include "interactables/PieceFixture.h"
#include "runner/Runner.h"
#include "platform/video/TextLayout.h"
#include "support/LogCapture.h"

namespace interactables_tests {
namespace {

using Vantorel::Game::ModuleDamageable;
using Vantorel::Game::ModuleMovement;
using Vantorel::RunnerGenerator::FlyEffector;
using Vantorel::RunnerGenerator::JumpEffector;
using Vantorel::RunnerGenerator::SpeedEffector;

class PieceTemplatesTest : public PieceFixture {
protected:
    // Nothing is moved here: a piece starts where its template puts it, and a test that needs
    // another place sets it afterwards. An unknown name gives null.
    rt::Object* Place(const std::string& _name) {
        rt::Object* source = Engine().templates().get(_name);
        if (!source) return nullptr;
        return rt::instantiate(*source);
    }
};

TEST_F(PieceTemplatesTest, EachPieceLoadsCleanlyAndTakesTheRunnerThroughItsTriggers) {
    const std::vector<std::string> names = {"SpeedUpEffector", "SlowDownEffector", "JumpEffector",
                                            "FlyEffector", "BreakablePiece"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // Has to exist before Place, or warnings raised while the piece is being built would be
        // missed.
        testing_support::LogCapture log;
        rt::Object* piece = Place(name);
        ASSERT_NE(piece, nullptr);
        Frames(1);
        EXPECT_EQ(log.CountAtLeast(rt::LogLevel::Warning), 0);
        ExpectAPieceForTheRunner(*piece);
        // An ASSERT that fails inside the helper does not end this test, so the loop checks for
        // it.
        if (HasFatalFailure()) return;
    }
}

// Every length "G3" writes, short and long, positive and negative: each shipped gate's value,
// as the scene pass lays it out, stays inside the gate's panel.
TEST_F(PieceTemplatesTest, GateValuesFitTheirPanelsAtEveryLengthOfTheirFormat) {
    using Vantorel::RunnerGenerator::GateDefault;
    std::string error;
    // The real font is needed because glyph widths decide whether a value fits.
    std::shared_ptr<const rt::Font> font = rt::Font::load_from_assets(VANTOREL_ASSETS_DIR, &error);
    ASSERT_NE(font, nullptr) << error;
    rt::Object* eye = rt::Object::create("Eye");
    // Twelve units back along z, so that labels near the origin lie ahead of the camera.
    eye->transform().set_position({0, 1.5f, -12});
    rt::Camera* camera = eye->add_component<rt::Camera>();
    // The list covers both ways "G3" writes a number. 100 and 0.000123 stay in plain digits, while
    // 1234 turns into 1.23E+03 and -1.23e-5 into -1.23E-05, one of the longest results. The last
    // value is close to the lowest a float can hold.
    const std::vector<float> values = {5,     -3,    4.74f, -10.7f,   100,      -999,
                                       1234,  0.5f,  -0.00123f, 0.000123f, -1.23e-5f, -3.4e38f};
    rt::DrawList list;
    rt::TextBlock block;
    for (const char* name : {"GateFireRate", "GateRange", "GatePair", "GateFireRateLocked"}) {
        rt::Object* root = Place(name);
        ASSERT_NE(root, nullptr) << name;
        Frames(1);
        // GatePair keeps its two gates in children, so the search goes below the root and both are
        // measured.
        for (GateDefault* gate : root->get_components_in_children<GateDefault>()) {
            rt::TextLabel* label = gate->m_ValueText.get();
            ASSERT_NE(label, nullptr) << name;
            const rt::Transform* visual = gate->transform().find("Visual");
            const rt::Transform* panel = visual ? visual->find("Panel") : nullptr;
            ASSERT_NE(panel, nullptr) << name;
            // The limits are half this width on either side of zero: a panel 4 wide would allow
            // glyphs from -2 to 2.
            const float panel_width = panel->object().get_component<rt::MeshRenderer>()->size.x;
            for (float value : values) {
                // Setting the field alone leaves the old text on the label. UpdateGateElements
                // rewrites it, and the list must be built after that.
                gate->m_Value = value;
                gate->UpdateGateElements();
                rt::build_draw_list(*camera, rt::frame_clock().time, list);
                // Entries are matched by their text, and the last match is kept. The pointer leads
                // into list.texts, so it must not be used after the next build_draw_list.
                const rt::WorldText* drawn = nullptr;
                for (const rt::WorldText& t : list.texts)
                    if (t.text == label->text) drawn = &t;
                ASSERT_NE(drawn, nullptr) << name << " " << label->text;
                rt::layout_world_text(*font, *drawn, block);
                // Without glyphs, lo and hi would keep their starting values of 1e9 and -1e9 and
                // both width checks would pass with nothing drawn.
                ASSERT_FALSE(block.glyphs.empty());
                float lo = 1e9f, hi = -1e9f;
                for (const rt::PlacedGlyph& g : block.glyphs) {
                    lo = std::min(lo, g.min.x);
                    hi = std::max(hi, g.max.x);
                }
                EXPECT_GE(lo, -panel_width / 2) << name << " " << label->text;
                EXPECT_LE(hi, panel_width / 2) << name << " " << label->text;
                // Text may be shrunk to fit, but not below the label's own minimum size, so a
                // value cannot pass by becoming too small.
                EXPECT_GE(block.size, label->min_size) << name << " " << label->text;
            }
        }
        // Removed at once so that its labels are not in the draw list when the next template is
        // searched by text.
        Engine().destroy_now(root);
    }
}

TEST_F(PieceTemplatesTest, EffectorsSpeedUpSlowDownAndLift) {
    auto* up = Place("SpeedUpEffector")->get_component<SpeedEffector>();
    auto* down = Place("SlowDownEffector")->get_component<SpeedEffector>();
    ASSERT_TRUE(up && down);
    // Only the direction of the change is checked, from the runner's speed of 7.5, so the amounts
    // can be retuned freely.
    EXPECT_GT(SpeedEffector::Apply(up->m_OperatorEnter, 7.5f, up->m_SpeedEnter), 7.5f);
    EXPECT_LT(SpeedEffector::Apply(down->m_OperatorEnter, 7.5f, down->m_SpeedEnter), 7.5f);
    auto* jump = Place("JumpEffector")->get_component<JumpEffector>();
    auto* fly = Place("FlyEffector")->get_component<FlyEffector>();
    ASSERT_TRUE(jump && fly);
    EXPECT_GT(jump->m_JumpHeight, 0.0f);
    EXPECT_GT(fly->m_JumpHeight, 0.0f);
}

// The shipped runner carried through each shipped effector, as its path follower carries it:
// its collider walks into the trigger and the effector drives its systems.
TEST_F(PieceTemplatesTest, TheShippedRunnerMeetsEachShippedEffector) {
    using Vantorel::RunnerGenerator::Runner;
    struct Case {
        const char* effector;
        // What the run should show: a speed above 7.6, a speed below 7.4, or a height above 1.
        bool faster, slower, lifted;
    };
    const std::vector<Case> cases = {{"SpeedUpEffector", true, false, false},
                                     {"SlowDownEffector", false, true, false},
                                     {"JumpEffector", false, false, true},
                                     {"FlyEffector", false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effector);
        rt::Object* root = Place("Runner");
        ASSERT_NE(root, nullptr);
        auto* runner = root->get_component<Runner>();
        rt::PathFollower* follower = runner->m_PathFollower.get();
        follower->set_enabled(false);  // no path here: the test carries the runner
        Frames(1);                     // its systems set up, standing still
        runner->StartMove();           // at the runner speed, 7.5
        ASSERT_FLOAT_EQ(follower->speed, 7.5f);
        // From z -4, ninety steps of 0.125 cover 11.25 and end at 7.25, so the runner goes in on
        // one side of the origin and out on the other.
        root->transform().set_position({0.0f, 0.0f, -4.0f});
        rt::Object* piece = Place(c.effector);
        auto* interactable = piece->get_component<Interactable>();
        int interactions = 0;
        interactable->OnInteractionAction.Add([&interactions] { ++interactions; });
        // Extremes are kept over the whole run because a boost or a jump may be over by the last
        // frame.
        float fastest = 7.5f, slowest = 7.5f, highest = 0.0f;
        for (int frame = 0; frame < 90; ++frame) {
            root->transform().set_position(root->transform().position() +
                                           rt::Vec3{0.0f, 0.0f, 0.125f});
            Frames(1);
            fastest = std::max(fastest, follower->speed);
            slowest = std::min(slowest, follower->speed);
            // Lift is read from the movement container, since the root's position is set by the
            // test itself and would show none.
            highest =
                std::max(highest, runner->m_MovementContainer->transform().local_position().y);
        }
        // Exactly one: the runner's collider spends many frames near the trigger, and must not set
        // it off again.
        EXPECT_EQ(interactions, 1);
        // The margin of 0.1 on either side of 7.5 keeps rounding from counting as a change.
        EXPECT_EQ(fastest > 7.6f, c.faster);
        EXPECT_EQ(slowest < 7.4f, c.slower);
        EXPECT_EQ(highest > 1.0f, c.lifted);
        // Switched off before the round's counter goes out of scope, because the callback added
        // above holds a reference to it. It also clears the way for the next pair.
        root->set_active(false);
        piece->set_active(false);
    }
}

TEST_F(PieceTemplatesTest, TheCrateShowsItsHealthAndHidesWhenBroken) {
    rt::Object* crate = Place("BreakablePiece");
    ASSERT_NE(crate, nullptr);
    auto* piece = crate->get_component<Interactable>();
    ModuleDamageable* health = piece->m_ModuleDamageable.get();
    ASSERT_NE(health, nullptr);
    EXPECT_EQ(health->m_HealhType, ModuleDamageable::HealthType::Health);
    ASSERT_NE(piece->m_ModuleMovement.get(), nullptr);
    EXPECT_FALSE(piece->m_ModuleMovement->m_UseModule) << "the swing is there to switch on";
    auto* label = crate->get_component_in_children<Vantorel::UI::InteractableHealthIndicator>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->interactable.get(), piece);

    rt::Transform* visual = crate->transform().find("Visual");
    ASSERT_NE(visual, nullptr);
    // Damage equal to the health left, so reaching exactly zero has to count as broken.
    Hit(*piece, health->m_Health);
    Frames(2);
    EXPECT_EQ(piece->m_State, PieceState::Broken);
    // The visual is hidden rather than destroyed, so the pointer taken before the hit can still be
    // read here.
    EXPECT_FALSE(visual->object().active_self());
    EXPECT_FALSE(label->object().active_self());
}

}  // namespace
}  // namespace interactables_tests
