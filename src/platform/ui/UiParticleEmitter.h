#pragma once
// The UI particle emitter: a burst of coins (circles or rounded rectangles) that spread out
// from a place on the screen and then fly to an attractor, each dying as it arrives.
//
// play() emits one burst of burst_count particles from the follow target's place when one is
// set (a UI rectangle, or a world object seen through the main camera), else from the
// emitter's own rectangle. Each particle flies off in a random direction, slows down for
// spread_time plus a random part of attract_delay, then flies to the attractor in
// attract_time along a curve that starts in its direction of travel. Without an attractor
// particles drift to a stop and die after lifetime. Colour over life multiplies the
// emitter's colour. The particles are plain data in screen pixels, drawn as UI quads.

#include <vector>

#include "platform/base/Curve.h"
#include "platform/reflect/Binding.h"
#include "platform/ui/Graphic.h"

namespace rt {

struct UiParticle {
    Vec2 position;  // screen pixels
    Vec2 velocity;  // pixels per second
    Vec2 from;      // where the flight to the attractor began
    Vec2 bend;      // control point of that flight
    Vec2 target;    // last seen place of the attractor
    float age = 0.0f;
    float wait = 0.0f;  // seconds before the flight
    float life = 1.0f;  // expected whole life, for colour over life
    float size = 0.0f;  // pixels
    bool flying = false;
};

class UiParticleEmitter : public Graphic {
public:
    int burst_count = 12;
    UiShape shape = UiShape::Circle;
    float size = 48.0f;            // canvas units
    float size_variation = 0.25f;  // ± fraction of size
    float corner_radius = 8.0f;
    Gradient color_over_life;
    Vec2 spread_speed{300.0f, 700.0f};  // canvas units per second, min and max
    float spread_time = 0.35f;
    float spread_drag = 5.0f;         // per second
    Vec2 attract_delay{0.0f, 0.25f};  // extra wait, min and max
    float attract_time = 0.6f;
    float lifetime = 1.0f;  // without an attractor
    bool ignore_time_scale = false;
    Ref<Object> follow_target;
    Ref<Object> attractor;
    Event<> on_particle_arrived;

    UiParticleEmitter() { raycast_target = false; }

    // Emits one burst now (bursts add up).
    void play();
    // Removes every particle.
    void stop();
    void set_follow_target(Object* target) { follow_target.reset(target); }
    void clear_follow_target() { follow_target.reset(); }
    void set_attractor(Object* target) { attractor.reset(target); }
    void clear_attractor() { attractor.reset(); }
    void move_to(Vec3 world_position);

    bool is_alive() const { return !particles_.empty(); }
    const std::vector<UiParticle>& particles() const { return particles_; }

    void on_frame() override;
    void on_disabled() override;
    void draw(UiDrawContext& context) const override;

    static void Reflect(Fields<UiParticleEmitter>& f) {
        f.include<Graphic>();
        f.field("m_BurstCount", &UiParticleEmitter::burst_count);
        f.field("m_Shape", &UiParticleEmitter::shape);
        f.field("m_Size", &UiParticleEmitter::size);
        f.field("m_SizeVariation", &UiParticleEmitter::size_variation);
        f.field("m_CornerRadius", &UiParticleEmitter::corner_radius);
        f.field("m_ColorOverLife", &UiParticleEmitter::color_over_life);
        f.field("m_SpreadSpeed", &UiParticleEmitter::spread_speed);
        f.field("m_SpreadTime", &UiParticleEmitter::spread_time);
        f.field("m_SpreadDrag", &UiParticleEmitter::spread_drag);
        f.field("m_AttractDelay", &UiParticleEmitter::attract_delay);
        f.field("m_AttractTime", &UiParticleEmitter::attract_time);
        f.field("m_Lifetime", &UiParticleEmitter::lifetime);
        f.field("m_IgnoreTimeScale", &UiParticleEmitter::ignore_time_scale);
        f.field("m_FollowTarget", &UiParticleEmitter::follow_target);
        f.field("m_Attractor", &UiParticleEmitter::attractor);
        f.field("m_OnParticleArrived", &UiParticleEmitter::on_particle_arrived);
    }

private:
    std::vector<UiParticle> particles_;
    float pixel_scale_ = 1.0f;  // of the last burst
};

}  // namespace rt
