/*
 * Moves handed-over fragments to a HUD point in the world view and hides them there.
 * GoToWeaponSlider starts one flight for each listed fragment; after its delay the flight starts a
 * separate shrinking routine that runs alongside it. Both routines check the fragment again after
 * every wait, as it may be gone by then.
 */
#include "shooting/FracturesUIManager.h"

#include <algorithm>

#include "flow/GameManager.h"

namespace Vantorel::Game {

namespace {

rt::Camera* CameraOf(const rt::Ref<rt::Object>& _object) {
    rt::Object* o = _object.get();
    return o ? o->get_component<rt::Camera>() : nullptr;
}

}  // namespace

rt::Rect FracturesUIManager::UIRectToScreenSpace(const rt::UiRect& _transform,
                                                 const rt::Camera& _cam, bool _cutDecimals) {
    return rt::screen_rect_through(_transform, _cam, _cutDecimals);
}

void FracturesUIManager::GoToWeaponSlider() {
    // Earlier layers' fragments start again too; they are hidden by then, so nothing shows.
    const std::vector<rt::Ref<rt::Object>> objects = targetObjects;
    // Walks a copy, so a change to targetObjects while the routines start cannot upset the loop.
    for (const rt::Ref<rt::Object>& o : objects)
        if (o) start_routine(IE_GoToEvolveBar(o, kFlightDelay));
}

rt::Routine FracturesUIManager::IE_GoToEvolveBar(rt::Ref<rt::Object> targetObject, float delay) {
    co_await rt::WaitSeconds{delay};
    if (!targetObject) co_return;
    // Shrinking begins 0.2 seconds into the flight and takes 0.5, so a fragment is at about 40% of
    // its size when the 0.5-second flight ends and hides it.
    start_routine(IE_ScaleDown(targetObject, kScaleDelay));
    const rt::Vec3 start = targetObject->transform().position();
    Managers::GameManager* game = Managers::GameManager::Instance();
    rt::Camera* mainCam = game ? CameraOf(game->m_MainCam) : nullptr;
    if (!mainCam) mainCam = rt::Camera::main();
    rt::Camera* uiCam = game ? CameraOf(game->m_UICamera) : nullptr;
    rt::UiRect* tip = TipPoint();
    // Without a HUD point to aim at the fragments only shrink where they are.
    if (mainCam && uiCam && tip) {
        const rt::Rect rect = UIRectToScreenSpace(*tip, *uiCam, false);
        float elapsed = 0.0f;
        while (elapsed < kFlightTime) {
            if (!targetObject || !mainCam) co_return;
            // The screen point is fixed before the loop, but its world position is worked out each
            // frame so that it follows a moving camera. The depth comes from the field of view: 60
            // gives 15.
            const rt::Vec3 goal =
                mainCam->screen_to_world_point({rect.x, rect.y, mainCam->field_of_view * 0.25f});
            elapsed += rt::Time::delta_time();
            targetObject->transform().set_position(
                rt::lerp(start, goal, std::clamp(elapsed / kFlightTime, 0.0f, 1.0f)));
            co_await rt::NextFrame{};
        }
    } else {
        co_await rt::WaitSeconds{kFlightTime};
    }
    if (targetObject) targetObject->set_active(false);
}

rt::Routine FracturesUIManager::IE_ScaleDown(rt::Ref<rt::Object> target, float delay) {
    co_await rt::WaitSeconds{delay};
    if (!target) co_return;
    const rt::Vec3 from = target->transform().local_scale();
    float elapsed = 0.0f;
    while (elapsed < kScaleTime) {
        if (!target) co_return;
        elapsed += rt::Time::delta_time();
        target->transform().set_local_scale(
            rt::lerp(from, rt::Vec3{}, std::clamp(elapsed / kScaleTime, 0.0f, 1.0f)));
        co_await rt::NextFrame{};
    }
    // Also hides fragments whose flight ended early.
    if (target) target->set_active(false);
}

}  // namespace Vantorel::Game
