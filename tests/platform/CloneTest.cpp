/*
 * Checks that copying an object tree carries over the authored state, points references inside the
 * tree at the copies, and wakes the copy at the right time. Linker supplies references of several
 * kinds and records what its fields held when on_created ran. The tests copy live objects and
 * code-built templates, then load scenes whose entries are template instances with overrides for
 * the root and for its parts. Wake-ups are read from the shared call log through take_calls, which
 * also empties it, so a test drains the log before the step it wants to measure.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "RuntimeHarness.h"

namespace runtime_tests {
namespace {

// A component whose references can point inside its own tree, out of it, at its own object or at
// another Linker. Only members listed in Reflect count as authored, and so are copied and can be
// set from a file.
class Linker : public rt::Component {
public:
    int m_Count = 0;
    std::string m_Label;
    rt::Ref<rt::Object> m_Inner;
    rt::Ref<rt::Object> m_Outer;
    rt::Ref<rt::Object> m_Self;
    rt::Ref<Linker> m_Peer;
    std::vector<rt::Ref<rt::Object>> m_List;

    // Stays at -1 until on_created runs, which tells an object that has not woken from one that
    // woke with m_Count at 0.
    int count_seen_in_awake = -1;  // not authored
    int scratch = 0;               // not authored either

    static void Reflect(rt::Fields<Linker>& f) {
        f.field("m_Count", &Linker::m_Count);
        f.field("m_Label", &Linker::m_Label);
        f.field("m_Inner", &Linker::m_Inner);
        f.field("m_Outer", &Linker::m_Outer);
        f.field("m_Self", &Linker::m_Self);
        f.field("m_Peer", &Linker::m_Peer);
        f.field("m_List", &Linker::m_List);
    }
    void on_created() override {
        // Taken at the moment of waking, so a copy that filled its fields only afterwards would
        // show 0 here rather than the authored count.
        count_seen_in_awake = m_Count;
        note(object().name() + ".on_created");
    }
};

class CloneTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        rt::types().add<Linker>("CloneLinker");
    }

    // A detached tree registered as a template: Pickup (Linker) / Glow (Probe).
    rt::Object* make_template(bool active) {
        // The tree is built through unique_ptr and outside any scene, so its components do not
        // wake while it is put together. The raw pointers l and glow stay usable because the tree
        // keeps owning what they point at.
        auto root = std::make_unique<rt::Object>("Pickup");
        root->set_active(active);
        Linker* l = root->add_component<Linker>();
        l->m_Count = 4;
        rt::Object* glow = root->add_child(std::make_unique<rt::Object>("Glow"));
        glow->add_component<Probe>();
        l->m_Inner = glow;
        // Ownership passes to the template store; the returned pointer is only borrowed by the
        // test.
        return engine().templates().add(std::move(root));
    }
};

TEST_F(CloneTest, CopiesAuthoredFieldsAndRemapsReferencesInsideTheTree) {
    boot();
    rt::Object* outer = rt::Object::create("Outer");
    rt::Object* root = rt::Object::create("Root");
    root->set_tag("Loot");
    root->transform().set_local_position({1, 2, 3});
    rt::Object* child = rt::Object::create("Child", *root);
    child->set_layer(5);
    child->transform().set_local_scale({2, 2, 2});
    Linker* rl = root->add_component<Linker>();
    Linker* cl = child->add_component<Linker>();
    // A disabled component checks that the enabled flag is copied as well, not just the reflected
    // fields.
    child->add_component<Probe>()->set_enabled(false);
    rl->m_Count = 7;
    rl->m_Label = "root";
    rl->m_Inner = child;
    rl->m_Outer = outer;
    rl->m_Self = root;
    rl->m_Peer = cl;
    // Mixes targets inside and outside the tree, so each list element has to be remapped or kept
    // on its own.
    rl->m_List = {child, outer, root};
    rl->scratch = 5;
    // rl points down at cl and cl points back up at rl. Whichever is copied first refers to a
    // component whose copy does not exist yet, so references can only be settled once the whole
    // tree has been copied.
    cl->m_Peer = rl;
    cl->m_Outer = outer;

    rt::Object* copy = engine().instantiate(*root);
    ASSERT_NE(copy, root);
    ASSERT_EQ(copy->children().size(), 1u);
    rt::Object* copy_child = copy->children()[0].get();
    Linker* crl = copy->get_component<Linker>();
    Linker* ccl = copy_child->get_component<Linker>();
    ASSERT_TRUE(crl && ccl);

    EXPECT_EQ(copy->name(), "Root");
    EXPECT_EQ(copy->tag(), "Loot");
    EXPECT_EQ(copy->transform().local_position(), (rt::Vec3{1, 2, 3}));
    EXPECT_EQ(copy_child->name(), "Child");
    EXPECT_EQ(copy_child->layer(), 5);
    EXPECT_EQ(copy_child->transform().local_scale(), (rt::Vec3{2, 2, 2}));
    EXPECT_EQ(copy->scene(), root->scene());
    EXPECT_FALSE(copy_child->get_component<Probe>()->enabled());

    EXPECT_EQ(crl->m_Count, 7);
    EXPECT_EQ(crl->m_Label, "root");
    EXPECT_EQ(crl->scratch, 0) << "only authored fields are copied";
    // 7 shows that the fields came first; 0 would mean on_created ran before the copy was filled,
    // and -1 that it did not run at all.
    EXPECT_EQ(crl->count_seen_in_awake, 7) << "fields are in place before on_created";
    EXPECT_EQ(crl->m_Inner.get(), copy_child);
    EXPECT_EQ(crl->m_Self.get(), copy);
    EXPECT_EQ(crl->m_Peer.get(), ccl);
    EXPECT_EQ(crl->m_Outer.get(), outer) << "references leaving the tree stay";
    ASSERT_EQ(crl->m_List.size(), 3u);
    EXPECT_EQ(crl->m_List[0].get(), copy_child);
    EXPECT_EQ(crl->m_List[1].get(), outer);
    EXPECT_EQ(crl->m_List[2].get(), copy);
    EXPECT_EQ(ccl->m_Peer.get(), crl);
    EXPECT_EQ(ccl->m_Outer.get(), outer);

    // Remapping must write to the copy only. If it wrote through to the source, these would now
    // point into the copied tree.
    EXPECT_EQ(rl->m_Inner.get(), child) << "the original is untouched";
    EXPECT_EQ(cl->m_Peer.get(), rl);
}

TEST_F(CloneTest, InactiveTemplateCopyWakesOnlyWhenActivated) {
    boot();
    // The root is inactive, so the copy starts inactive too, and neither the copying nor the
    // frames that follow may wake it.
    rt::Object* tpl = make_template(false);
    rt::Object* copy = engine().instantiate(*tpl);
    frames(3, 0.05f);
    EXPECT_TRUE(take_calls().empty());
    EXPECT_FALSE(copy->active_self());

    copy->set_active(true);
    // Activation wakes the parent before the child, and Probe is created before it is enabled.
    // Linker notes on_created only, so Pickup has a single entry.
    EXPECT_EQ(take_calls(), (Calls{"Pickup.on_created", "Glow.on_created", "Glow.on_enabled"}));
    EXPECT_EQ(copy->get_component<Linker>()->count_seen_in_awake, 4);
    EXPECT_EQ(copy->get_component<Linker>()->m_Inner.get(), copy->children()[0].get());
    EXPECT_EQ(tpl->get_component<Linker>()->count_seen_in_awake, -1) << "templates never wake";
}

TEST_F(CloneTest, InstantiateUnderAParentJoinsItsSceneAndActivation) {
    boot();
    rt::Object* tpl = make_template(true);
    rt::Scene* first = engine().scenes().create_scene("First");
    rt::Scene* second = engine().scenes().create_scene("Second");
    // Parent is created while second is the active scene and so belongs to it. The active scene is
    // then switched back to first, so a copy found in second can only have got there through its
    // parent.
    engine().scenes().set_active_scene(second);
    rt::Object* parent = rt::Object::create("Parent");
    parent->transform().set_local_position({10, 0, 0});
    parent->transform().set_local_scale({2, 2, 2});
    engine().scenes().set_active_scene(first);

    rt::Object* copy = engine().instantiate(*tpl, parent);
    EXPECT_EQ(copy->parent(), parent);
    EXPECT_EQ(copy->scene(), second);
    EXPECT_EQ(take_calls(), (Calls{"Pickup.on_created", "Glow.on_created", "Glow.on_enabled"}));

    // The position given here is a world position even with a parent. Under a parent at x 10 with
    // scale 2, world (1, 2, 3) is local (-4.5, 1, 1.5); if it were taken as local, the copy would
    // end up at (12, 4, 6).
    rt::Object* placed =
        engine().instantiate(*tpl, rt::Vec3{1, 2, 3}, rt::Quat::identity(), parent);
    rt::Vec3 at = placed->transform().position();
    EXPECT_NEAR(at.x, 1.0f, 1e-5f);
    EXPECT_NEAR(at.y, 2.0f, 1e-5f);
    EXPECT_NEAR(at.z, 3.0f, 1e-5f);
    take_calls();

    parent->set_active(false);
    // Discards whatever switching the parent off noted, so that the next check sees only the new
    // copy.
    take_calls();
    engine().instantiate(*tpl, parent);
    EXPECT_TRUE(take_calls().empty()) << "an inactive parent keeps the copy asleep";
    parent->set_active(true);
    // Three copies now sit under the parent, but the first two were created earlier. Only the one
    // made while the parent was inactive gets on_created now.
    EXPECT_EQ(count_of(take_calls(), "Pickup.on_created"), 1);
}

TEST_F(CloneTest, TemplateInstancesInASceneTakeOverrides) {
    // The ids 1 and 2 belong to the template file: the root's m_Inner points at Barrel, and
    // Barrel's m_Peer points back at the root's component. Each instance must resolve both within
    // itself.
    write("Templates/Turret.template.json", R"({
        "name": "Turret",
        "components": [{"type": "CloneLinker", "id": 1,
                        "fields": {"m_Count": 3, "m_Label": "base", "m_Inner": {"ref": 2}}}],
        "children": [{"id": 2, "name": "Barrel",
                      "components": [{"type": "CloneLinker", "fields": {"m_Peer": {"ref": 1}}}]}]
    })");
    // Left overrides m_Count and points m_Outer at an object of the scene, whose id 10 is one of
    // the scene file's own. The override for a type the template lacks should cost one warning and
    // nothing else. Right has no overrides and serves as the comparison.
    write("Scenes/Yard.scene.json", R"({"objects": [
        {"id": 10, "name": "Target"},
        {"id": 11, "template": "Turret", "name": "Left", "position": [1, 2, 3],
         "overrides": {"CloneLinker": {"m_Count": 9, "m_Outer": {"ref": 10}},
                       "NotOnTheTemplate": {"m_Count": 1}}},
        {"id": 12, "template": "Turret", "name": "Right"}
    ]})");
    boot();
    LogCapture log;
    rt::Scene* yard = engine().scenes().load("Yard");
    ASSERT_NE(yard, nullptr);
    ASSERT_EQ(yard->roots().size(), 3u);
    rt::Object* target = yard->roots()[0].get();
    rt::Object* left = yard->roots()[1].get();
    rt::Object* right = yard->roots()[2].get();

    Linker* l = left->get_component<Linker>();
    EXPECT_EQ(left->name(), "Left");
    EXPECT_EQ(left->transform().local_position(), (rt::Vec3{1, 2, 3}));
    EXPECT_EQ(l->m_Count, 9);
    EXPECT_EQ(l->count_seen_in_awake, 9) << "overrides are applied before on_created";
    EXPECT_EQ(l->m_Label, "base") << "fields without an override keep the template's value";
    EXPECT_EQ(l->m_Outer.get(), target);
    ASSERT_EQ(left->children().size(), 1u);
    EXPECT_EQ(l->m_Inner.get(), left->children()[0].get());
    EXPECT_EQ(left->children()[0]->get_component<Linker>()->m_Peer.get(), l);

    // Right still has the template's 3 and no m_Outer, so Left's overrides reached neither the
    // template nor its sibling.
    Linker* r = right->get_component<Linker>();
    EXPECT_EQ(r->m_Count, 3);
    EXPECT_EQ(r->m_Outer.get(), nullptr);
    EXPECT_EQ(r->m_Inner.get(), right->children()[0].get());

    rt::Object* tpl = engine().templates().get("Turret");
    ASSERT_NE(tpl, nullptr);
    EXPECT_EQ(tpl->get_component<Linker>()->m_Count, 3);
    EXPECT_EQ(tpl->get_component<Linker>()->count_seen_in_awake, -1);
    EXPECT_EQ(log.CountContaining(rt::LogLevel::Warning, {"NotOnTheTemplate"}), 1);

    // The template can still be instantiated from code after the scene has used it, with m_Inner
    // again pointing into the new copy.
    rt::Object* extra = engine().instantiate(*tpl);
    EXPECT_EQ(extra->get_component<Linker>()->m_Inner.get(), extra->children()[0].get());
}

// Parts: objects below an instance's root, by their path of child names, take the object
// properties, an id for the file's references, and overrides of their components.
TEST_F(CloneTest, TemplateInstancesOverrideTheirPartsByPath) {
    // Two children share the name Face, so a path through that name is ambiguous; the second is
    // already inactive in the template.
    write("Templates/Button.template.json", R"({
        "name": "Button",
        "components": [{"type": "CloneLinker", "fields": {"m_Inner": {"ref": 3}}}],
        "children": [
            {"id": 2, "name": "Face", "children": [
                {"id": 3, "name": "Label", "components": [
                    {"type": "CloneLinker", "fields": {"m_Label": "OK", "m_Count": 1}}]}]},
            {"id": 4, "name": "Face", "active": false}]
    })");
    // Two paths match and two do not. Face/Label also gets id 11, which Reader uses further down
    // the file to reach an object that exists only inside the instance.
    write("Scenes/Menu.scene.json", R"({"objects": [
        {"id": 10, "template": "Button", "name": "Play",
         "parts": {
            "Face/Label": {"id": 11, "position": [0, 5, 0],
                           "overrides": {"CloneLinker": {"m_Label": "PLAY"},
                                         "NotOnThePart": {}}},
            "Face": {"active": false},
            "Face/Missing": {"active": true},
            "Nowhere": {"id": 12}}},
        {"id": 20, "name": "Reader", "components": [
            {"type": "CloneLinker", "fields": {"m_Outer": {"ref": 11}}}]}
    ]})");
    boot();
    LogCapture log;
    rt::Scene* menu = engine().scenes().load("Menu");
    ASSERT_NE(menu, nullptr);
    rt::Object* play = menu->roots()[0].get();
    ASSERT_EQ(play->children().size(), 2u);
    rt::Object* face = play->children()[0].get();
    rt::Object* label = face->children()[0].get();

    EXPECT_EQ(label->get_component<Linker>()->m_Label, "PLAY");
    EXPECT_EQ(label->get_component<Linker>()->m_Count, 1) << "fields not overridden stay";
    EXPECT_EQ(label->transform().local_position(), (rt::Vec3{0, 5, 0}));
    EXPECT_FALSE(face->active_self()) << "the first child of that name";
    // This one is inactive from the template itself, not through the part entry, which applies to
    // the first Face.
    EXPECT_FALSE(play->children()[1]->active_self());
    EXPECT_EQ(play->get_component<Linker>()->m_Inner.get(), label);
    EXPECT_EQ(menu->roots()[1]->get_component<Linker>()->m_Outer.get(), label)
        << "the part's id is one of the file's";
    // A path that matches no object is reported once and skipped, and the rest of the scene still
    // loads.
    EXPECT_EQ(log.CountContaining(rt::LogLevel::Warning, {"Face/Missing"}), 1);
    EXPECT_EQ(log.CountContaining(rt::LogLevel::Warning, {"Nowhere"}), 1);
    EXPECT_EQ(log.CountContaining(rt::LogLevel::Warning, {"Face/Label", "NotOnThePart"}), 1);
    EXPECT_EQ(engine()
                  .templates()
                  .get("Button")
                  ->children()[0]
                  ->children()[0]
                  ->get_component<Linker>()
                  ->m_Label,
              "OK")
        << "the template itself is untouched";
}

}  // namespace
}  // namespace runtime_tests
