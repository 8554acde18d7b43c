// The screens as a player sees them on a 1080 x 1920 phone: the real game played through its
// buttons, each screen drawn offscreen, written as a PNG under the build folder and checked
// where a button or a bar must be. Only the frames read are drawn: filling a phone's worth of
// pixels in software for every stepped frame made these the slowest tests.

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ScreenDriver.h"
#include "interactables/Gates/GateDefault.h"
#include "platform/video/Display.h"
#include "shooting/Bullet.h"
#include "support/GameFixture.h"
#include "support/GlLibraries.h"
#include "support/TestEngine.h"
#include "ui/Completed/CompletedScreen.h"
#include "ui/Screens/DebugControls.h"
#include "ui/Screens/GameScreen.h"
#include "ui/Screens/LevelLoopScreens.h"
#include "ui/Screens/SplashScreen.h"

namespace {

namespace fs = std::filesystem;
using e2e_testing::Named;
using e2e_testing::ScreenDriver;
using e2e_testing::Settled;
using Vantorel::App::GameApp;
namespace Runners = Vantorel::RunnerGenerator;

const fs::path kShots = VANTOREL_SCREENSHOT_DIR;
constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

using Rgb = std::array<int, 3>;
// The palette the content is authored in.
constexpr Rgb kSky{0x38, 0xB6, 0xFF};
constexpr Rgb kGrass{0x4C, 0xD9, 0x64};
constexpr Rgb kSun{0xFF, 0xC9, 0x3C};
constexpr Rgb kCoral{0xFF, 0x5A, 0x5F};
constexpr Rgb kTangerine{0xFF, 0x9F, 0x1C};
constexpr Rgb kWhite{0xFF, 0xFF, 0xFF};
constexpr Rgb kSlate{0xAE, 0xB7, 0xC8};
constexpr Rgb kDisabledTint{0xEE, 0xF0, 0xF4};

// An upgrade card's face under its shine (white at 16 %), tinted by the button's state.
Rgb Card(const Rgb& _face, const Rgb& _tint = kWhite) {
    Rgb out{};
    for (int c = 0; c < 3; ++c)
        out[c] = static_cast<int>(std::lround((_face[c] * 0.84 + 255 * 0.16) * _tint[c] / 255.0));
    return out;
}

// The drawn pixel at a point of an object given in its own units from its centre.
Rgb PixelOf(const rt::FrameImage& _image, const rt::Object* _object, rt::Vec2 _offset) {
    rt::Vec2 at;
    if (!_object || !rt::screen_center_of(*_object, at)) {
        ADD_FAILURE() << "no place on the screen for " << (_object ? _object->name() : "nothing");
        return {-1, -1, -1};
    }
    const float scale = rt::pixel_scale_of(*_object);
    const int x = static_cast<int>(std::lround(at.x + _offset.x * scale));
    const int y = _image.height - 1 - static_cast<int>(std::lround(at.y + _offset.y * scale));
    if (x < 0 || y < 0 || x >= _image.width || y >= _image.height) {
        ADD_FAILURE() << _object->name() << " is off the picture at " << x << ", " << y;
        return {-1, -1, -1};
    }
    std::array<int, 4> p = _image.at(x, y);
    return {p[0], p[1], p[2]};
}

// Every channel within a few steps: the shapes are flat colour inside their edges.
::testing::AssertionResult Near(const Rgb& _seen, const Rgb& _wanted, int _tolerance = 12) {
    for (int c = 0; c < 3; ++c)
        if (std::abs(_seen[c] - _wanted[c]) > _tolerance)
            return ::testing::AssertionFailure()
                   << "(" << _seen[0] << ", " << _seen[1] << ", " << _seen[2] << ") is not ("
                   << _wanted[0] << ", " << _wanted[1] << ", " << _wanted[2] << ")";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult Dark(const Rgb& _seen) {
    if (_seen[0] < 110 && _seen[1] < 120 && _seen[2] < 150) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << _seen[0] << ", " << _seen[1] << ", " << _seen[2] << ") is not a dark panel";
}

// The heads-up row: the gear of the settings bar, the coin of the coin bar, the level pill.
void ExpectTopBar(const rt::FrameImage& _image, rt::Object& _screen) {
    rt::Object* settings = Named(_screen, "SettingsBar");
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(Near(PixelOf(_image, Named(*settings, "GearButton"), {0, -55}), kSky));
    rt::Object* coins = Named(_screen, "CoinBar");
    ASSERT_NE(coins, nullptr);
    EXPECT_TRUE(Near(PixelOf(_image, Named(*coins, "Coin"), {-30, 20}), kSun));
    EXPECT_TRUE(Dark(PixelOf(_image, Named(_screen, "LevelBar"), {-120, 0})));
}

// The screen box of a rectangle.
std::pair<rt::Vec2, rt::Vec2> ScreenBox(const rt::Object& _object) {
    rt::Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    if (const auto* rect = _object.get_component<rt::UiRect>())
        for (rt::Vec2 c : rt::screen_corners(*rect)) {
            lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
            hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
        }
    return {lo, hi};
}

// The top bar's parts keep apart (the coin bar's coin stands out of its pill).
void ExpectTopBarApart(rt::Object& _screen) {
    rt::Object* coins = Named(_screen, "CoinBar");
    ASSERT_NE(coins, nullptr);
    rt::Object* settings = Named(_screen, "SettingsBar");
    rt::Object* level = Named(_screen, "LevelBar");
    rt::Object* coin = Named(*coins, "Coin");
    ASSERT_TRUE(settings && level && coin);
    const std::pair<rt::Object*, rt::Object*> pairs[] = {
        {settings, level}, {settings, coins}, {level, coins}, {level, coin}};
    for (const auto& [a, b] : pairs) {
        auto [a_lo, a_hi] = ScreenBox(*a);
        auto [b_lo, b_hi] = ScreenBox(*b);
        const bool apart =
            a_hi.x <= b_lo.x || b_hi.x <= a_lo.x || a_hi.y <= b_lo.y || b_hi.y <= a_lo.y;
        EXPECT_TRUE(apart) << a->name() << " runs into " << b->name() << ": " << a_lo.x << ".."
                           << a_hi.x << " and " << b_lo.x << ".." << b_hi.x;
    }
}

// Wholly inside the picture.
::testing::AssertionResult OnScreen(const rt::Object* _object, const rt::FrameImage& _image) {
    const auto* rect = _object ? _object->get_component<rt::UiRect>() : nullptr;
    if (!rect) return ::testing::AssertionFailure() << "no rectangle";
    for (rt::Vec2 c : rt::screen_corners(*rect))
        if (c.x < -0.5f || c.y < -0.5f || c.x > _image.width + 0.5f || c.y > _image.height + 0.5f)
            return ::testing::AssertionFailure()
                   << _object->name() << " reaches " << c.x << ", " << c.y << " off the picture";
    return ::testing::AssertionSuccess();
}

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override { rt::set_log_threshold(rt::LogLevel::Error); }
    void TearDown() override {
        m_Driver.reset();
        if (m_App) m_App->Finish();
        m_App.reset();
        rt::set_log_threshold(rt::LogLevel::Info);
    }

    // Boots the game for a build kind, with an offscreen surface at phone size that is drawn
    // on request, and an optional save file to start from; false when this machine has no
    // offscreen GL.
    bool Start(const std::string& _kind, const std::string& _save = "", int _width = kWidth,
               int _height = kHeight, float _dpi = 0.0f, bool _autoplay = false) {
        const fs::path data = testing_support::fresh_data_dir("shots");
        if (!_save.empty()) testing_support::write_file(data / "data.json", _save);
        std::vector<std::string> args{"--headless", "--width", std::to_string(_width),
                                      "--height", std::to_string(_height), "--data-dir",
                                      data.string(), "--build-kind", _kind};
        if (_autoplay) args.push_back("--autoplay");
        Vantorel::App::ParseResult parsed = Vantorel::App::ParseCommandLine(args);
        EXPECT_EQ(parsed.error, "");
        parsed.options.draw_on_request = true;
        m_App.emplace(parsed.options, m_Out);
        EXPECT_TRUE(m_App->Boot());
        if (!m_App->Renderer()) return false;
        // What the platform reports; the screens pick their scaling from it when they wake.
        m_App->Engine().input().set_screen_dpi(_dpi);
        testing_support::keep_loaded_libraries();
        m_Driver.emplace(*m_App);
        fs::create_directories(kShots);
        return true;
    }

    // The game as the last frame left it, drawn, written under the build folder and kept
    // for pixel checks.
    rt::FrameImage Shoot(const std::string& name) {
        rt::FrameImage image;
        EXPECT_TRUE(m_App->DrawNow());
        EXPECT_TRUE(m_App->Display()->read_frame(image));
        EXPECT_TRUE(m_App->Display()->save_screenshot(kShots / (name + ".png")));
        return image;
    }

    // The game screen's debug buttons, which the remote debug switch keeps hidden.
    void ShowDebugButtons() {
        auto& game = Vantorel::UI::GameScreen::Instance()->object();
        for (auto* controls : game.get_components_in_children<Vantorel::UI::DebugControls>(true))
            for (const auto& c : controls->m_Controls) c->set_active(true);
        m_Driver->Run(2);
    }

    // From the first start screen to the completion screen, through the buttons.
    void PlayToCompletion() {
        ScreenDriver& d = *m_Driver;
        ASSERT_TRUE(d.RunUntil([] { return Settled<Vantorel::UI::TapToPlayScreen>() != nullptr; }));
        ASSERT_TRUE(
            d.Press(Named(Vantorel::UI::TapToPlayScreen::Instance()->object(), "PlayButton")));
        ASSERT_TRUE(d.RunUntil([] { return Settled<Vantorel::UI::GameScreen>() != nullptr; }));
        ShowDebugButtons();
        ASSERT_TRUE(
            d.Press(Named(Vantorel::UI::GameScreen::Instance()->object(), "DebugComplete")));
        ASSERT_TRUE(d.RunUntil([] { return Settled<Vantorel::UI::CompletedScreen>() != nullptr; }));
    }

    std::ostringstream m_Out;
    std::optional<GameApp> m_App;
    std::optional<ScreenDriver> m_Driver;
};

// The drawn pixel where a world point lands through the main camera.
Rgb PixelAtWorld(const rt::FrameImage& _image, rt::Vec3 _world) {
    const rt::Camera* eye = rt::Camera::main();
    if (!eye) return {-1, -1, -1};
    rt::Vec3 at = eye->world_to_screen_point(_world);
    const int x = static_cast<int>(std::lround(at.x));
    const int y = _image.height - 1 - static_cast<int>(std::lround(at.y));
    if (at.z <= 0 || x < 0 || y < 0 || x >= _image.width || y >= _image.height) {
        ADD_FAILURE() << "(" << _world.x << ", " << _world.y << ", " << _world.z
                      << ") is off the picture";
        return {-1, -1, -1};
    }
    std::array<int, 4> p = _image.at(x, y);
    return {p[0], p[1], p[2]};
}

// One channel clearly above the other two: a lit, fogged surface of that hue.
::testing::AssertionResult Leans(const Rgb& _seen, int _channel, int _margin = 40) {
    for (int c = 0; c < 3; ++c)
        if (c != _channel && _seen[_channel] < _seen[c] + _margin)
            return ::testing::AssertionFailure() << "(" << _seen[0] << ", " << _seen[1] << ", "
                                                 << _seen[2] << ") does not lean to " << _channel;
    return ::testing::AssertionSuccess();
}

// The road's slate lit by the level's sun, before the fog reaches it.
constexpr Rgb kLitRoad{166, 174, 214};

// A gate's panel seen through the play camera: the drawn pixel a little below its value.
Rgb PanelPixel(const rt::FrameImage& _image, const Runners::GateDefault& _gate) {
    return PixelAtWorld(_image, _gate.transform().position() + rt::Vec3{0, 0.35f, 0} +
                                    _gate.transform().right() * 1.7f);
}

// How tall the label's em stands on the picture, in pixels.
float ScreenHeight(const rt::TextLabel& _label) {
    const rt::Camera* eye = rt::Camera::main();
    const rt::Transform& t = _label.transform();
    const float em = _label.font_size * 0.1f * t.lossy_scale().y;
    const rt::Vec3 low = eye->world_to_screen_point(t.position() - t.up() * (em * 0.5f));
    const rt::Vec3 high = eye->world_to_screen_point(t.position() + t.up() * (em * 0.5f));
    return std::abs(high.y - low.y);
}

TEST_F(ScreenshotTest, MidLevelShowsTheRoadTheRunnerGatesWithTheirValuesAndBulletsInFlight) {
    if (!Start("launch")) GTEST_SKIP() << "no offscreen GL here";
    ScreenDriver& d = *m_Driver;
    ASSERT_TRUE(d.RunUntil([] { return Settled<Vantorel::UI::TapToPlayScreen>() != nullptr; }));
    ASSERT_TRUE(d.Press(Named(Vantorel::UI::TapToPlayScreen::Instance()->object(), "PlayButton")));
    ASSERT_TRUE(d.RunUntil([] { return Settled<Vantorel::UI::GameScreen>() != nullptr; }));
    rt::Object* runner = m_App->Engine().find("Runner");
    ASSERT_NE(runner, nullptr);
    auto* follower = runner->get_component<rt::PathFollower>();
    ASSERT_NE(follower, nullptr);
    // The first level's related pair stands 100 along: about 15 ahead of here, within the
    // gun's range, so the bullets reach it; the picture waits for a bullet on its way.
    auto bullets_flying = [&] {
        int n = 0;
        for (const auto* bullet : m_App->Engine().find_all<Runners::Bullet>()) {
            const rt::Vec3 at =
                rt::Camera::main()->world_to_screen_point(bullet->transform().position());
            n += at.z > 0 && at.x >= 0 && at.y >= 0 && at.x < kWidth && at.y < kHeight;
        }
        return n;
    };
    ASSERT_TRUE(d.RunUntil([&] { return follower->distance() >= 84.0f && bullets_flying() > 0; }));
    rt::FrameImage image = Shoot("level_mid");

    rt::VirtualCamera* live = m_App->Engine().cameras().live();
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(live->object().name(), "ShooterCamera");
    EXPECT_FALSE(m_App->Engine().cameras().blending());

    // The runner's orange body, in the lower half, over the middle.
    rt::Object* torso = Named(*runner, "Torso");
    ASSERT_NE(torso, nullptr);
    rt::Vec3 body = torso->transform().position();
    EXPECT_TRUE(Leans(PixelAtWorld(image, body), 0));
    rt::Vec3 on_screen = rt::Camera::main()->world_to_screen_point(body);
    EXPECT_LT(on_screen.y, kHeight * 0.45f) << "the runner sits low, the road ahead of it";
    EXPECT_NEAR(on_screen.x, kWidth * 0.5f, kWidth * 0.1f);

    // The road beside the runner, between the centre line and the edge.
    rt::SplinePath* path = follower->path();
    rt::PathSample s = path->sample_at_distance(follower->distance() + 4.0f);
    EXPECT_TRUE(Near(PixelAtWorld(image, s.position + s.right * 2.5f), kLitRoad, 20));

    // Bullets on their way up the road.
    EXPECT_GE(bullets_flying(), 1) << "no bullet in flight on the picture";

    // The pair ahead: fire rate on the left (authored +6, so +5 once play starts, and more
    // under fire) green, range on the right (-3, so -4) red; both values big enough to read
    // on a phone.
    const Runners::GateDefault* left = nullptr;
    const Runners::GateDefault* right = nullptr;
    for (const auto* gate : m_App->Engine().find_all<Runners::GateDefault>()) {
        if (gate->m_RelatedGates.empty()) continue;
        const rt::PathHit hit = path->nearest(gate->transform().position());
        if (hit.distance < follower->distance() || hit.distance > follower->distance() + 20.0f)
            continue;
        (gate->m_GateType == Vantorel::Data::GateType::FireRate ? left : right) = gate;
    }
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_GT(left->m_Value, 0.0f);
    EXPECT_LT(right->m_Value, 0.0f);
    EXPECT_TRUE(Leans(PanelPixel(image, *left), 1, 20)) << "a positive gate is green";
    EXPECT_TRUE(Leans(PanelPixel(image, *right), 0, 40)) << "a negative gate is red";
    for (const auto* gate : {left, right}) {
        ASSERT_TRUE(gate->m_ValueText.get());
        EXPECT_GE(ScreenHeight(*gate->m_ValueText), 40.0f)
            << gate->m_ValueText->text << ": too small to read";
    }
}

// A part of a picture, clamped to it.
rt::FrameImage Crop(const rt::FrameImage& _image, int _x, int _y, int _w, int _h) {
    rt::FrameImage out;
    out.width = _w;
    out.height = _h;
    out.rgba.assign(static_cast<std::size_t>(_w) * _h * 4, 0);
    for (int y = 0; y < _h; ++y)
        for (int x = 0; x < _w; ++x) {
            const int sx = std::clamp(_x + x, 0, _image.width - 1);
            const int sy = std::clamp(_y + y, 0, _image.height - 1);
            const std::array<int, 4> p = _image.at(sx, sy);
            for (int c = 0; c < 4; ++c)
                out.rgba[(static_cast<std::size_t>(y) * _w + x) * 4 + c] = static_cast<std::uint8_t>(p[c]);
        }
    return out;
}

// Tiles side by side, for one picture of a moment frame by frame.
rt::FrameImage Strip(const std::vector<rt::FrameImage>& _tiles) {
    rt::FrameImage out;
    for (const auto& t : _tiles) {
        out.width += t.width;
        out.height = std::max(out.height, t.height);
    }
    out.rgba.assign(static_cast<std::size_t>(out.width) * out.height * 4, 255);
    int left = 0;
    for (const auto& t : _tiles) {
        for (int y = 0; y < t.height; ++y)
            std::copy_n(t.rgba.data() + static_cast<std::size_t>(y) * t.width * 4, t.width * 4,
                        out.rgba.data() + (static_cast<std::size_t>(y) * out.width + left) * 4);
        left += t.width;
    }
    return out;
}

// Every second pixel of every second row.
rt::FrameImage Half(const rt::FrameImage& _image) {
    rt::FrameImage out;
    out.width = _image.width / 2;
    out.height = _image.height / 2;
    out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            const std::array<int, 4> p = _image.at(2 * x, 2 * y);
            for (int c = 0; c < 4; ++c)
                out.rgba[(static_cast<std::size_t>(y) * out.width + x) * 4 + c] =
                    static_cast<std::uint8_t>(p[c]);
        }
    return out;
}

