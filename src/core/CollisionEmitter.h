/*
 * Turns the runtime's virtual contact handlers into assignable callbacks, so code can react to
 * contacts without a component class of its own. Each override passes on the other collider
 * together with this component's own object, which lets one callback serve several emitters.
 */
#pragma once
// Forwards this object's physics contacts to callbacks set by code.

#include <functional>

#include "platform/Runtime.h"
#include "platform/ui/Collider2D.h"

namespace Vantorel::Core {

class CollisionEmitter : public rt::Component {
public:
    using Callback = std::function<void(rt::Collider&, rt::Object&)>;
    using Callback2D = std::function<void(rt::Collider2D&, rt::Object&)>;

    Callback onCollisionEnter;
    Callback onTriggerEnter;
    Callback2D onTriggerEnter2D;
    Callback onCollisionExit;
    Callback onTriggerExit;
    Callback onCollisionStay;
    Callback onTriggerStay;

    void on_collision_enter(rt::Collider& other) override { Emit(onCollisionEnter, other); }
    void on_trigger_enter(rt::Collider& other) override { Emit(onTriggerEnter, other); }
    // The 2D collider is a different type, so this override repeats the check instead of using
    // Emit.
    void on_trigger_enter_2d(rt::Collider2D& other) override {
        if (onTriggerEnter2D) onTriggerEnter2D(other, object());
    }
    void on_collision_exit(rt::Collider& other) override { Emit(onCollisionExit, other); }
    void on_trigger_exit(rt::Collider& other) override { Emit(onTriggerExit, other); }
    void on_collision_stay(rt::Collider& other) override { Emit(onCollisionStay, other); }
    void on_trigger_stay(rt::Collider& other) override { Emit(onTriggerStay, other); }

private:
    // An unset callback is normal and skipped; calling an empty std::function would throw.
    void Emit(const Callback& callback, rt::Collider& other) {
        if (callback) callback(other, object());
    }
};

}  // namespace Vantorel::Core
