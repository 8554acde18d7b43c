// Evolve blocks on the small gun, frames of 1/60 s: layers worn down and broken with the
// carry-over, the year rising after the layer's reward delay, fragments flying to the HUD
// point, and the weapon slider following the year.

#include <cmath>

#include "GunFixture.h"
#include "data/Local/PlayerData.h"
#include "platform/ui/UiRect.h"
#include "shooting/EvolveCollectible.h"
#include "shooting/FracturesUIManager.h"
#include "ui/Bars/WeaponSlider.h"

namespace shooting_tests {
namespace {

using Vantorel::Game::EvolveCollectible;
using Vantorel::Game::EvolveCollectibleLayer;
using Vantorel::Game::FracturesUIManager;

// Drives evolve blocks and the weapon slider on a small gun and checks what they leave behind in
// the scene. A hit goes straight into the block's Damage, which settles the health arithmetic at
// once, while the broken layer, the next screw, the year and the fragments follow as engine time
// passes. The tests therefore alternate between a hit and a wait, each wait placed just before or
// just after an expected moment. The slider tests set the year directly and read the bar, icons
// and texts after a frame or more. Both fixtures silence the gun, so no stray shot alters the
// numbers.
const std::vector<float> kRewards{1, 2, 3, 4, 5, 6, 7};

// A screw as the block expects it: its body (turned by hits, the stuck bullet its first
// child) and six more segments shown as the pierce count grows.
rt::Object* MakeScrew(rt::Object* _parent, const std::string& _name) {
    // Child order matters here: the body must be child 0 and the segments children 1 to 6, because
    // the tests look them up by index.
    rt::Object* screw = _parent ? rt::Object::create(_name, *_parent) : rt::Object::create(_name);
    auto* body = screw->add_component<rt::Rigidbody>();
    body->set_kinematic(true);
    body->set_use_gravity(false);
    // Starts switched off so a test can see the block switch it on when the screw begins its
    // flight.
    screw->add_component<rt::AutoRotation>()->set_enabled(false);
    rt::Object* main = rt::Object::create("Body", *screw);
    rt::Object* stuck = rt::Object::create("Stuck", *main);
    stuck->add_component<rt::MeshRenderer>();
    stuck->set_active(false);
    // Counts from 1 because the body stands for the first pierced layer; a hit piercing two layers
    // shows the body and Segment1 while Segment2 stays hidden.
    for (int i = 1; i < EvolveCollectible::kMaxLayers; ++i)
        rt::Object::create("Segment" + std::to_string(i), *screw)->set_active(false);
    return screw;
}

// Supplies a running gun, a complete block and a way to hit it. The block is built by hand in
// MakeBlock, so its healths, rewards and fragment counts are known exactly.
class EvolveTest : public GunFixture {
protected:
    void SetUp() override {
        GunFixture::SetUp();
        Build();
        Activate();
        // Thirty frames of 1/60 s make 0.5 s.
        Frames(30);  // past the first form's change pause
        m_Gun->m_ShootData.SetFireRate(0.0f);  // no shots of its own
    }