// A bullet's impact and the coin burst a pickup sends to the coin bar, each as a strip of
// frames to look at (hit_effect_strip.png, coin_burst_strip.png).
TEST_F(ScreenshotTest, AHitEffectAndACoinBurstFrameByFrame) {
    constexpr int kW = 540, kH = 960;
    if (!Start("launch", "", kW, kH, 0.0f, true)) GTEST_SKIP() << "no offscreen GL here";
    ScreenDriver& d = *m_Driver;
    rt::Engine& engine = m_App->Engine();
    rt::Vec3 impact_at;
    rt::Ref<rt::Object> impact;
    ASSERT_TRUE(d.RunUntil([&] {
        impact.reset(engine.find("BulletImpact"));
        if (!impact || !rt::Camera::main()) return false;
        impact_at = impact->transform().position();
        return rt::Camera::main()->world_to_screen_point(impact_at).z > 0;
    }));
    float sizes[5] = {};
    std::vector<rt::FrameImage> hits;
    for (int k = 0; k < 5; ++k) {
        rt::FrameImage frame;
        ASSERT_TRUE(m_App->DrawNow());
        ASSERT_TRUE(m_App->Display()->read_frame(frame));
        const rt::Vec3 at = rt::Camera::main()->world_to_screen_point(impact_at);
        hits.push_back(Crop(frame, static_cast<int>(at.x) - 80, kH - static_cast<int>(at.y) - 80,
                            160, 160));
        ASSERT_TRUE(impact);
        sizes[k] = impact->transform().local_scale().x;
        d.Run(3);
    }
    ASSERT_TRUE(rt::save_png(Strip(hits), kShots / "hit_effect_strip.png"));
    EXPECT_GT(sizes[1], sizes[0]) << "the flash swells";
    EXPECT_LT(sizes[4], sizes[1] * 0.3f) << "then shrinks away";

    rt::UiParticleEmitter* burst = Vantorel::UI::GameScreen::Instance()->m_MoneyParticle.get();
    ASSERT_NE(burst, nullptr);
    ASSERT_TRUE(d.RunUntil([&] { return burst->is_alive(); }));
    std::vector<rt::FrameImage> coins;
    std::size_t flying = 0;
    for (int k = 0; k < 6; ++k) {
        rt::FrameImage frame;
        ASSERT_TRUE(m_App->DrawNow());
        ASSERT_TRUE(m_App->Display()->read_frame(frame));
        coins.push_back(Half(frame));
        flying = std::max(flying, burst->particles().size());
        d.Run(10);
    }
    ASSERT_TRUE(rt::save_png(Strip(coins), kShots / "coin_burst_strip.png"));
    EXPECT_GE(flying, 5u);
}

