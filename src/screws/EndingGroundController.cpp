/*
 * Handles one platform at the end of a run, from its set-up colours to its highlight. ChangeColor
 * stores the colour that SetColor later paints through the renderer's property block, so it has to
 * be called first. A touch counts only while the state is None; it raises the saved record if this
 * platform lies farther, starts the highlight and then announces the platform.
 */
#include "screws/EndingGroundController.h"

#include <string>

#include "core/EventManager.h"
#include "core/Events.h"
#include "data/Local/PlayerData.h"

namespace Vantorel::RunnerGenerator {

void EndingGroundController::IsLastCheck() {
    if (!m_isLast) return;
    const rt::Object* source = m_RefEndingObject.get();
    rt::Object* container = m_EndingObjectContainer.get();
    if (!source || !container) return;
    if (rt::Object* clone = rt::instantiate(*source, container)) {
        clone->transform().set_local_position(rt::Vec3{});
        clone->transform().set_local_euler_angles(rt::Vec3{});
    }
}

void EndingGroundController::ChangeColor(rt::Color _color, int _multiplier) {
    RuntimeColor = _color;
    if (rt::Renderer* renderer = GraphicsRenderer.get()) {
        // The shared material follows the latest platform; each platform's own block wins.
        if (auto* shared = const_cast<rt::Material*>(renderer->shared_material()))
            shared->set_color(_color);
    }
    if (rt::TextLabel* label = MultiplyText.get())
        label->set_text("X" + std::to_string(_multiplier));
}

void EndingGroundController::SetColor() {
    rt::Renderer* renderer = GraphicsRenderer.get();
    if (!renderer) return;
    rt::PropertyBlock block = renderer->property_block();
    block.set_color(rt::kBaseColor, RuntimeColor);
    renderer->set_property_block(block);
}

void EndingGroundController::OnInteraction(rt::Collider& _collider) {
    if (m_State != State::None) return;
    Interactable::OnInteraction(_collider);
    // The record is a sibling index, and HighScoreController uses it to pick a child of the
    // platform holder, so sibling order must follow the run. A record of 4 stays when platform 2
    // is touched and becomes 6 at platform 6.
    m_ChildIndex = transform().sibling_index();
    if (auto* player = Data::Local::PlayerData::Instance()) {
        std::int32_t& record = player->m_Data->m_FinishHighScore;
        if (record < m_ChildIndex) record = m_ChildIndex;
    }
    Select();
    Managers::EventParams params;
    params.Set(Events::Keys::IsLast, m_isLast);
    Managers::EventManager::TriggerEvent(Events::TriggerFinishPlatform, params);
}

void EndingGroundController::Select() {
    // Starts from an empty block, unlike SetColor, which edits the renderer's current one.
    rt::PropertyBlock block;
    block.set_color(rt::kBaseColor, SelectionColorGradient.evaluate(0.0f));
    if (rt::Renderer* renderer = GraphicsRenderer.get()) renderer->set_property_block(block);
    start_routine(SelectGroundCO(block));
}

// Paints before testing the timer, so the last colour is taken at 1 or later. Steps of 0.4 paint
// at 0.4, 0.8 and 1.2, then stop.
rt::Routine EndingGroundController::SelectGroundCO(rt::PropertyBlock _block) {
    float timer = 0.0f;
    while (true) {
        timer += rt::Time::delta_time();
        _block.set_color(rt::kBaseColor, SelectionColorGradient.evaluate(timer));
        if (rt::Renderer* renderer = GraphicsRenderer.get()) renderer->set_property_block(_block);
        co_await rt::NextFixedStep{};
        if (timer >= 1.0f) co_return;
    }
}

}  // namespace Vantorel::RunnerGenerator
