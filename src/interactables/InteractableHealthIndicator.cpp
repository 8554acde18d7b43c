/*
 * Turns a damageable module's health into label text. The piece is looked up among the object's
 * parents on enabling; on_frame then waits for the Playing state to write the first text, and
 * after that does nothing until hitted is set.
 */
#include "interactables/InteractableHealthIndicator.h"

#include <algorithm>

#include "flow/GameManager.h"
#include "interactables/ModuleDamageable.h"
#include "platform/text/NumberFormat.h"

namespace Vantorel::UI {

void InteractableHealthIndicator::on_enabled() {
    interactable.reset(object().get_component_in_parent<RunnerGenerator::Interactable>());
}

void InteractableHealthIndicator::on_frame() {
    // Without a readable module the first text still appears, made from m_CurrentValue as it
    // stands.
    if (!runnerStarted) {
        Managers::GameManager* game = Managers::GameManager::Instance();
        if (!game || game->m_State != Managers::GameManager::State::Playing) return;
        float health = 0.0f;
        if (ReadHealth(health)) m_CurrentValue = health;
        Show(m_PretFix + rt::format_number(m_CurrentValue, "0.#") + m_PostFix);
        runnerStarted = true;
    } else if (hitted) {
        UpdateElements();
    }
}

void InteractableHealthIndicator::UpdateElements() {
    float health = 0.0f;
    if (!ReadHealth(health)) return;
    // The clamp stops a long frame from overshooting: at speed 3 a 0.1 s frame takes 100 heading
    // for 50 to 85, and a 0.5 s frame lands on 50.
    const float k = std::clamp(rt::Time::delta_time() * m_LerpSpeed, 0.0f, 1.0f);
    m_CurrentValue += (health - m_CurrentValue) * k;
    Show(rt::format_number(m_CurrentValue, "0.#"));
}

bool InteractableHealthIndicator::ReadHealth(float& _health) const {
    RunnerGenerator::Interactable* piece = interactable.get();
    if (!piece) return false;
    Game::ModuleDamageable* module = piece->m_ModuleDamageable.get();
    if (!module) return false;
    _health = module->m_Health;
    return true;
}

void InteractableHealthIndicator::Show(const std::string& _text) {
    if (rt::TextLabel* label = m_TxtValue.get()) label->set_text(_text);
}

}  // namespace Vantorel::UI