TEST_F(ScreenshotTest, TheScreensAPlayerMeets) {
    if (!Start("softlaunch")) GTEST_SKIP() << "no offscreen GL here";
    ScreenDriver& d = *m_Driver;
    ASSERT_TRUE(d.RunUntil([] { return Settled<Vantorel::UI::SplashScreen>() != nullptr; }));
    Shoot("splash");

    ASSERT_TRUE(d.RunUntil([] { return Settled<Vantorel::UI::TapToPlayScreen>() != nullptr; }));
    d.Run(20);
    rt::FrameImage image = Shoot("tap_to_play");
    rt::Object& tap = Vantorel::UI::TapToPlayScreen::Instance()->object();
    ExpectTopBar(image, tap);
    for (const char* card : {"UpgradeDamage", "UpgradeFireRate", "UpgradeRange", "UpgradeYear"})
        EXPECT_TRUE(Near(PixelOf(image, Named(tap, card), {90, 110}), Card(kSlate, kDisabledTint)))
            << card << ": no coins yet, so every upgrade shows its too-expensive look";
    ASSERT_TRUE(d.Press(Named(tap, "PlayButton")));

    ASSERT_TRUE(d.RunUntil([] { return Settled<Vantorel::UI::GameScreen>() != nullptr; }));
    d.Run(20);
    image = Shoot("in_game");
    rt::Object& game = Vantorel::UI::GameScreen::Instance()->object();
    ExpectTopBar(image, game);
    EXPECT_EQ(Named(game, "DebugComplete")->active_in_hierarchy(), false)
        << "the remote debug switch is off";

    rt::Object* settings = Named(game, "SettingsBar");
    ASSERT_TRUE(d.Press(Named(*settings, "GearButton")));
    d.Run(20);
    ASSERT_TRUE(d.Press(Named(*settings, "SoundButton")));
    d.Run(20);
    image = Shoot("settings");
    EXPECT_TRUE(
        Near(PixelOf(image, Named(*settings, "HapticButton"), {0, -46}), {0x9B, 0x6B, 0xFF}));
    EXPECT_TRUE(Near(PixelOf(image, Named(*settings, "SoundOff"), {0, 0}), kCoral))
        << "sound off: its icon is crossed out";
    ASSERT_TRUE(d.Press(Named(*settings, "SoundButton")));
    ASSERT_TRUE(d.Press(Named(*settings, "GearButton")));
    d.Run(20);

    ShowDebugButtons();
    ASSERT_TRUE(d.Press(Named(game, "DebugFail")));
    ASSERT_TRUE(d.RunUntil([] { return Settled<Vantorel::UI::FailedScreen>() != nullptr; }));
    d.Run(10);
    image = Shoot("failed");
    rt::Object& failed = Vantorel::UI::FailedScreen::Instance()->object();
    EXPECT_TRUE(Near(PixelOf(image, Named(failed, "RestartButton"), {-270, -40}), kTangerine));
    EXPECT_TRUE(Near(PixelOf(image, Named(failed, "Panel"), {-380, -350}), kWhite));
    EXPECT_TRUE(Near(PixelOf(image, Named(failed, "Ribbon"), {-350, -30}), kCoral));
    ASSERT_TRUE(d.Press(Named(failed, "RestartButton")));

    ASSERT_TRUE(d.RunUntil([] { return Settled<Vantorel::UI::WaitPlayerActScreen>() != nullptr; }));
    d.Run(20);
    Shoot("wait_player_act");
    ASSERT_TRUE(
        d.Press(Named(Vantorel::UI::WaitPlayerActScreen::Instance()->object(), "PlayButton")));
    ASSERT_TRUE(d.RunUntil([] { return Settled<Vantorel::UI::GameScreen>() != nullptr; }));
    ShowDebugButtons();
    ASSERT_TRUE(d.Press(Named(game, "DebugComplete")));
    ASSERT_TRUE(d.RunUntil([] {
        auto* done = Settled<Vantorel::UI::CompletedScreen>();
        return done && done->m_ChanceMeter->m_IsWorking;
    }));
    d.Run(20);
    image = Shoot("completed");
    rt::Object& completed = Vantorel::UI::CompletedScreen::Instance()->object();
    EXPECT_TRUE(Near(PixelOf(image, Named(completed, "ClaimButton"), {-320, -60}), kGrass));
    EXPECT_TRUE(Near(PixelOf(image, Named(completed, "Zone3"), {-70, -40}), kSun));
    EXPECT_TRUE(Near(PixelOf(image, Named(completed, "Zone2"), {-70, -40}), kGrass));
    EXPECT_TRUE(Near(PixelOf(image, Named(*Named(completed, "CoinBar"), "Coin"), {-30, 20}), kSun));
    ASSERT_TRUE(d.Press(Named(completed, "ClaimButton")));
    d.Run(50);
    Shoot("completed_reward");
}