    // Seven layers of `_health`, each with twelve fragments; the first screw in place.
    EvolveCollectible* MakeBlock(float _health = 10.0f) {
        rt::Object* root = rt::Object::create("Evolve");
        // The root stays inactive until its lists and references are filled, so the block starts
        // with complete data when it is switched on at the end.
        root->set_active(false);
        root->set_layer(rt::layer_from_name("Interactable"));
        root->add_component<rt::BoxCollider>()->set_size({3, 3, 8});
        auto* block = root->add_component<EvolveCollectible>();
        block->m_Preset.reset(m_Preset);
        for (int i = 0; i < EvolveCollectible::kMaxLayers; ++i) {
            rt::Object* layer = rt::Object::create("Layer" + std::to_string(i), *root);
            layer->add_component<EvolveCollectibleLayer>();
            block->m_Layers.emplace_back(layer);
            rt::Object* fracture = rt::Object::create("Fracture" + std::to_string(i), *root);
            // Each fracture sits 1.17 further along z than the last, the same step the screw's
            // parent takes when a layer breaks.
            fracture->transform().set_local_position({0, 1, 1.17f * static_cast<float>(i)});
            fracture->set_active(false);
            for (int k = 0; k < 12; ++k) {
                rt::Object* piece = rt::Object::create("Piece", *fracture);
                // Kinematic: the push leaves them where they broke, so the flight is exact.
                piece->add_component<rt::Rigidbody>()->set_kinematic(true);
            }
            // Layers, fractures and healths are parallel lists: index i must mean the same layer
            // in all three, so they are filled in the same pass.
            block->m_FractureLayers.emplace_back(fracture);
            block->m_Healths.push_back(_health);
        }
        // Every layer has a different reward, so the final year reveals which entry was paid and
        // how many times.
        block->m_EvolveReward = kRewards;
        rt::Object* display = rt::Object::create("Display", *root);
        // The text sits two levels below the display; the loop count test climbs two parents from
        // it to check that the whole display is hidden.
        rt::Object* holder = rt::Object::create("Holder", *display);
        block->m_HealthText.reset(
            rt::Object::create("Text", *holder)->add_component<rt::TextLabel>());
        rt::Object* parent = rt::Object::create("ScrewParent", *root);
        block->targetParent.reset(parent);
        block->currentScrew.reset(MakeScrew(parent, "Screw"));

        // The pool's template is a separate screw with the same child layout as the first, since a
        // pooled screw takes over as the current one after a break.
        rt::Object* screwTemplate = MakeScrew(nullptr, "PooledScrew");
        screwTemplate->set_active(false);
        auto* pooler = root->add_component<Vantorel::Managers::Pooler>();
        Vantorel::Managers::Pool pool;
        pool.m_ObjectTemplate.reset(screwTemplate);
        pool.m_PoolSize = 8;
        pooler->m_Pools.push_back(pool);
        block->m_ScrewPooler.reset(pooler);
        block->m_FractureManager.reset(
            rt::Object::create("Fractures")->add_component<FracturesUIManager>());
        root->set_active(true);
        Frames(1);  // started, healths counted (the game is playing)
        return block;
    }

    // One bullet of the value handed straight to the block; it must be put away.
    void Hit(EvolveCollectible* _block, float _value) {
        // The shot is built directly instead of fired, so its value is exactly the one asked for
        // and no flight time enters the timings.
        rt::Object* shot = rt::Object::create("Shot");
        shot->add_component<rt::Rigidbody>()->set_use_gravity(false);
        auto* bullet = shot->add_component<Bullet>();
        bullet->m_Value = _value;
        _block->Damage(*bullet, {});
        EXPECT_FALSE(shot->active_self()) << "the block puts every bullet away";
    }

