/*
 * Runs the engine's scene manager against a small content folder of JSON scenes that the fixture
 * writes before it boots. The scenes carry probes that note each lifecycle hook as "Object.hook",
 * and take_calls hands over the notes so far and clears them. A test therefore calls it just
 * before the step it measures, to drop what came earlier. Asynchronous loads and unloads move on
 * only while frames are stepped, so tests request an operation, step frames and then look at its
 * result.
 */
#include <memory>
#include <string>
#include <vector>

#include "RuntimeHarness.h"

namespace runtime_tests {
namespace {

// Looks for another object by name when it wakes.
class NeighbourCheck : public rt::Component {
public:
    // Filled from the "fields" entry of the scene file through Reflect, so it has to be set before
    // on_created looks it up.
    std::string m_Name;
    bool found = false;
    static void Reflect(rt::Fields<NeighbourCheck>& f) {
        f.field("m_Name", &NeighbourCheck::m_Name);
    }
    // The lookup runs once, while the scene wakes. AlphaRoot asks for AlphaLast, which stands
    // later in the file, so found is true only if all objects are built before the first hook
    // runs.
    void on_created() override { found = rt::Engine::current().find(m_Name) != nullptr; }
};

// Never returns by itself, so a handle to it reports done only when something else ended it. It
// waits before it notes, and it takes the label by value so that the text lives in the coroutine
// and outlasts the caller's temporary.
rt::Routine Ticks(std::string label) {
    while (true) {
        co_await rt::NextFrame{};
        note(label);
    }
}

// The name is pasted into the JSON unescaped, so it must not hold quotes or backslashes.
std::string one_root_scene(const std::string& root) {
    return R"({"objects": [{"name": ")" + root + R"(", "components": [{"type": "TestProbe"}]}]})";
}

class SceneTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // Scene files name a component by this registered string, not by its C++ class name, so
        // the two spellings must match before Alpha is loaded.
        rt::types().add<NeighbourCheck>("SceneNeighbourCheck");
        write("Scenes/Alpha.scene.json", R"({"objects": [
            {"name": "AlphaRoot",
             "components": [{"type": "TestProbe"},
                            {"type": "SceneNeighbourCheck", "fields": {"m_Name": "AlphaLast"}}],
             "children": [{"name": "AlphaChild", "components": [{"type": "TestProbe"}]}]},
            {"name": "AlphaLast", "components": [{"type": "TestProbe"}]}
        ]})");
        write("Scenes/Beta.scene.json", one_root_scene("BetaRoot"));
        write("Scenes/Gamma.scene.json", one_root_scene("GammaRoot"));
        // Still listed in the catalogue, since its file name is right; only loading it fails.
        write("Scenes/Broken.scene.json", "{ this is not json");
        // Valid scenes that do not ship: outside the folder, or below it.
        write("Secret.scene.json", one_root_scene("SecretRoot"));
        write("Scenes/sub/Hidden.scene.json", one_root_scene("HiddenRoot"));
        // Boots last, so that the engine starts with every scene file in place.
        boot();
    }

    std::vector<std::string> loaded_names() {
        std::vector<std::string> names;
        for (int i = 0; i < engine().scenes().scene_count(); ++i)
            names.push_back(engine().scenes().scene_at(i)->name());
        return names;
    }
};

TEST_F(SceneTest, LoadsAShippedSceneByNameAndWakesItOnceComplete) {
    // Names come sorted and without their extension. Secret and Hidden are absent because of where
    // they lie, while Broken is present although it cannot be parsed.
    EXPECT_EQ(engine().scenes().catalogue(),
              (std::vector<std::string>{"Alpha", "Beta", "Broken", "Gamma"}));
    rt::Scene* alpha = engine().scenes().load("Alpha");
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(alpha->name(), "Alpha");
    EXPECT_TRUE(alpha->is_loaded());
    ASSERT_EQ(alpha->roots().size(), 2u);
    EXPECT_EQ(alpha->roots()[0]->name(), "AlphaRoot");
    EXPECT_EQ(alpha->roots()[0]->children().at(0)->name(), "AlphaChild");
    EXPECT_EQ(alpha->roots()[1]->name(), "AlphaLast");
    // Waking goes depth first: a parent, then its children, then the next root, with each object
    // enabled right after it is created.
    EXPECT_EQ(take_calls(),
              (Calls{"AlphaRoot.on_created", "AlphaRoot.on_enabled", "AlphaChild.on_created",
                     "AlphaChild.on_enabled", "AlphaLast.on_created", "AlphaLast.on_enabled"}));
    EXPECT_TRUE(alpha->roots()[0]->get_component<NeighbourCheck>()->found)
        << "on_created sees objects later in the file";
    EXPECT_EQ(engine().scenes().active_scene(), alpha);
}

