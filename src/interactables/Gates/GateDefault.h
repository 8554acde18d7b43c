#pragma once
// A fire-rate or range gate. Bullets add their values to the gate's value; passing it raises
// or lowers the gun's stat by the value times the type's collect multiplier. In the first
// frame of play the value drops by the gun's damage and by the loop count, so stronger guns
// and later loops meet lower gates.
//
// m_PassedByRunner (run time) is set only by this gate's own pass, never by a related gate
// closing it, so a run summary can tell the gate a runner went through from its neighbours.

#include <string>
#include <vector>

#include "interactables/Gates/DefaultGatePreset.h"
#include "interactables/Gates/Gate.h"
#include "interactables/Gates/GateType.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/TextLabel.h"

namespace Vantorel::RunnerGenerator {

class GateDefault : public Gate {
public:
    Data::GateType m_GateType = Data::GateType::FireRate;
    float m_Value = 0.0f;
    float m_IncreaseMultiplier = 0.0f;
    rt::Ref<Data::DefaultGatePreset> m_Preset;
    rt::Ref<rt::TextLabel> m_TypeText;
    rt::Ref<rt::TextLabel> m_IncreaseMultiplierText;
    rt::Ref<rt::TextLabel> m_ValueText;
    std::vector<rt::Ref<rt::MeshRenderer>> m_RendererTops;
    std::vector<rt::Ref<rt::MeshRenderer>> m_RendererFrames;
    bool runnerStarted = false;
    // Run time: this gate's pass reached the gun (not closed by a related gate, not locked).
    bool m_PassedByRunner = false;

    void on_started() override;
    void on_frame() override;

    void OnInteraction(rt::Collider& _collider) override;
    void Damage(Bullet& _bullet, rt::Vec3 _hitPoint) override;

    virtual void UpdateGateElements();
    // "+" for a positive value; a negative one carries its own sign, zero none.
    virtual std::string GetOperation() const;

    void SetupGateValues() {}
    void IncreaseValue(float _value);

    // The preset's record for this gate's type; none without a preset or record.
    const Data::DefaultGatePreset::TypeParameters* Parameters() const;

    static void Reflect(rt::Fields<GateDefault>& f) {
        f.include<Gate>();
        f.field("m_GateType", &GateDefault::m_GateType);
        // Older scenes stored the type under this name.
        f.field("m_Type", &GateDefault::m_GateType);
        f.field("m_Value", &GateDefault::m_Value);
        f.field("m_IncreaseMultiplier", &GateDefault::m_IncreaseMultiplier);
        f.field("m_Preset", &GateDefault::m_Preset);
        f.field("m_TypeText", &GateDefault::m_TypeText);
        f.field("m_IncreaseMultiplierText", &GateDefault::m_IncreaseMultiplierText);
        f.field("m_ValueText", &GateDefault::m_ValueText);
        f.field("m_RendererTops", &GateDefault::m_RendererTops);
        f.field("m_RendererFrames", &GateDefault::m_RendererFrames);
        f.method("IncreaseValue", &GateDefault::IncreaseValue);
        f.method("UpdateGateElements", &GateDefault::UpdateGateElements);
    }

private:
    bool m_MissingPresetLogged = false;  // a gate without its record says so once
    rt::PropertyBlock m_Block;
};

}  // namespace Vantorel::RunnerGenerator
