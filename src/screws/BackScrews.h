#pragma once
// One value cursor on the back of the gun. Four of them stand on slots 3, 2, 1 and 0 and show
// the coming bullet values; each shot moves every cursor one slot on, the one reaching slot 0
// hands its value to the current weapon, and the one leaving slot 0 comes back in at slot 3
// with the next value of the gun's sequence.

#include <cstdint>

#include "platform/Runtime.h"
#include "screws/ScrewColorPreset.h"

namespace Vantorel::RunnerGenerator {
class RunnerShooterController;
}

namespace Vantorel::Game {

class BackScrews : public rt::Component {
public:
    static constexpr int kEntrySlot = 4;
    static constexpr int kLastSlot = 3;
    static constexpr float kReentryDelay = 0.05f;
    static constexpr float kSideRate = 5.0f;
    static constexpr float kDepthRate = 100.0f;

    float m_Value = 0.0f;
    rt::Ref<Data::ScrewColorPreset> m_Preset;
    rt::Ref<rt::TextLabel> m_ValueText;
    rt::Ref<rt::Object> target;
    std::int32_t targetInt = kLastSlot;
    rt::Ref<rt::MeshRenderer> m_MeshRenderer;

    // Run-time.
    rt::Ref<RunnerGenerator::RunnerShooterController> runnerShooterController;
    rt::Ref<rt::Object> cursorParent;

    void on_created() override;
    void on_frame() override;

    void UpdateValue(float _value);
    void Next();
    void CheckColor();

    static void Reflect(rt::Fields<BackScrews>& f) {
        f.field("m_Value", &BackScrews::m_Value);
        f.field("m_Preset", &BackScrews::m_Preset);
        f.field("m_ValueText", &BackScrews::m_ValueText);
        f.field("target", &BackScrews::target);
        f.field("targetInt", &BackScrews::targetInt);
        f.field("m_MeshRenderer", &BackScrews::m_MeshRenderer);
    }

private:
    void Reenter();
};

}  // namespace Vantorel::Game