TEST_F(SceneTest, RefusesNamesOutsideTheCatalogue) {
    // Several of these point at files that do exist, so the refusal must come from the catalogue
    // and not from a failed read. "alpha" shows that case counts.
    const std::string names[] = {
        "../Secret",
        (content() / "Secret").string(),
        (content() / "Scenes" / "Alpha").string(),
        "Scenes/Alpha",
        "sub/Hidden",
        "Alpha.scene.json",
        "alpha",
        "",
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        LogCapture log;
        EXPECT_EQ(engine().scenes().load(name), nullptr);
        EXPECT_EQ(engine().scenes().load_async(name), nullptr);
        EXPECT_FALSE(engine().scenes().ships(name));
        // One error from load and one from load_async; ships only answers and logs nothing. The
        // capture is new for each name, so counts do not add up across the loop.
        EXPECT_EQ(log.Count(rt::LogLevel::Error), 2);
    }
    // Gives a load that was wrongly accepted the time to build something before the checks below.
    frames(3);
    EXPECT_EQ(engine().scenes().scene_count(), 0);
    EXPECT_TRUE(take_calls().empty()) << "nothing from outside the scenes folder was built";
}

TEST_F(SceneTest, UnreadableShippedSceneFailsWithAnError) {
    LogCapture log;
    EXPECT_EQ(engine().scenes().load("Broken"), nullptr);
    auto op = engine().scenes().load_async("Broken");
    // A shipped name gets an operation even if its file is bad, and the failure shows on that
    // operation later. A name outside the catalogue gets nullptr at once.
    ASSERT_NE(op, nullptr);
    frames(3);
    EXPECT_TRUE(op->is_done());
    EXPECT_TRUE(op->failed());
    EXPECT_EQ(log.CountContaining(rt::LogLevel::Error, {"Broken"}), 2);
    EXPECT_EQ(engine().scenes().scene_count(), 0);
}

TEST_F(SceneTest, LoadAsyncTakesFramesAndReportsProgressOnTheWay) {
    std::shared_ptr<rt::AsyncOperation> op;
    Probe* starter = rt::Object::create("Starter")->add_component<Probe>();
    // The request is made from inside an update, so the frame that asks is already running. The
    // check on op keeps later updates from asking again.
    starter->on_update_do = [&] {
        if (!op) op = engine().scenes().load_async("Beta");
    };
    frames(1);
    ASSERT_NE(op, nullptr);
    EXPECT_FALSE(op->is_done()) << "not finished in the frame that asked for it";

    float last = op->progress();
    int frames_waited = 0;
    // The limit of 10 makes a load that never ends fail the test instead of hanging it.
    while (!op->is_done() && frames_waited < 10) {
        EXPECT_GE(op->progress(), 0.0f);
        EXPECT_LT(op->progress(), 1.0f);
        // Progress may stand still between frames but must not go back, and it reaches 1 only when
        // the operation is done.
        EXPECT_GE(op->progress(), last);
        EXPECT_FALSE(engine().scenes().is_loaded("Beta"));
        last = op->progress();
        frames(1);
        ++frames_waited;
    }
    EXPECT_TRUE(op->is_done());
    EXPECT_GE(frames_waited, 1);
    EXPECT_FALSE(op->failed());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_TRUE(engine().scenes().is_loaded("Beta"));
    EXPECT_EQ(count_of(take_calls(), "BetaRoot.on_created"), 1);
}

TEST_F(SceneTest, UnloadRunsTeardownHooksAndEndsRoutines) {
    rt::Scene* alpha = engine().scenes().load("Alpha");
    ASSERT_NE(alpha, nullptr);
    Probe* root_probe = alpha->roots()[0]->get_component<Probe>();
    rt::RoutineHandle h = root_probe->start_routine(Ticks("tick"));
    // A Ref turns false once its object is destroyed, where a raw pointer would dangle, so it can
    // be tested after the unload.
    rt::Ref<rt::Object> child(alpha->roots()[0]->children()[0].get());
    frames(1);
    // Drops the creation notes and the first tick, so that the next take holds only the teardown.
    take_calls();

    EXPECT_EQ(engine().scenes().unload_async("Nope"), nullptr);
    auto op = engine().scenes().unload_async("Alpha");
    ASSERT_NE(op, nullptr);
    frames(1);
    EXPECT_TRUE(op->is_done());
    Calls got = take_calls();
    for (const char* name : {"AlphaRoot", "AlphaChild", "AlphaLast"}) {
        std::string n = name;
        EXPECT_EQ(count_of(got, n + ".on_disabled"), 1) << n;
        EXPECT_EQ(count_of(got, n + ".on_destroyed"), 1) << n;
    }
    EXPECT_TRUE(h.done());
    EXPECT_FALSE(child);
    EXPECT_EQ(engine().scenes().scene_count(), 0);
    EXPECT_FALSE(engine().scenes().is_loaded("Alpha"));
    // A routine that was still alive would note "tick" in these frames.
    frames(3);
    EXPECT_TRUE(take_calls().empty()) << "the routine did not outlive its scene";
}

