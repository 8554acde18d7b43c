// The shot data's operations and their limits, as one table.

#include <gtest/gtest.h>

#include <functional>

#include "shooting/ShootData.h"

namespace shooting_tests {
namespace {

using Vantorel::RunnerGenerator::ShootData;

// Applies one ShootData operation to freshly built data and compares the field it changes with the
// expected result, row by row.
TEST(ShootDataTest, EachOperationKeepsItsLimits) {
    struct Case {
        const char* name;
        std::function<void(ShootData&)> op;
        // Each row names its own field through a reader, so a single loop can check them all.
        std::function<float(const ShootData&)> read;
        float expected;
    };
    auto damage = [](const ShootData& d) { return d.m_Damage; };
    auto rate = [](const ShootData& d) { return d.m_FireRate; };
    auto range = [](const ShootData& d) { return d.m_Range; };
    auto year = [](const ShootData& d) { return d.m_Year; };
    // Spread is cast to float so that it fits the readers' common return type.
    auto spread = [](const ShootData& d) { return static_cast<float>(d.m_Spread); };
    // The limits differ by operation as well as by field. DecreaseFireRate stops at 0.1 yet
    // SetFireRate accepts 0, and DecreaseRange stops at 1 yet SetRange keeps -3. Spread is held
    // between 1 and 3 by its setter too.
    const Case cases[] = {
        {"IncreaseFireRate stops at the cap", [](ShootData& d) { d.IncreaseFireRate(5); }, rate,
         2.8f},
        {"IncreaseFireRate below the cap", [](ShootData& d) { d.IncreaseFireRate(0.5f); }, rate,
         1.5f},
        {"SetFireRate(0) stops the gun", [](ShootData& d) { d.SetFireRate(0); }, rate, 0.0f},
        {"SetFireRate caps too", [](ShootData& d) { d.SetFireRate(9); }, rate, 2.8f},
        {"DecreaseFireRate floors at 0.1", [](ShootData& d) { d.DecreaseFireRate(5); }, rate, 0.1f},
        {"DecreaseRange floors at 1", [](ShootData& d) { d.DecreaseRange(20); }, range, 1.0f},
        {"IncreaseRange has no bound", [](ShootData& d) { d.IncreaseRange(1e6f); }, range,
         1e6f + 10},
        {"SetRange as given", [](ShootData& d) { d.SetRange(-3); }, range, -3.0f},
        {"DecreaseDamage floors at 0", [](ShootData& d) { d.DecreaseDamage(5); }, damage, 0.0f},
        {"IncreaseDamage has no bound", [](ShootData& d) { d.IncreaseDamage(1e6f); }, damage,
         1e6f + 1},
        {"SetDamage as given", [](ShootData& d) { d.SetDamage(7); }, damage, 7.0f},
        {"IncreaseYear has no bound", [](ShootData& d) { d.IncreaseYear(1e6f); }, year, 1e6f + 1},
        {"DecreaseYear floors at 1", [](ShootData& d) { d.DecreaseYear(5); }, year, 1.0f},
        {"SetYear as given", [](ShootData& d) { d.SetYear(0); }, year, 0.0f},
        {"IncreaseSpread stops at 3", [](ShootData& d) { d.IncreaseSpread(5); }, spread, 3.0f},
        {"DecreaseSpread stops at 1", [](ShootData& d) { d.DecreaseSpread(5); }, spread, 1.0f},
        {"SetSpread(0) gives 1", [](ShootData& d) { d.SetSpread(0); }, spread, 1.0f},
        {"SetSpread(2)", [](ShootData& d) { d.SetSpread(2); }, spread, 2.0f},
        {"SetSpread(5) gives 3", [](ShootData& d) { d.SetSpread(5); }, spread, 3.0f},
    };
    for (const Case& c : cases) {
        // New data for every row keeps the rows independent of their order; the expected values
        // count from these defaults, such as 1 + 0.5 = 1.5 for the fire rate.
        ShootData data;  // damage 1, fire rate 1, range 10, year 1, spread 1
        c.op(data);
        // The row's name is printed on failure, since the loop gives every row the same source
        // line.
        EXPECT_FLOAT_EQ(c.read(data), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace shooting_tests
