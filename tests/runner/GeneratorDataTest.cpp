// The layout settings' queries: the group mix by difficulty rates, the shuffled props, the
// groups under the level container, and a group snapping its pieces onto the path.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "platform/Runtime.h"
#include "runner/Generator/RunnerDifficultyData.h"
#include "runner/Generator/RunnerEnvironmentData.h"
#include "runner/Generator/RunnerGenerator.h"
#include "support/TestEngine.h"

namespace {

using namespace Vantorel::RunnerGenerator;
using Groups = std::vector<rt::Ref<RunnerObjectGroup>>;

// Each test gets its own engine, so groups and assets made in one are not seen by another. The raw
// pointers handed out below belong to that engine and are good only until the test ends.
class GeneratorDataTest : public ::testing::Test {
protected:
    testing_support::TestEngine m_Engine{"generator"};

    // Without a parent the group becomes a root object; with one it is added below it, which the
    // hierarchy test uses to nest a group inside another.
    RunnerObjectGroup* Group(const std::string& _name, rt::Object* _parent = nullptr) {
        rt::Object* o = _parent ? rt::Object::create(_name, *_parent) : rt::Object::create(_name);
        return o->add_component<RunnerObjectGroup>();
    }
    Groups Make(const std::string& _prefix, int _count) {
        Groups out;
        // The index makes the names distinct, so Make("Easy", 2) gives Easy0 and Easy1 and Counts
        // can tell them apart.
        for (int i = 0; i < _count; ++i) out.emplace_back(Group(_prefix + std::to_string(i)));
        return out;
    }
    RunnerDifficultyData& Difficulty() {
        return *m_Engine.engine().assets().create<RunnerDifficultyData>("DifficultLevel_Test");
    }
    static std::map<std::string, int> Counts(const Groups& _list) {
        std::map<std::string, int> counts;
        // Counting by name drops the order, so a shuffled list can be compared with a fixed map. A
        // group that never occurs has no entry, and one that should not be there makes the maps
        // differ.
        for (const auto& g : _list) ++counts[g->object().name()];
        return counts;
    }
};

TEST_F(GeneratorDataTest, RatesWeighTheDifficultyListsInTheShuffledMix) {
    RunnerDifficultyData& data = Difficulty();
    data.m_EasyGroups = Make("Easy", 2);
    data.m_MediumGroups = Make("Medium", 2);
    data.m_HardGroups = Make("Hard", 1);
    data.m_EasyGroupRate = 3;
    data.m_MediumGroupRate = 2;
    data.m_HardGroupRate = 1;

    // Each rate says how many times the whole list of that difficulty goes in: 2 groups three
    // times, 2 groups twice and 1 group once make 11 entries.
    const Groups& mix = data.GetGroupList();
    EXPECT_EQ(mix.size(), 2u * 3 + 2u * 2 + 1u);
    const std::map<std::string, int> expected = {
        {"Easy0", 3}, {"Easy1", 3}, {"Medium0", 2}, {"Medium1", 2}, {"Hard0", 1}};
    EXPECT_EQ(Counts(mix), expected);

    // Shuffled: with this seed some easy group is not in the first place it would hold.
    Groups unshuffled;
    // Rebuilds the six entries that an unshuffled mix would begin with, Easy0 and Easy1 three
    // times over.
    for (int i = 0; i < 3; ++i)
        unshuffled.insert(unshuffled.end(), data.m_EasyGroups.begin(), data.m_EasyGroups.end());
    // Compares the first six places by identity. It fails only if the shuffle left all six as they
    // were, so a change to the engine's seed or to the shuffle can affect it.
    EXPECT_FALSE(std::equal(unshuffled.begin(), unshuffled.end(), mix.begin(),
                            [](const auto& a, const auto& b) { return a.get() == b.get(); }));
}

TEST_F(GeneratorDataTest, ZeroOrNegativeRatesGiveNothingAndOrderedGivesTheAuthoredList) {
    RunnerDifficultyData& data = Difficulty();
    data.m_EasyGroups = Make("Easy", 2);
    data.m_MediumGroups = Make("Medium", 1);
    data.m_HardGroups = Make("Hard", 1);
    // The other two rates are left at their defaults, which also give nothing, so the negative
    // rate is the one that must not add or remove entries.
    data.m_HardGroupRate = -4;
    EXPECT_TRUE(data.GetGroupList().empty()) << "all rates 0 or below";

    data.m_OrderedGroup = Make("Ordered", 3);
    // In the shuffled mode this rate would put ten easy entries in the mix; in the ordered mode it
    // must have no effect.
    data.m_EasyGroupRate = 5;
    data.m_PlacementOrder = RunnerDifficultyData::PlacementOrder::Ordered;
    // Addresses are compared, not contents, so returning an equal copy would fail here.
    EXPECT_EQ(&data.GetGroupList(), &data.m_OrderedGroup) << "the stored list itself";
}

TEST_F(GeneratorDataTest, EnvironmentListIsANewShuffledListOfEveryTemplate) {
    auto* env = m_Engine.engine().assets().create<RunnerEnvironmentData>("Environment_Test");
    for (int i = 0; i < 8; ++i)
        env->m_EnvironmentTemplates.emplace_back(rt::Object::create("Prop" + std::to_string(i)));
    std::vector<rt::Ref<rt::Object>> list = env->GetObjectList();
    // Fatal because is_permutation takes only the start of the second range and reads as many
    // entries from it as the first one has.
    ASSERT_EQ(list.size(), 8u);
    // Accepts any order but needs each prop exactly once, so a lost or doubled prop fails.
    EXPECT_TRUE(
        std::is_permutation(list.begin(), list.end(), env->m_EnvironmentTemplates.begin(),
                            [](const auto& a, const auto& b) { return a.get() == b.get(); }));
    EXPECT_EQ(env->m_EnvironmentTemplates[0]->name(), "Prop0") << "the authored list is untouched";
}

TEST_F(GeneratorDataTest, SpawnedGroupsAreTheActiveOnesUnderTheContainerInHierarchyOrder) {
    rt::Object* generatorObject = rt::Object::create("Generator");
    auto* generator = generatorObject->add_component<RunnerGenerator>();
    EXPECT_TRUE(generator->m_SpawnedGroups().empty()) << "no container";

    rt::Object* container = rt::Object::create("Level");
    // The generator looks for groups below this object, so the groups that follow are found
    // without being registered anywhere.
    generator->m_LevelContainer.reset(container);
    Group("A", container);
    RunnerObjectGroup* b = Group("B", container);
    // A group inside a group counts as well, and comes straight after its parent, before the
    // parent's next sibling.
    Group("B1", &b->object());
    // Inactive, so it is left out while D, which comes after it, is still found.
    Group("C", container)->object().set_active(false);
    Group("D", container);
    std::vector<std::string> names;
    for (RunnerObjectGroup* g : generator->m_SpawnedGroups()) names.push_back(g->object().name());
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "B1", "D"}));
}