// Without the meter the completion screen shows the level's coins and a continue button.
TEST_F(ScreenshotTest, LaunchCompletionShowsTheLevelCoinsAndContinue) {
    if (!Start("launch")) GTEST_SKIP() << "no offscreen GL here";
    PlayToCompletion();
    m_Driver->Run(40);
    rt::FrameImage image = Shoot("completed_launch");
    rt::Object& completed = Vantorel::UI::CompletedScreen::Instance()->object();
    EXPECT_TRUE(Near(PixelOf(image, Named(completed, "ContinueButton"), {-240, -30}), kSky));
    EXPECT_TRUE(
        Near(PixelOf(image, Named(*Named(completed, "LevelCoins"), "Coin"), {-30, 20}), kSun));
    EXPECT_FALSE(Named(completed, "ChanceMeter")->active_in_hierarchy());
    ASSERT_TRUE(m_Driver->Press(Named(completed, "ContinueButton")));
    m_Driver->Run(45);
    Shoot("completed_launch_reward");
}

// A returning player: coins to spend, upgrades at every look (the README picture).
TEST_F(ScreenshotTest, StartScreenShowsEachUpgradeLook) {
    const std::string save =
        R"({"m_CurrentLevelIndex":6,"m_Currencies":{"m_Coin":{"m_Value":1250}},)"
        R"("m_IncrementalData":{"m_Data":[{"m_Id":"Damage","m_LevelIndex":9},)"
        R"({"m_Id":"FireRate","m_LevelIndex":4},{"m_Id":"Range","m_LevelIndex":35},)"
        R"({"m_Id":"Year","m_LevelIndex":12},{"m_Id":"Money","m_LevelIndex":0}]}})";
    if (!Start("softlaunch", save)) GTEST_SKIP() << "no offscreen GL here";
    ASSERT_TRUE(
        m_Driver->RunUntil([] { return Settled<Vantorel::UI::TapToPlayScreen>() != nullptr; }));
    m_Driver->Run(30);
    rt::FrameImage image = Shoot("tap_to_play_upgrades");
    rt::Object& tap = Vantorel::UI::TapToPlayScreen::Instance()->object();
    struct Look {
        const char* card;
        Rgb face;
        const char* why;
    };
    for (const Look& l : {Look{"UpgradeDamage", Card(kCoral), "affordable"},
                          Look{"UpgradeFireRate", Card(kTangerine), "affordable"},
                          Look{"UpgradeRange", Card(kSun, kDisabledTint), "maxed out"},
                          Look{"UpgradeYear", Card(kSlate, kDisabledTint), "too expensive"}})
        EXPECT_TRUE(Near(PixelOf(image, Named(tap, l.card), {90, 110}), l.face))
            << l.card << ": " << l.why;
    EXPECT_TRUE(Named(*Named(tap, "UpgradeRange"), "MaxLevel")->active_in_hierarchy());
    EXPECT_FALSE(Named(*Named(tap, "UpgradeDamage"), "MaxLevel")->active_in_hierarchy());
}

