#include "platform/render/Camera.h"

#include "platform/engine/Engine.h"

namespace rt {

Vec2 Camera::pixel_size() const {
    return Engine::current().input().screen_size();
}

float Camera::aspect() const {
    Vec2 size = pixel_size();
    return size.y > 0.0f ? size.x / size.y : 1.0f;
}

Camera* Camera::main() {
    Object* tagged = Engine::current().find_active([](const Object& o) {
        if (!o.compare_tag("MainCamera")) return false;
        Camera* c = o.get_component<Camera>();
        return c && c->is_active_and_enabled();
    });
    return tagged ? tagged->get_component<Camera>() : nullptr;
}

}  // namespace rt
