// The back screws on the gun: four cursors on slots 3, 2, 1, 0 step one slot per shot; the one
// reaching slot 0 arms the weapon with its value, the one leaving it comes back at slot 3 with
// the next value of the sequence, and sibling order stays slot order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screws/BackScrews.h"
#include "shooting/GunFixture.h"

namespace shooting_tests {
namespace {

using Vantorel::Game::BackScrews;

class BackScrewsTest : public GunFixture {
protected:
    void SetUp() override {
        GunFixture::SetUp();
        Build({1}, {0});
        m_Gun->m_EvolveActive = false;
        rt::Object* container = m_Gun->m_Container.get();
        for (int i = 0; i <= 4; ++i) {
            rt::Object* slot = rt::Object::create("Slot" + std::to_string(i), *container);
            slot->transform().set_local_position({-1.0f * i, 2.0f, -1.0f});
            m_Gun->m_Targets.emplace_back(slot);
        }
        m_Holder = rt::Object::create("BackBullets", *container);
        m_Gun->m_BackBulletsHolder = m_Holder;
        m_Gun->m_ScrewsHolder = m_Holder;
        for (int slot = 0; slot < 4; ++slot) {  // slot 0 first
            rt::Object* o = rt::Object::create("Cursor" + std::to_string(slot), *m_Holder);
            o->transform().set_position({-1.0f * slot, 2.0f, -1.0f});
            rt::Object* model = rt::Object::create("Model", *o);
            auto* cursor = o->add_component<BackScrews>();
            cursor->m_Preset = m_Preset;
            cursor->m_MeshRenderer = model->add_component<rt::MeshRenderer>();
            cursor->m_ValueText = o->add_component<rt::TextLabel>();
            cursor->targetInt = slot;
            cursor->target = m_Gun->m_Targets[static_cast<size_t>(slot)];
        }
        m_Gun->m_BulletValues = {1.0f, 30.0f, 7.0f};
        m_Gun->m_ShootData.SetFireRate(0.0f);  // shots only when the test fires them
        Activate();
        m_Engine->seconds(0.5f);  // past the first weapon's change
    }

    BackScrews* InOrder(int _i) const {
        return m_Holder->transform().child(_i)->object().get_component<BackScrews>();
    }
    float ArmedValue() const { return m_Gun->GetCurrentShooter()->m_BulletValue; }
    float Fire() {
        m_Gun->Shoot();
        std::vector<Bullet*> shot = Flying();
        const float value = shot.empty() ? -1.0f : shot.back()->m_Value;
        m_Engine->seconds(0.4f);
        return value;
    }

    rt::Object* m_Holder = nullptr;
};

TEST_F(BackScrewsTest, EachShotStepsTheCursorsAndTheWrappedOneTakesTheNextValue) {
    ASSERT_EQ(m_Gun->m_BackScrews.size(), 4u) << "each cursor adds itself to the gun";
    m_Gun->UpdateBackCursors();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(InOrder(i)->m_ValueText->text, "1");
    BackScrews* first = InOrder(0);

    // Values taken by the cursor re-entering at slot 3 after each shot, and the value the
    // weapon is armed with.
    const std::vector<float> reentering = {30, 7, 1, 30, 7};
    const std::vector<float> armed = {1, 1, 1, 30, 7};
    const std::vector<float> carried = {1, 1, 1, 1, 30};  // by each shot's bullets
    for (size_t shot = 0; shot < reentering.size(); ++shot) {
        SCOPED_TRACE(shot);
        EXPECT_EQ(Fire(), carried[shot]);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(InOrder(i)->targetInt, i) << "order is slot order";
        BackScrews* back = InOrder(3);
        EXPECT_EQ(back->m_Value, reentering[shot]);
        EXPECT_TRUE(back->transform().child(0)->object().active_self()) << "shown again";
        EXPECT_EQ(ArmedValue(), armed[shot]);
    }
    EXPECT_EQ(first->targetInt, 3) << "the first cursor wrapped again on the fifth shot";

    // The cursors stand on their slots.
    m_Engine->seconds(1.0f);
    for (int i = 0; i < 4; ++i) {
        const rt::Vec3 slot = m_Gun->m_Targets[static_cast<size_t>(i)]->transform().position();
        const rt::Vec3 at = InOrder(i)->transform().position();
        EXPECT_NEAR(at.x, slot.x, 0.05f);
        EXPECT_NEAR(at.z, slot.z, 1e-3f);
    }
}

TEST_F(BackScrewsTest, NewValuesGoToTheCursorsInSiblingOrder) {
    m_Gun->UpdateBulletValues();
    const std::vector<std::string> texts = {"1", "30", "7", "1"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(InOrder(i)->m_ValueText->text, texts[static_cast<size_t>(i)]);
    EXPECT_EQ(m_Gun->bulletValueIndex, 1);
    const rt::Color* color = InOrder(1)->m_MeshRenderer->property_block().find_color(rt::kBaseColor);
    ASSERT_NE(color, nullptr);
    EXPECT_EQ(color->r, m_Preset->m_CursorColors[6].r) << "30 is in the band from 20";
}

}  // namespace
}  // namespace shooting_tests
