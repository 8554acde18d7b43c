/*
 * Turns a running value into a change of the gun's range or fire rate. The value is lowered once
 * when play begins, moved by bullets and IncreaseValue, and read when a passer goes through. Each
 * change to it is followed by UpdateGateElements, which redraws the texts and colours. The preset
 * record for the gate's type supplies the factors, and the gun is looked up afresh for each use.
 */
#include "interactables/Gates/GateDefault.h"

#include <cmath>

#include "core/Logger.h"
#include "data/Local/PlayerData.h"
#include "data/Remote/RemoteVariables.h"
#include "flow/GameManager.h"
#include "platform/text/NumberFormat.h"
#include "runner/Runner.h"
#include "shooting/Bullet.h"
#include "shooting/RunnerShooterController.h"
#include "shooting/ShootData.h"

namespace Vantorel::RunnerGenerator {

namespace {
// The gun's shot data, reached through the level's runner; none outside a
// level.
ShootData* GunShootData() {
    RunnerShooterController* gun = Runner::FindShooter();
    return gun ? &gun->m_ShootData : nullptr;
}

// One block for the list, as a new block would be; reused, so a hit allocates nothing.
void Paint(const std::vector<rt::Ref<rt::MeshRenderer>>& _renderers, rt::Color _color,
           rt::PropertyBlock& _block) {
    // The tops and the frames share one block, so what the previous call left must be cleared
    // first.
    _block.clear();
    _block.set_color(rt::kBaseColor, _color);
    for (const rt::Ref<rt::MeshRenderer>& renderer : _renderers)
        if (rt::MeshRenderer* r = renderer.get()) r->set_property_block(_block);
}
}  // namespace

const Data::DefaultGatePreset::TypeParameters* GateDefault::Parameters() const {
    const Data::DefaultGatePreset* preset = m_Preset.get();
    return preset ? preset->GetTypeParameters(m_GateType) : nullptr;
}

void GateDefault::on_started() {
    UpdateGateElements();
}

void GateDefault::on_frame() {
    // runnerStarted makes the drop below happen once; until the game is playing, each frame
    // returns without setting it.
    if (runnerStarted) return;
    Managers::GameManager* game = Managers::GameManager::Instance();
    if (!game || game->m_State != Managers::GameManager::State::Playing) return;
    const ShootData* shot = GunShootData();
    const float damage = shot ? shot->m_Damage : 0.0f;
    Data::Remote::RemoteVariables* remote = Data::Remote::RemoteVariables::Instance();
    const float multiply = remote ? remote->m_Parameters.m_GateMultiplyValue : 1.0f;
    Data::Local::PlayerData* player = Data::Local::PlayerData::Instance();
    const float loops = player ? static_cast<float>(player->m_Data->m_LevelLoopCount) : 0.0f;
    // With value 10, damage 2, multiplier 1 and 3 loops the gate starts at 5. Without a gun the
    // damage is 0, without remote variables the multiplier is 1, and without player data the loops
    // are 0.
    m_Value = (m_Value - damage) - multiply * loops;
    UpdateGateElements();
    runnerStarted = true;
}

std::string GateDefault::GetOperation() const {
    return m_Value > 0.0f ? "+" : "";
}

void GateDefault::UpdateGateElements() {
    const Data::DefaultGatePreset::TypeParameters* found = Parameters();
    if (!found && !m_MissingPresetLogged) {
        m_MissingPresetLogged = true;
        Core::Logger::LogError("GateDefault", "The gate \"" + object().name() +
                                                  "\" has no preset record for its type");
    }
    // Without a record the gate still draws, with the default factors and colours of
    // TypeParameters.
    static const Data::DefaultGatePreset::TypeParameters kNone{};
    const Data::DefaultGatePreset::TypeParameters& p = found ? *found : kNone;
    if (rt::TextLabel* text = m_TypeText.get()) text->set_text(p.m_Title);
    if (rt::TextLabel* text = m_IncreaseMultiplierText.get())
        text->set_text(rt::format_number(m_IncreaseMultiplier, "G3"));
    if (rt::TextLabel* text = m_ValueText.get())
        text->set_text(GetOperation() + rt::format_number(m_Value * p.m_IndicatorMultiplier, "G3"));
    // The tops take their colour from the sign of the increase multiplier and the frames from the
    // sign of the value, so one gate can show two colours.
    Paint(m_RendererTops, p.ColorFor(m_IncreaseMultiplier), m_Block);
    Paint(m_RendererFrames, p.ColorFor(m_Value), m_Block);
}

void GateDefault::OnInteraction(rt::Collider& _collider) {
    // Returning before the base call leaves the passer unrecorded and the related gates open, so
    // the same object can still pass later.
    if (m_UseLockObstacle) return;
    Gate::OnInteraction(_collider);
    const Data::DefaultGatePreset::TypeParameters* p = Parameters();
    ShootData* shot = GunShootData();
    // The base has already recorded the pass by now, so a gate that fails here stays used for this
    // object although no stat changed.
    if (!p || !shot) {
        Core::Logger::LogError("GateDefault",
                               p ? "No gun to change" : "No preset record for the gate's type");
        return;
    }
    // The size goes in v and the sign picks the call: a value of -20 with a collect multiplier of
    // 0.1 gives DecreaseRange(2). Zero takes the increase branch with 0.
    const float v = std::fabs(m_Value * p->m_CollectMultiplier);
    switch (m_GateType) {
        case Data::GateType::Range:
            if (m_Value < 0.0f)
                shot->DecreaseRange(v);
            else
                shot->IncreaseRange(v);
            break;
        case Data::GateType::FireRate:
            if (m_Value < 0.0f)
                shot->DecreaseFireRate(v);
            else
                shot->IncreaseFireRate(v);
            break;
        default:
            return;
    }
    m_PassedByRunner = true;
}

void GateDefault::Damage(Bullet& _bullet, rt::Vec3 _hitPoint) {
    // A locked gate neither gains value nor deactivates the bullet.
    if (m_UseLockObstacle) return;
    Interactable::Damage(_bullet, _hitPoint);
    _bullet.Deactive();
    // The base call only notifies subscribers; the value grows here even without a damageable
    // module. A bullet of 3 takes a gate from -2 to 1, which turns its frames from the negative to
    // the positive colour.
    m_Value = _bullet.m_Value + m_Value;
    UpdateGateElements();
}

void GateDefault::IncreaseValue(float _value) {
    m_Value = m_Value + _value;
    UpdateGateElements();
}

}  // namespace Vantorel::RunnerGenerator
