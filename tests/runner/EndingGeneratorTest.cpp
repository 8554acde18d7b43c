/*
 * Checks what the generator builds from a preset: positions, colours, row kinds, health, materials
 * and the record marker, and what it logs when the preset is incomplete. Each test prepares the
 * preset, calls MakeGenerator, and then reads the holders' children or the generator's own lists.
 * Tests that run through a table of cases destroy the generator at the end of each pass, so the
 * next case starts without the earlier platforms and obstacles. Rows are counted from the start of
 * the ending, but the health table is counted from its far end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "runner/EndingFixture.h"
#include "support/LogCapture.h"

namespace ending_tests {
namespace {

class EndingGeneratorTest : public EndingFixture {};

TEST_F(EndingGeneratorTest, PlatformsAreNumberedColouredAlongTheGradientAndOnlyTheLastIsLast) {
    m_EndingPreset->EndingObjects = {Row(1, 3, 0)};
    RunnerEndingGenerator* generator = MakeGenerator();
    // Fatal on purpose: the loop below fetches platforms by number without a null check.
    ASSERT_EQ(generator->PlatformHolder->transform().child_count(), 5);
    ASSERT_EQ(generator->m_Platforms.size(), 5u);
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE("platform " + std::to_string(k));
        EndingGroundController& platform = Platform(*generator, k);
        // Counting from 1 puts the first platform one full distance out, at z 10, and the fifth at
        // 50.
        EXPECT_FLOAT_EQ(platform.transform().local_position().z, 10.0f * static_cast<float>(k));
        EXPECT_EQ(platform.MultiplyText->text, "X" + std::to_string(k));
        // The colour is taken at k/5, so the first platform is already 0.2 grey and the fifth is
        // pure white.
        EXPECT_NEAR(platform.RuntimeColor.r, 0.2f * static_cast<float>(k), 1e-5f);
        // The colour is read from the renderer's own property block, not from the material, which
        // the platforms share through their template.
        const rt::Color* shown =
            platform.GraphicsRenderer->property_block().find_color(rt::kBaseColor);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(*shown, platform.RuntimeColor);
        EXPECT_EQ(platform.m_isLast, k == 5);
        // The ending prop stands on the last platform alone.
        EXPECT_EQ(platform.m_EndingObjectContainer->transform().child_count(), k == 5 ? 1 : 0);
    }
}

TEST_F(EndingGeneratorTest, RowKindsFollowTheirFrequencyAndTheLastKindIsTheDefault) {
    struct Case {
        std::vector<int> frequencies;  // kind i places i + 1 obstacles, so rows tell their kind
        std::vector<int> kindOfRow;
    };
    // Row 0 goes to the last kind in each case. For {4, 2, 0}, rows 1 and 3 match nothing and fall
    // to kind 2, row 2 matches the 2, and row 4 matches both 4 and 2 but takes kind 0, which is
    // listed first.
    const std::vector<Case> cases = {
        {{2, 0}, {1, 1, 0, 1, 0}},     // A every other row, B the rest and row 0
        {{0, 3}, {1, 1, 1, 1, 1}},     // a kind of frequency 0 never fills a row
        {{-1, 2}, {1, 0, 0, 0, 0}},    // -1 matches every row but row 0
        {{4, 2, 0}, {2, 2, 1, 2, 0}},  // the first match in list order wins
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kinds " + std::to_string(c.frequencies.size()) + " first frequency " +
                     std::to_string(c.frequencies[0]));
        // The preset is shared by all the cases, so the kinds of the previous one must go first.
        m_EndingPreset->EndingObjects.clear();
        for (std::size_t i = 0; i < c.frequencies.size(); ++i)
            m_EndingPreset->EndingObjects.push_back(
                Row(static_cast<float>(i + 1), 3.0f, c.frequencies[i]));
        RunnerEndingGenerator* generator = MakeGenerator();
        for (int row = 0; row < 5; ++row) {
            const BaseEndingObject* kind = generator->SelectCorrectEndingObject(row);
            ASSERT_NE(kind, nullptr);
            // Subtracting pointers gives the index in the list. It works because the generator
            // returns a pointer into the preset's own vector, which therefore must not change
            // between the build and this line.
            EXPECT_EQ(kind - m_EndingPreset->EndingObjects.data(), c.kindOfRow[row])
                << "row " << row;
        }
        std::size_t expected = 0;
        // Kind i stands for i + 1 obstacles, so {2, 2, 1, 2, 0} adds up to 3 + 3 + 2 + 3 + 1 = 12.
        for (int kind : c.kindOfRow) expected += static_cast<std::size_t>(kind + 1);
        EXPECT_EQ(generator->m_Objects.size(), expected);
        rt::Engine::current().destroy_now(&generator->object());
    }
}

TEST_F(EndingGeneratorTest, ObstaclesStandOnTheLineThenEitherSideWithDoublingGaps) {
    // Rows of five 2 apart, each placed half-way through twice its depth; row 2 is empty and
    // still takes its depth.
    m_EndingPreset->ObjectRowCount = 4;
    m_EndingPreset->EndingStartingPoint = {0.0f, 0.5f, 100.0f};
    // Row 0 takes the last kind although 2 divides 0, so the empty kind gets row 2 alone.
    m_EndingPreset->EndingObjects = {Row(0, 2, 2, 4.0f), Row(5, 2, 0, 5.0f)};
    RunnerEndingGenerator* generator = MakeGenerator();
    ASSERT_EQ(generator->m_Objects.size(), 15u);
    // The first pair stands 2 from the line, and the next gap is doubled to 4, which gives 2 + 4 =
    // 6 on either side.
    const std::vector<float> xs = {0, -2, 2, -6, 6};
    // From 100, a row of depth 5 takes 10 and stands at its middle: 105, then 115, ending at 120.
    // The empty row of depth 4 takes 8, up to 128, so the last row stands at 133.
    const std::vector<float> zs = {105, 115, 133};
    for (std::size_t i = 0; i < 15; ++i) {
        const rt::Vec3 at = generator->m_Objects[i]->transform().local_position();
        EXPECT_FLOAT_EQ(at.x, xs[i % 5]) << i;
        EXPECT_FLOAT_EQ(at.y, 0.5f);
        EXPECT_FLOAT_EQ(at.z, zs[i / 5]) << i;
    }
}

TEST_F(EndingGeneratorTest, TheLastRowsGetTheirTableHealthTimesThePassAndTheRestGrowByRow) {
    struct Case {
        int rows;
        int loops;
        float lastRow;
        float firstRow;
    };
    // 10 rows of 3 fill the table; an 11th row, 30 to 32 from the end, keeps the preset's rule.
    const std::vector<Case> cases = {{10, 0, 5000, 71}, {10, 2, 15000, 213}, {11, 0, 5000, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + " rows, loop " + std::to_string(c.loops));
        // Set before the build, because health is fixed there. Loop 2 is the third pass, so the
        // table counts three times: 5000 becomes 15000 and 71 becomes 213.
        Player().m_LevelLoopCount = c.loops;
        m_EndingPreset->ObjectRowCount = c.rows;
        m_EndingPreset->EndingObjects = {Row(3, 2.5f, 0)};
        RunnerEndingGenerator* generator = MakeGenerator();
        const int count = c.rows * 3;
        ASSERT_EQ(static_cast<int>(generator->m_Objects.size()), count);
        for (int i = 0; i < 3; ++i) {
            // With 30 obstacles this reads children 29, 28 and 27, the whole last row, and the
            // next line reads children 0, 1 and 2.
            EXPECT_FLOAT_EQ(Health(Obstacle(*generator, count - 1 - i)), c.lastRow);
            EXPECT_FLOAT_EQ(Health(Obstacle(*generator, i)), c.firstRow);
        }
        // Second row of the 11: position 27..29 from the end.
        if (c.rows == 11) {
            // Child 3 of 33 is 29 from the end, the outermost place in the table, so it has the 71
            // that the first row has when there are ten.
            EXPECT_FLOAT_EQ(Health(Obstacle(*generator, 3)), 71.0f);
        }
        // Near, middle and far thirds of the rows take the three materials (10 rows: 3, 3, 4).
        if (c.rows == 10) {
            for (int row = 0; row < 10; ++row) {
                const std::size_t band = row < 3 ? 0 : (row < 6 ? 1 : 2);
                auto* hexagon = Obstacle(*generator, row * 3).get_component<ObstacleHexagon>();
                EXPECT_EQ(hexagon->m_MeshRenderer->shared_material(), m_Materials[band])
                    << "row " << row;
            }
        }
        rt::Engine::current().destroy_now(&generator->object());
    }
}

TEST_F(EndingGeneratorTest, TheMarkerIsPlacedOnlyPastTheStartAndBeyondTheRecord) {
    auto marker = std::make_unique<rt::Object>("Marker");
    m_EndingPreset->HighScoreObject = Engine().templates().add(std::move(marker));
    m_EndingPreset->EndingObjects = {Row(1, 3, 0)};
    RunnerEndingGenerator* generator = MakeGenerator();
    rt::Object* player = rt::Object::create("Player");
    // Counted after the build, so the holders are included and a new marker will be the child at
    // exactly this index.
    const int before = generator->transform().child_count();

    player->transform().set_position({0.0f, 0.0f, -5.0f});
    // The player is 5 units from the origin, more than the record of -1, so it is the negative z
    // that rules the marker out here.
    generator->SetHighscoreObject(player, -1.0f);  // behind the start
    player->transform().set_position({1.0f, 0.0f, 30.0f});
    generator->SetHighscoreObject(player, 40.0f);  // short of the record
    EXPECT_EQ(generator->transform().child_count(), before);

    generator->SetHighscoreObject(player, 12.0f);
    ASSERT_EQ(generator->transform().child_count(), before + 1);
    const rt::Vec3 at = generator->transform().child(before)->local_position();
    EXPECT_FLOAT_EQ(at.x, 1.0f);
    // The marker's z is the player's straight distance from the origin, about 30.017, and not the
    // player's z of 30.
    EXPECT_NEAR(at.z, std::sqrt(1.0f + 900.0f), 1e-4f);

    generator->ClearPlatforms();
    EXPECT_EQ(generator->PlatformHolder->transform().child_count(), 0);
    EXPECT_FALSE(generator->m_Objects.empty());  // obstacles are left alone
}

TEST_F(EndingGeneratorTest, AMissingPresetOrTemplateIsLoggedAndBuildsNothing) {
    // Must exist before MakeGenerator, since the errors are logged during the build.
    testing_support::LogCapture log;
    m_EndingPreset->PlatformObject.reset();
    m_EndingPreset->EndingObjects = {};
    RunnerEndingGenerator* generator = MakeGenerator();
    EXPECT_TRUE(generator->m_Platforms.empty());
    EXPECT_TRUE(generator->m_Objects.empty());
    // Both errors are expected from one build: the missing template does not stop the generator
    // from checking the row kinds.
    EXPECT_TRUE(log.HasContaining(rt::LogLevel::Error, "needs the preset's template"));
    EXPECT_TRUE(log.HasContaining(rt::LogLevel::Error, "no row kinds"));

    generator->GeneratorPreset.reset();
    // The same generator is switched off and on again, so it meets the missing preset without a
    // second one being made.
    generator->object().set_active(false);
    generator->object().set_active(true);
    Frames(1);
    EXPECT_TRUE(log.HasContaining(rt::LogLevel::Error, "No generator preset"));
}

}  // namespace
}  // namespace ending_tests