TEST_F(GeneratorDataTest, GroupRecordsOffsetsOnceAndSnapsItsPiecesOntoThePath) {
    rt::Object* pathObject = rt::Object::create("Path");
    auto* path = pathObject->add_component<rt::SplinePath>();
    // A straight line along z, so the nearest point to a piece has x and y of 0 and the piece's
    // own z. The expected positions follow directly from that.
    path->set_points({{{0, 0, 0}}, {{0, 0, 50}}, {{0, 0, 100}}});

    RunnerObjectGroup* group = Group("Group");
    auto piece = [&](const std::string& _name, rt::Vec3 _local) {
        rt::Object* o = rt::Object::create(_name, group->object());
        o->transform().set_local_position(_local);
        return o->add_component<NearestPointDetector>();
    };
    group->transform().set_position({0, 0, 20});
    NearestPointDetector* left = piece("Left", {-2, 0.5f, 0});
    NearestPointDetector* right = piece("Right", {3, 0, 10});

    group->AddObjectsToList();
    ASSERT_EQ(group->m_Objects.size(), 2u);
    EXPECT_EQ(group->m_Objects[0].get(), left);
    // The offset is the piece's local position at the moment the list is filled.
    EXPECT_EQ(left->m_OffsetPos, (rt::Vec3{-2, 0.5f, 0}));

    // Moves the piece without changing the number of pieces, which is what decides whether the
    // offsets are recorded again.
    left->transform().set_local_position({9, 9, 9});
    group->AddObjectsToList();
    EXPECT_EQ(left->m_OffsetPos, (rt::Vec3{-2, 0.5f, 0}))
        << "the count is unchanged, so the list is kept";

    // Put back because snapping starts from where the piece is now: left at local z 9 it would
    // land at 29 on the path instead of 20.
    left->transform().set_local_position({-2, 0.5f, 0});
    group->SyncObjectsToVolume(path, 1.0f);
    EXPECT_NEAR(left->transform().position().x, -2.0f, 1e-3f);
    // The recorded height 0.5 plus the 1.0 passed to the call.
    EXPECT_NEAR(left->transform().position().y, 1.5f, 1e-3f);
    EXPECT_NEAR(left->transform().position().z, 20.0f, 0.05f);
    EXPECT_NEAR(right->transform().position().x, 3.0f, 1e-3f);
    // The group's 20 plus the piece's local 10. The recorded z of 10 is not added a second time,
    // which would give 40.
    EXPECT_NEAR(right->transform().position().z, 30.0f, 0.05f);

    // A third piece changes the count from 2 to 3, so this time the list is filled again.
    piece("Late", {0, 0, 5});
    group->AddObjectsToList();
    EXPECT_EQ(group->m_Objects.size(), 3u) << "a new piece refills the list";
}

}  // namespace
