/*
 * Runs the asset database against a small content tree written to disk for the test, and checks
 * how files become typed objects that refer to each other. Types are registered and files written
 * first, then boot starts the engine, and only then are assets loaded by folder or by name. The
 * cases cover references to other assets, to object templates and to a component on a template,
 * along with broken files, names that cannot be resolved, paths outside the resources folder and
 * clones.
 */
#include <string>
#include <vector>

#include "RuntimeHarness.h"

namespace runtime_tests {
namespace {

// Has one field for each kind of value these files use: a plain number, a reference to another
// asset and a reference to an object template.
class Stage : public rt::DataAsset {
public:
    int m_Order = 0;
    rt::Ref<Stage> m_Next;
    rt::Ref<rt::Object> m_Prop;
    // Left out of Reflect, so no file can set it. It changes only in on_loaded.
    bool next_known_when_loaded = false;

    // These strings are the keys looked up under "fields" in the JSON, so they must stay the same
    // as the ones written by stage() and in SetUp.
    static void Reflect(rt::Fields<Stage>& f) {
        f.field("m_Order", &Stage::m_Order);
        f.field("m_Next", &Stage::m_Next);
        f.field("m_Prop", &Stage::m_Prop);
    }
    // Records whether m_Next was already resolved at the moment of the call, which cannot be told
    // once loading is over.
    void on_loaded() override { next_known_when_loaded = static_cast<bool>(m_Next); }
};

// next goes in as raw JSON, so the caller supplies the quotes or braces. An empty string leaves
// the key out, and stage(3, "") gives only "m_Order": 3.
std::string stage(int order, const std::string& next) {
    return R"({"type": "AssetTestStage", "fields": {"m_Order": )" + std::to_string(order) +
           (next.empty() ? "" : R"(, "m_Next": )" + next) + "}}";
}

class AssetDatabaseTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // The name must equal the "type" written in the files, and it has to be registered before
        // any of them is loaded.
        rt::types().add<Stage>("AssetTestStage");
        // Each refers to one that sorts after it, so one pass over the files would not do.
        write("Resources/Stages/c_End.asset.json", stage(3, ""));
        // A reference may be a bare name, as here, or an object with an "asset" key, as in the
        // next two files. Both forms must resolve.
        write("Resources/Stages/a_Start.asset.json", stage(1, R"("b_Middle")"));
        // Lies one folder deeper, to show that loading "Stages" takes in subfolders.
        write("Resources/Stages/nested/d_Deep.asset.json", stage(4, R"({"asset": "a_Start"})"));
        write("Resources/Stages/b_Middle.asset.json", stage(2, R"({"asset": "c_End"})"));
        // Lacks the .asset.json ending and is passed over, while the broken file after it has the
        // ending and must be reported.
        write("Resources/Stages/notes.txt", "not an asset");
        write("Resources/Stages/broken.asset.json", "{ nope");
        write("Resources/Other/e_Elsewhere.asset.json", stage(5, ""));
        // Sits beside Resources rather than in it, so no lookup by name may reach it.
        write("Secret/s_Outside.asset.json", stage(9, ""));
        write("Templates/Trophy.template.json", R"({"name": "Trophy", "components": []})");
        write("Resources/Props/p_Known.asset.json",
              R"({"type": "AssetTestStage", "fields": {"m_Prop": {"template": "Trophy"}}})");
        write("Resources/Props/q_Unknown.asset.json",
              R"({"type": "AssetTestStage", "fields": {"m_Prop": {"template": "Nowhere"}}})");
        // Comes last, so the engine starts with the whole tree, templates included, already on
        // disk.
        boot();
    }

    std::vector<std::string> names(const std::vector<rt::DataAsset*>& assets) {
        std::vector<std::string> out;
        for (auto* a : assets) out.push_back(a->name());
        return out;
    }
};

TEST_F(AssetDatabaseTest, LoadsAFolderSortedByFileWithReferencesResolved) {
    LogCapture log;
    auto loaded = engine().assets().load_all("Stages");
    EXPECT_EQ(names(loaded), (std::vector<std::string>{"a_Start", "b_Middle", "c_End", "d_Deep"}));
    // One unreadable file costs one error and its own entry. The other four still load.
    EXPECT_EQ(log.CountContaining(rt::LogLevel::Error, {"broken"}), 1);
    ASSERT_EQ(loaded.size(), 4u);

    auto* a = dynamic_cast<Stage*>(loaded[0]);
    auto* b = dynamic_cast<Stage*>(loaded[1]);
    auto* c = dynamic_cast<Stage*>(loaded[2]);
    auto* d = dynamic_cast<Stage*>(loaded[3]);
    ASSERT_TRUE(a && b && c && d);
    EXPECT_EQ(a->m_Order, 1);
    EXPECT_EQ(a->m_Next.get(), b);
    EXPECT_EQ(b->m_Next.get(), c);
    EXPECT_EQ(c->m_Next.get(), nullptr);
    EXPECT_EQ(d->m_Next.get(), a);
    EXPECT_TRUE(a->next_known_when_loaded) << "on_loaded runs once every file's fields are read";
    EXPECT_EQ(a->type()->name, "AssetTestStage");

    // Compares pointers, so the second call must return the same objects in the same order, not
    // equal copies.
    EXPECT_EQ(engine().assets().load_all("Stages"), loaded) << "files are read once";
    EXPECT_EQ(engine().assets().size(), 4u);
    // find looks only among assets already loaded, while find_or_load also reads from disk. It
    // reaches a file in another folder under Resources but not the one outside.
    EXPECT_EQ(engine().assets().find("e_Elsewhere"), nullptr);
    EXPECT_NE(engine().assets().find_or_load("e_Elsewhere"), nullptr);
    EXPECT_EQ(engine().assets().find_or_load("s_Outside"), nullptr);
}