struct Display {
    int width, height;
    float dpi;
    const char* name;
};

void PrintTo(const Display& _display, std::ostream* _out) {
    *_out << _display.name;
}

class ScreenshotSizeTest : public ScreenshotTest, public ::testing::WithParamInterface<Display> {};

// A tall phone scales by width and gets more room up and down; a tablet scales by height and
// gets more room at the sides; the default window is the reference shape at half size.
TEST_P(ScreenshotSizeTest, StartScreenFitsTheDisplay) {
    const Display& p = GetParam();
    if (!Start("softlaunch", "", p.width, p.height, p.dpi)) GTEST_SKIP() << "no offscreen GL here";
    ASSERT_TRUE(
        m_Driver->RunUntil([] { return Settled<Vantorel::UI::TapToPlayScreen>() != nullptr; }));
    m_Driver->Run(30);
    rt::FrameImage image = Shoot(std::string("tap_to_play_") + p.name);
    ASSERT_EQ(image.width, p.width);
    rt::Object& tap = Vantorel::UI::TapToPlayScreen::Instance()->object();
    ExpectTopBar(image, tap);
    for (const char* part : {"UpgradeDamage", "UpgradeFireRate", "UpgradeRange", "UpgradeYear",
                             "SettingsBar", "LevelBar", "CoinBar", "Title"}) {
        EXPECT_TRUE(OnScreen(Named(tap, part), image));
    }
    for (const char* card : {"UpgradeDamage", "UpgradeFireRate", "UpgradeRange", "UpgradeYear"})
        EXPECT_TRUE(Near(PixelOf(image, Named(tap, card), {90, 110}), Card(kSlate, kDisabledTint)))
            << card;
    ExpectTopBarApart(tap);

    // The heads-up bar over play, with the road and its gates.
    ASSERT_TRUE(m_Driver->Press(Named(tap, "PlayButton")));
    ASSERT_TRUE(m_Driver->RunUntil([] { return Settled<Vantorel::UI::GameScreen>() != nullptr; }));
    m_Driver->Run(10);
    image = Shoot(std::string("in_game_") + p.name);
    rt::Object& game = Vantorel::UI::GameScreen::Instance()->object();
    ExpectTopBar(image, game);
    ExpectTopBarApart(game);
    for (const char* part : {"SettingsBar", "LevelBar", "CoinBar"})
        EXPECT_TRUE(OnScreen(Named(game, part), image));
}