    // Advances the engine by game time, which the screw's flight, the reward delay and the
    // fragments' flight all need in order to progress.
    void Seconds(float _s) { m_Engine->seconds(_s); }
    float Year() const { return m_Gun->m_ShootData.m_Year; }
};

// Follows one layer from full health to its reward. Three hits of 4 against 10 leave 6, then 2,
// then carry 2 into the second layer, which ends at 8.
TEST_F(EvolveTest, BulletsOfFourBreakTheFirstLayerOnTheThirdHitAndCarryTwoIntoTheNext) {
    EvolveCollectible* block = MakeBlock();
    // Taken before the first hit, while the current screw is still the one built in MakeBlock.
    rt::Transform& body = block->currentScrew->transform().child(0)->object().transform();
    EXPECT_EQ(block->m_HealthText->text, "70");

    Hit(block, 4);
    // The turn and the rise are spread over time, so position and angle are read only after this
    // wait.
    Seconds(0.4f);  // the screw's turn is over
    EXPECT_NEAR(block->LayerHealth(0), 6, 1e-5f);
    EXPECT_NEAR(body.local_position().y, 0.15f, 1e-5f);
    EXPECT_NEAR(body.local_euler_angles().y, 330.0f, 1e-3f);  // 30 degrees back about y
    Hit(block, 4);
    Seconds(0.4f);
    EXPECT_EQ(block->whichLayer, 0);
    EXPECT_EQ(block->m_HealthText->text, "62");

    // Kept because the block points currentScrew at another screw once the layer breaks, and the
    // old one must still be examined.
    rt::Object* firstScrew = block->currentScrew.get();
    Hit(block, 4);
    // Read straight after the hit: the surplus, 4 - 2 = 2, is known at once, while whichLayer
    // moves on only when the flight ends.
    EXPECT_FLOAT_EQ(block->extraDamage, 2);
    EXPECT_EQ(block->screwLongDistance, 1);
    EXPECT_TRUE(firstScrew->get_component<rt::AutoRotation>()->enabled());
    Seconds(0.65f);  // the screw's flight: 0.6 s at fire rate 1
    EXPECT_EQ(block->whichLayer, 1);
    EXPECT_NEAR(block->LayerHealth(1), 8, 1e-5f);
    EXPECT_FALSE(block->m_Layers[0]->active_self());
    EXPECT_TRUE(block->m_FractureLayers[0]->active_self());
    // A null parent shows that the fracture has left the block, as the old screw has too, so
    // neither is tied to the block's own transform any more.
    EXPECT_EQ(block->m_FractureLayers[0]->parent(), nullptr);
    EXPECT_EQ(firstScrew->parent(), nullptr);
    EXPECT_FALSE(firstScrew->get_component<rt::Rigidbody>()->is_kinematic());
    ASSERT_NE(block->currentScrew.get(), nullptr);
    EXPECT_NE(block->currentScrew.get(), firstScrew);
    EXPECT_EQ(block->currentScrew->parent(), block->targetParent.get());
    EXPECT_NEAR(block->targetParent->transform().local_position().z, 1.17f, 1e-5f);
    // The text shows the sum over all layers: 70 - 3 * 4 = 58.
    EXPECT_EQ(block->m_HealthText->text, "58");
    EXPECT_EQ(block->m_FractureManager->targetObjects.size(), 12u);

    // The layer is already broken here but its reward is still pending. The next wait reaches 2.1
    // s after the hit, just past the 2.05 s at which it is due.
    EXPECT_EQ(Year(), 1.0f);
    Seconds(1.45f);
    EXPECT_EQ(Year(), 1.0f + kRewards[0]);
}

// Covers one hit that spans layers. Of the 25, the first two layers absorb 10 each and the third
// takes the remaining 5, and both breaks pay the reward of the last layer broken: 1 + 2 * 2 = 5.
TEST_F(EvolveTest, OneBulletOfTwentyFivePiercesTwoLayersAndTheYearRisesTwiceByTheSecondReward) {
    EvolveCollectible* block = MakeBlock();
    rt::Object* screw = block->currentScrew.get();
    Hit(block, 25);
    EXPECT_EQ(block->screwLongDistance, 2);
    // Only the first layer has been subtracted so far, 25 - 10 = 15; the value drops to 5 once the
    // second one goes at the end of the flight.
    EXPECT_FLOAT_EQ(block->extraDamage, 15);
    EXPECT_TRUE(screw->transform().child(0)->object().active_self());
    EXPECT_TRUE(screw->transform().child(1)->object().active_self());
    EXPECT_FALSE(screw->transform().child(2)->object().active_self());

    Seconds(0.3f);  // half the flight: 1.7 + 1.2 back along z over 0.6 s
    // Half of 2.9 is 1.45. The screw covers about 0.08 in a frame, so the tolerance allows for
    // roughly one frame of timing.
    EXPECT_NEAR(screw->transform().local_position().z, -1.45f, 0.1f);
    Seconds(0.35f);
    EXPECT_EQ(block->whichLayer, 2);
    EXPECT_FLOAT_EQ(block->extraDamage, 5);
    EXPECT_NEAR(block->LayerHealth(2), 5, 1e-5f);
    EXPECT_FALSE(block->m_Layers[1]->active_self());
    EXPECT_TRUE(block->m_Layers[2]->active_self());
    EXPECT_EQ(block->m_HealthText->text, "45");

    // This stops at 2.0 s after the hit, just short of the rewards; the next 0.1 s crosses 2.05 s.
    Seconds(1.35f);  // the layers broke at 0.6 s: their rewards come at 2.05 s
    EXPECT_EQ(Year(), 1.0f);
    Seconds(0.1f);
    EXPECT_EQ(Year(), 1.0f + 2 * kRewards[1]);
}

TEST_F(EvolveTest, TheLoopCountScalesEveryLayerAndHitsAfterTheLastLayerAreIgnored) {
    // Must be set before MakeBlock, whose last frame counts the healths. A loop count of 2 triples
    // them: 10 * (1 + 2) = 30 a layer, 210 in all.
    Vantorel::Data::Local::PlayerData::Instance()->m_Data->m_LevelLoopCount = 2;
    EvolveCollectible* block = MakeBlock();
    for (int i = 0; i < EvolveCollectible::kMaxLayers; ++i) EXPECT_FLOAT_EQ(block->LayerHealth(i), 30);
    EXPECT_EQ(block->m_HealthText->text, "210");

    // More than the 210 left, so the pierce count stops at the seven layers instead of following
    // the surplus.
    Hit(block, 500);
    EXPECT_EQ(block->screwLongDistance, EvolveCollectible::kMaxLayers);
    // The collider and the display go at the moment of the hit, before the flight ends and the
    // layers break.
    EXPECT_FALSE(block->get_component<rt::BoxCollider>()->enabled());
    EXPECT_FALSE(block->m_HealthText->transform().parent()->parent()->object().active_self());
    Seconds(0.65f);
    EXPECT_EQ(block->whichLayer, EvolveCollectible::kMaxLayers);
    Hit(block, 5);  // nothing left: put away, nothing changes
    EXPECT_EQ(block->whichLayer, EvolveCollectible::kMaxLayers);
    Seconds(1.5f);
    // All seven breaks pay the seventh reward: 1 + 7 * 7 = 50.
    EXPECT_EQ(Year(), 1.0f + 7 * kRewards[6]);
}

// Uses layers of 100 so that two light hits can move the screw without breaking anything, then
// breaks the first layer to get a flight to interrupt.
TEST_F(EvolveTest, AScrewRisesToItsTopAndTheRunnersTouchFreezesAFlight) {
    EvolveCollectible* block = MakeBlock(100);
    rt::Transform& body = block->currentScrew->transform().child(0)->object().transform();
    // Placed 0.05 under the top: a full rise of 0.15 would reach 2.8, so stopping at 2.7 proves
    // the limit, and the second hit proves it holds.
    body.set_local_position({0, 2.65f, 0});
    Hit(block, 1);
    Seconds(0.4f);
    EXPECT_NEAR(body.local_position().y, 2.7f, 1e-5f);
    Hit(block, 1);
    Seconds(0.4f);
    EXPECT_NEAR(body.local_position().y, 2.7f, 1e-5f);

    rt::Object* screw = block->currentScrew.get();
    // 1 + 1 + 98 is exactly 100, so a layer also breaks when its health reaches zero with nothing
    // to carry over.
    Hit(block, 98);  // breaks the first layer
    Seconds(0.1f);
    const float z = screw->transform().local_position().z;
    // Set 0.1 s into the 0.6 s flight. The screw then stays where it is, and because the flight
    // never ends, the layer never counts as broken.
    block->interacted = true;
    Seconds(1.0f);
    EXPECT_EQ(screw->transform().local_position().z, z);
    EXPECT_EQ(block->whichLayer, 0);
}

// Works out the goal the way the fragments should see it, from the HUD rectangle to a screen point
// and then to a world point before the main camera, and checks one piece halfway and at the end.
TEST_F(EvolveTest, FragmentsFlyToTheHudPointThroughTheUiCameraAndShrinkAway) {
    Engine().input().set_screen_size({540, 960});
    rt::Object* mainObject = rt::Object::create("Main");
    mainObject->transform().set_position({0, 6, -10});
    auto* mainCam = mainObject->add_component<rt::Camera>();
    rt::Object* uiObject = rt::Object::create("UICamera");
    auto* uiCam = uiObject->add_component<rt::Camera>();
    uiCam->projection = rt::Camera::Projection::Orthographic;
    // Half of the 960 pixel screen height, so one world unit of this camera matches one pixel.
    uiCam->orthographic_size = 480;
    uiObject->transform().set_position({0, 0, -1000});
    m_Game->m_MainCam.reset(mainObject);
    m_Game->m_UICamera.reset(uiObject);
    rt::Object* canvasObject = rt::Object::create("Hud");
    auto* canvas = canvasObject->add_component<rt::Canvas>();
    canvasObject->add_component<rt::CanvasScaler>();
    canvas->render_mode = rt::Canvas::RenderMode::ScreenCamera;
    canvas->set_rendering_camera(uiCam);
    auto* tip = rt::Object::create("Tip", *canvasObject)->add_component<rt::UiRect>();
    tip->anchor_min = tip->anchor_max = tip->pivot = {0, 0};
    tip->size_delta = {40, 40};
    // The canvas is scaled by one half on this screen, so the point (540, 1700) lands at pixel
    // (270, 850).
    tip->set_anchored_position({540, 1700});
    FracturesUIManager::SetTipPoint(tip);
    Frames(1);

    const rt::Rect rect = FracturesUIManager::UIRectToScreenSpace(*tip, *uiCam, false);
    EXPECT_NEAR(rect.x, 270, 0.05f);
    EXPECT_NEAR(rect.y, 850, 0.05f);
    // The goal lies 60 * 0.25 = 15 units in front of the main camera.
    const rt::Vec3 goal = mainCam->screen_to_world_point({rect.x, rect.y, 60 * 0.25f});

    EvolveCollectible* block = MakeBlock();
    Hit(block, 10);
    Seconds(0.65f);  // the layer breaks
    ASSERT_EQ(block->whichLayer, 1);
    rt::Object& piece = block->m_FractureLayers[0]->transform().child(0)->object();
    // Read after the break and before the delay has run out, so it is the place the flight starts
    // from.
    const rt::Vec3 start = piece.transform().position();
    Seconds(1.0f + 0.25f);  // the delay, then half the flight (and half the shrink started)
    EXPECT_TRUE(piece.active_self());
    const rt::Vec3 mid = piece.transform().position();
    EXPECT_LT(rt::distance(mid, goal), rt::distance(start, goal));
    EXPECT_LT(piece.transform().local_scale().x, 1.0f);
    // The flight lasts 0.5 s after a 1 s delay, so it ends about 2.1 s after the hit; this wait
    // reaches 2.2 s.
    Seconds(0.3f);
    EXPECT_FALSE(piece.active_self());
    EXPECT_LT(rt::distance(piece.transform().position(), goal), 0.01f);
    // The tip point is set through the class, not an instance, so it would otherwise outlast this
    // test's scene and still name its rectangle.
    FracturesUIManager::SetTipPoint(nullptr);
}

// Three forms starting at years 1, 5 and 10 give the slider two ranges to fill and a last form
// with nothing after it.
class WeaponSliderTest : public GunFixture {
protected:
    void SetUp() override {
        GunFixture::SetUp();
        Build({1, 5, 10});
        const char* icons[] = {"Pistol", "Rifle", "Blaster"};
        // These names must match the icon children created in MakeIcon, which is how the shown
        // icon can be checked by name.
        for (int i = 0; i < 3; ++i) m_Forms[static_cast<size_t>(i)].shooter->m_Icon = icons[i];
        Activate();
        m_Gun->m_ShootData.SetFireRate(0.0f);
        rt::Object* hud = rt::Object::create("Slider");
        m_Slider = hud->add_component<Vantorel::UI::WeaponSlider>();
        // 60 * 1/60 s gives a step of 1, the whole way to the target, so fill amounts can be
        // compared without waiting for the bar to ease in.
        m_Slider->m_LerpSpeed = 60;  // the bar takes its target each 1/60 s frame
        m_Bar = rt::Object::create("Bar", *hud)->add_component<rt::Image>();
        m_Slider->m_Slider.reset(m_Bar);
        m_Current = MakeIcon(*hud, "Current");
        m_Slider->m_CurrentImage.reset(m_Current);
        m_Slider->m_NextImage.reset(MakeIcon(*hud, "Next"));
        m_Slider->m_CurrentText.reset(rt::Object::create("CurrentText", *hud)->add_component<rt::TextLabel>());
        m_Slider->m_NextText.reset(rt::Object::create("NextText", *hud)->add_component<rt::TextLabel>());
        m_Evolves = CountPlays(m_Slider->m_EvolveFeedbacks, "Evolve");
        Frames(2);
    }
    // Gives the icon one child for each form, all created active; the slider is expected to leave
    // only the right one showing.
    rt::Image* MakeIcon(rt::Object& _parent, const std::string& _name) {
        auto* image = rt::Object::create(_name, _parent)->add_component<rt::Image>();
        for (const char* form : {"Pistol", "Rifle", "Blaster"})
            rt::Object::create(form, image->object());
        return image;
    }
    // Joins the names of all active children, so two icons left on would read "PistolRifle" and
    // none would read as empty, and either fails the comparison.
    std::string Shown(rt::Image* _icon) const {
        std::string out;
        for (int i = 0; i < _icon->transform().child_count(); ++i)
            if (_icon->transform().child(i)->object().active_self())
                out += _icon->transform().child(i)->object().name();
        return out;
    }