TEST_F(AssetDatabaseTest, AnAssetNamesObjectTemplatesAndAnUnknownOneIsLeftEmpty) {
    LogCapture log;
    auto loaded = engine().assets().load_all("Props");
    ASSERT_EQ(loaded.size(), 2u);
    // The reference leads to the template itself, not to an instance made from it.
    EXPECT_EQ(dynamic_cast<Stage*>(loaded[0])->m_Prop.get(), engine().templates().get("Trophy"));
    // A template name that is not found empties the field and logs a warning naming both the asset
    // and the template. The asset itself still loads, as the count of 2 shows.
    EXPECT_EQ(dynamic_cast<Stage*>(loaded[1])->m_Prop.get(), nullptr);
    EXPECT_EQ(log.CountContaining(rt::LogLevel::Warning, {"q_Unknown", "Nowhere"}), 1);
}

TEST_F(AssetDatabaseTest, RefusesPathsThatLeaveTheResourcesFolder) {
    // Four ways out: the parent itself, a folder beside Resources, a path that enters a real
    // folder before climbing out, and an absolute path.
    const std::string paths[] = {"..", "../Secret", "Stages/../../Secret",
                                 (content() / "Secret").string()};
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        LogCapture log;
        EXPECT_TRUE(engine().assets().load_all(path).empty());
        EXPECT_EQ(log.CountContaining(rt::LogLevel::Error, {"refusing"}), 1);
    }
    EXPECT_EQ(engine().assets().size(), 0u);
    // A folder that does not exist gives an empty list, just as a refused path does.
    EXPECT_TRUE(engine().assets().load_all("NoSuchFolder").empty());
}

TEST_F(AssetDatabaseTest, CloneCopiesFieldsUnderANewName) {
    auto* a = dynamic_cast<Stage*>(engine().assets().find_or_load("a_Start"));
    ASSERT_NE(a, nullptr);
    auto* copy = dynamic_cast<Stage*>(engine().assets().clone(*a, "a_Copy"));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, a);
    EXPECT_EQ(copy->name(), "a_Copy");
    EXPECT_EQ(copy->m_Order, 1);
    EXPECT_EQ(copy->m_Next.get(), a->m_Next.get()) << "asset references are shared, not copied";
    // The clone is registered under its new name, so a later find returns this same object.
    EXPECT_EQ(engine().assets().find("a_Copy"), copy);
}

// A component in an object template, named from an asset file by the template's name.
class Marker : public rt::Component {
public:
    int m_Mark = 0;
    static void Reflect(rt::Fields<Marker>& f) { f.field("m_Mark", &Marker::m_Mark); }
};

class MarkerList : public rt::DataAsset {
public:
    // Refers to components, though the file names only templates, so the loader has to pick the
    // component of the matching class on each one.
    std::vector<rt::Ref<Marker>> m_Markers;
    static void Reflect(rt::Fields<MarkerList>& f) { f.field("m_Markers", &MarkerList::m_Markers); }
};

class AssetTemplateReferenceTest : public RuntimeTest {};

TEST_F(AssetTemplateReferenceTest, AnAssetNamesATemplatesComponentByTheTemplatesName) {
    rt::types().add<Marker>("AssetTestMarker");
    rt::types().add<MarkerList>("AssetTestMarkerList");
    write("Templates/Marked.template.json",
          R"({"name": "Marked", "components": [{"type": "AssetTestMarker", "id": 1,
                    "fields": {"m_Mark": 7}}]})");
    write("Templates/Plain.template.json", R"({"name": "Plain"})");
    write("Resources/Lists/Markers.asset.json",
          R"({"type": "AssetTestMarkerList", "fields": {"m_Markers": [
                    {"template": "Marked"}, {"template": "Plain"}, {"template": "Missing"}]}})");
    // This fixture has no set-up of its own, so the test boots the engine itself once its types
    // and files are in place.
    rt::Engine& engine = boot();
    LogCapture log;
    auto* list = dynamic_cast<MarkerList*>(engine.assets().find_or_load("Markers"));
    ASSERT_NE(list, nullptr);
    // Entries that cannot be resolved stay in the list as empty references, so the others keep
    // their positions.
    ASSERT_EQ(list->m_Markers.size(), 3u);
    ASSERT_NE(list->m_Markers[0].get(), nullptr);
    EXPECT_EQ(list->m_Markers[0]->m_Mark, 7);
    EXPECT_EQ(&list->m_Markers[0]->object(), engine.templates().get("Marked"));
    EXPECT_EQ(list->m_Markers[1].get(), nullptr) << "a template without that class";
    EXPECT_EQ(list->m_Markers[2].get(), nullptr);
    // The two failures are told apart: "Plain" exists but has no Marker, while "Missing" is not a
    // template at all.
    EXPECT_EQ(log.CountContaining(rt::LogLevel::Warning, {"no component of the right class"}), 1);
    EXPECT_EQ(log.CountContaining(rt::LogLevel::Warning, {"Missing"}), 1);
}

}  // namespace
}  // namespace runtime_tests