INSTANTIATE_TEST_SUITE_P(Displays, ScreenshotSizeTest,
                         ::testing::Values(Display{1080, 2340, 440, "tall_phone"},
                                           Display{1080, 2340, 0, "tall_phone_unknown_density"},
                                           Display{1536, 2048, 264, "tablet"},
                                           Display{540, 960, 0, "window"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A picture asked for past the frames a headless run gets by default: the run goes on to it
// rather than ending without one and without a word.
TEST(ScreenshotRunTest, ALateFrameIsStillTaken) {
    const fs::path data = testing_support::fresh_data_dir("late");
    const fs::path picture = data / "late.png";
    Vantorel::App::ParseResult parsed = Vantorel::App::ParseCommandLine(
        {"--headless", "--screenshot", picture.string(), "--at-frame", "640", "--width", "48",
         "--height", "64", "--data-dir", data.string()});
    ASSERT_EQ(parsed.error, "");
    std::ostringstream out;
    int code = -1;
    {
        GameApp app(parsed.options, out);
        ASSERT_TRUE(app.Boot());
        if (!app.Renderer()) GTEST_SKIP() << "no offscreen GL here";
        // The GL driver's own allocations stay named for the leak checker.
        testing_support::keep_loaded_libraries();
        while (app.Frame()) {
        }
        code = app.Finish();
    }
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(fs::exists(picture));
    EXPECT_NE(out.str().find("\"frames\":640"), std::string::npos) << out.str();
}

}  // namespace