TEST_F(SceneTest, ASceneFileIsReadOncePerRunAndEachLoadBuildsAFreshCopy) {
    for (bool async : {false, true}) {
        SCOPED_TRACE(async ? "load_async" : "load");
        // The first pass leaves the edited text on disk, so the second must put the original back
        // before it boots.
        write("Scenes/Beta.scene.json", one_root_scene("BetaRoot"));
        boot();
        // Gives both ways of loading one bool result. The async way steps up to 10 frames, and a
        // null operation counts as failure.
        auto load = [&](const char* name) {
            if (!async) return engine().scenes().load(name) != nullptr;
            auto op = engine().scenes().load_async(name);
            for (int i = 0; i < 10 && op && !op->is_done(); ++i) frames(1);
            return op && !op->failed();
        };
        ASSERT_TRUE(load("Beta"));
        engine().scenes().unload_async("Beta");
        frames(1);
        // What the run read first stands: a level that comes back is built from the same
        // content without reading its file again.
        write("Scenes/Beta.scene.json", one_root_scene("Edited"));
        take_calls();
        ASSERT_TRUE(load("Beta"));
        rt::Scene* beta = engine().scenes().find("Beta");
        ASSERT_NE(beta, nullptr);
        ASSERT_EQ(beta->roots().size(), 1u);
        EXPECT_EQ(beta->roots()[0]->name(), "BetaRoot");
        EXPECT_EQ(count_of(take_calls(), "BetaRoot.on_created"), 1);

        // An unreadable file is not remembered: each load reports it again.
        LogCapture log;
        EXPECT_FALSE(load("Broken"));
        EXPECT_FALSE(load("Broken"));
        // Two failed loads give two errors in either mode, so the failure was not cached.
        EXPECT_EQ(log.CountContaining(rt::LogLevel::Error, {"Broken"}), 2);
    }
}

TEST_F(SceneTest, ActiveSceneReceivesNewObjects) {
    rt::Scene* alpha = engine().scenes().load("Alpha");
    rt::Scene* beta = engine().scenes().load("Beta");
    // Alpha became active as the first scene loaded, and Beta is only added beside it.
    EXPECT_EQ(engine().scenes().active_scene(), alpha) << "an additive load keeps the active scene";
    EXPECT_EQ(rt::Object::create("InAlpha")->scene(), alpha);

    EXPECT_TRUE(engine().scenes().set_active_scene(beta));
    rt::Object* made = rt::Object::create("InBeta");
    EXPECT_EQ(made->scene(), beta);
    EXPECT_EQ(beta->roots().back().get(), made);
    // Beta is active here, yet the child lands in Alpha because the parent's scene decides.
    EXPECT_EQ(rt::Object::create("Child", *alpha->roots()[0])->scene(), alpha)
        << "children follow their parent";

    // Null is refused and the active scene stays as it was.
    EXPECT_FALSE(engine().scenes().set_active_scene(nullptr));
    EXPECT_EQ(engine().scenes().active_scene(), beta);
}

TEST_F(SceneTest, SingleLoadReplacesEveryScene) {
    for (bool async : {false, true}) {
        SCOPED_TRACE(async ? "load_async" : "load");
        boot();
        ASSERT_NE(engine().scenes().load("Alpha"), nullptr);
        ASSERT_NE(engine().scenes().load("Beta"), nullptr);
        // Goes into the active scene, Alpha, so the single load must destroy it too although no
        // file lists it.
        rt::Object::create("Loose")->add_component<Probe>();
        take_calls();
        if (async) {
            auto op = engine().scenes().load_async("Gamma", rt::LoadMode::Single);
            for (int i = 0; i < 10 && !op->is_done(); ++i) frames(1);
        } else {
            engine().scenes().load("Gamma", rt::LoadMode::Single);
        }
        EXPECT_EQ(loaded_names(), std::vector<std::string>{"Gamma"});
        EXPECT_EQ(engine().scenes().active_scene()->name(), "Gamma");
        Calls got = take_calls();
        // Exactly one call each: a child destroyed along with its parent must not be torn down a
        // second time.
        for (const char* name : {"AlphaRoot", "AlphaChild", "AlphaLast", "BetaRoot", "Loose"})
            EXPECT_EQ(count_of(got, std::string(name) + ".on_destroyed"), 1) << name;
        EXPECT_EQ(count_of(got, "GammaRoot.on_created"), 1);
    }
}

TEST_F(SceneTest, ScenesAreListedInLoadOrder) {
    engine().scenes().load("Alpha");
    engine().scenes().load("Beta");
    engine().scenes().load("Gamma");
    EXPECT_EQ(loaded_names(), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(engine().scenes().scene_at(-1), nullptr);
    // With three scenes the last index is 2, so 3 is the first one past the end.
    EXPECT_EQ(engine().scenes().scene_at(3), nullptr);

    engine().scenes().unload_async("Beta");
    frames(1);
    EXPECT_EQ(loaded_names(), (std::vector<std::string>{"Alpha", "Gamma"}));
    engine().scenes().load("Beta");
    // A scene that returns is added at the end and does not get its old place back.
    EXPECT_EQ(loaded_names(), (std::vector<std::string>{"Alpha", "Gamma", "Beta"}));
}

}  // namespace
}  // namespace runtime_tests
