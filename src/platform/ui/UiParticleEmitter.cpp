/*
 * Moves burst particles step by step in screen pixels and turns each visible one into a quad.
 * play() appends to particles_, on_frame() ages, moves and erases its entries, and draw() only
 * reads it, so bursts can overlap. A particle first drifts under drag and, once its flying flag is
 * set, follows a curve timed backwards from its life. Sizes and speeds are scaled from canvas
 * units when a burst starts, while the corner radius is scaled at draw time with the latest
 * burst's scale.
 */
#include "platform/ui/UiParticleEmitter.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/scene/Object.h"
#include "platform/ui/Canvas.h"

namespace rt {

namespace {

// Quadratic Bezier: t = 0 gives a, t = 1 gives c, and b only pulls the curve. At t = 0.5 the
// weights are 0.25, 0.5 and 0.25.
Vec2 bezier(Vec2 a, Vec2 b, Vec2 c, float t) {
    float u = 1.0f - t;
    return a * (u * u) + b * (2.0f * u * t) + c * (t * t);
}

}  // namespace

void UiParticleEmitter::play() {
    Vec2 origin;
    Object* source = follow_target.get();
    if (!source || !screen_center_of(*source, origin)) {
        if (!screen_center_of(object(), origin)) return;
    }
    pixel_scale_ = pixel_scale_of(object());
    Random& random = Engine::current().random();
    bool attracted = attractor.get() != nullptr;
    for (int i = 0; i < burst_count; ++i) {
        UiParticle p;
        float angle = random.range(0.0f, 2.0f * kPi);
        float speed = random.range(spread_speed.x, spread_speed.y) * pixel_scale_;
        p.position = origin;
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.size = size * (1.0f + random.range(-size_variation, size_variation)) * pixel_scale_;
        p.wait = spread_time + random.range(attract_delay.x, attract_delay.y);
        // For an attracted particle this is an estimate that on_frame() replaces when the flight
        // starts. If the attractor is gone by then, the particle keeps drifting and dies at this
        // age.
        p.life = attracted ? p.wait + attract_time : lifetime;
        particles_.push_back(p);
    }
}

void UiParticleEmitter::stop() {
    particles_.clear();
}

void UiParticleEmitter::move_to(Vec3 world_position) {
    transform().set_position(world_position);
}

void UiParticleEmitter::on_disabled() {
    stop();
}

void UiParticleEmitter::on_frame() {
    if (particles_.empty()) return;
    float dt = ignore_time_scale ? Time::unscaled_delta_time() : Time::delta_time();
    Vec2 target;
    Object* goal = attractor.get();
    bool has_target = goal && screen_center_of(*goal, target);
    // Exponential decay makes the drag independent of the frame rate: with a drag of 5, one step
    // of 0.1 s and two of 0.05 s both leave about 61% of the speed.
    float slow = std::exp(-spread_drag * dt);
    int arrived = 0;
    for (UiParticle& p : particles_) {
        p.age += dt;
        if (!p.flying) {
            p.position += p.velocity * dt;
            p.velocity = p.velocity * slow;
            if (p.age >= p.wait && has_target) {
                p.flying = true;
                p.from = p.position;
                // Half the flight time ahead along the current velocity, which makes the curve's
                // starting speed equal the drift speed, so there is no jerk at the change.
                p.bend = p.position + p.velocity * (attract_time * 0.5f);
                p.life = p.age + attract_time;
            }
        }
        if (p.flying) {
            // A cleared attractor leaves the flights going to where it was last seen.
            if (has_target) p.target = target;
            // life - attract_time is the age at which the flight began: with attract_time 0.6 and
            // life 1.2, an age of 0.9 gives t = 0.5.
            float t = attract_time > 0.0f ? (p.age - (p.life - attract_time)) / attract_time : 1.0f;
            if (t >= 1.0f) {
                p.position = p.target;
                p.age = -1.0f;  // arrived
                ++arrived;
                continue;
            }
            p.position = bezier(p.from, p.bend, p.target, clamp01(t));
        }
    }
    std::erase_if(particles_, [](const UiParticle& p) {
        return p.age < 0.0f || (!p.flying && p.age >= p.life);
    });
    // Raised after the loop and the erase, because a listener may call play() or stop() and so
    // change particles_.
    for (int i = 0; i < arrived; ++i) on_particle_arrived.invoke();
}

void UiParticleEmitter::draw(UiDrawContext& context) const {
    Color base = tinted_color();
    for (const UiParticle& p : particles_) {
        UiQuad q;
        float life = p.life > 0.0f ? clamp01(p.age / p.life) : 1.0f;
        q.color = context.final_color(multiply(base, color_over_life.evaluate(life)));
        if (q.color.a <= 0.0f) continue;
        float h = p.size * 0.5f;
        Vec2 c = p.position + context.offset;
        q.corners = {Vec2{c.x - h, c.y - h}, Vec2{c.x - h, c.y + h}, Vec2{c.x + h, c.y + h},
                     Vec2{c.x + h, c.y - h}};
        q.shape = shape;
        q.corner_radius = corner_radius * pixel_scale_;
        q.clip = context.clip;
        context.list.add(std::move(q));
    }
}

}  // namespace rt