    Vantorel::UI::WeaponSlider* m_Slider = nullptr;
    rt::Image* m_Bar = nullptr;
    rt::Image* m_Current = nullptr;
    // Points at a running count, so a test reads the current number of plays by dereferencing it.
    int* m_Evolves = nullptr;
};

// Year 3 lies (3 - 1) / (5 - 1) = 0.5 of the way through the pistol's range. Crossing into the
// rifle's range plays the feedback once and holds the bar full before it shows the new range.
TEST_F(WeaponSliderTest, ShowsHalfWayThenFullForHalfASecondAfterAChangeThenTheNewRange) {
    m_Gun->m_ShootData.SetYear(3);
    Frames(1);
    EXPECT_FLOAT_EQ(m_Bar->fill_amount, 0.5f);
    EXPECT_EQ(Shown(m_Current), "Pistol");
    EXPECT_EQ(Shown(m_Slider->m_NextImage.get()), "Rifle");
    EXPECT_EQ(m_Slider->m_CurrentText->text, "1");
    EXPECT_EQ(m_Slider->m_NextText->text, "5");
    EXPECT_EQ(*m_Evolves, 0);

    m_Gun->m_ShootData.SetYear(6);  // the rifle: 5 to 10, one fifth of the way
    Frames(2);
    EXPECT_EQ(*m_Evolves, 1);
    EXPECT_EQ(Shown(m_Current), "Rifle");
    EXPECT_EQ(Shown(m_Slider->m_NextImage.get()), "Blaster");
    EXPECT_EQ(m_Slider->m_NextText->text, "10");
    EXPECT_FLOAT_EQ(m_Bar->fill_amount, 1.0f);
    // With the two frames above this is about 0.48 s after the change, still inside the half
    // second; the next 0.1 s goes past it.
    m_Engine->seconds(0.45f);
    EXPECT_FLOAT_EQ(m_Bar->fill_amount, 1.0f);
    m_Engine->seconds(0.1f);
    // (6 - 5) / (10 - 5) = 0.2.
    EXPECT_NEAR(m_Bar->fill_amount, 0.2f, 1e-5f);
}

// Year 12 is past the last start of 10, so there is no next range to measure: the next icon
// repeats the current form and the bar stays full.
TEST_F(WeaponSliderTest, OnTheLastFormTheBarIsFullAndOutsidePlayAChangeIsNotCelebrated) {
    // The state changes before the year does, so the form change is seen while the game is not
    // being played.
    m_Game->m_State = GameState::WaitingTapToPlay;
    m_Gun->m_ShootData.SetYear(12);
    Frames(3);
    EXPECT_EQ(Shown(m_Current), "Blaster");
    EXPECT_EQ(Shown(m_Slider->m_NextImage.get()), "Blaster");
    EXPECT_EQ(*m_Evolves, 0);
    EXPECT_FLOAT_EQ(m_Bar->fill_amount, 1.0f);
}

}  // namespace
}  // namespace shooting_tests
