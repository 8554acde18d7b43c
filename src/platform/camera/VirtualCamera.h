#pragma once
// Virtual cameras: the enabled one with the highest priority is live, and the camera
// rig follows it. Ties go to the camera that became eligible most recently. A newly live
// camera is blended to from the view shown before it over its own blend time.

#include <cstdint>
#include <vector>

#include "platform/assets/DataAsset.h"
#include "platform/base/Math.h"
#include "platform/camera/CameraRig.h"
#include "platform/scene/Component.h"

namespace rt {

class Object;

class VirtualCamera : public Component {
public:
    int priority() const { return priority_; }
    void set_priority(int priority);

    Ref<Object> follow;
    Ref<Object> look_at;
    // Both offsets turn with their target's heading, so "behind and above, looking ahead"
    // holds on every bend.
    Vec3 follow_offset{0, 6, -8};
    Vec3 look_at_offset{0, 0, 0};
    // Seconds for the follow point to close about two thirds of a gap, per axis of the follow
    // target's heading (x sideways, y up, z along); 0 follows rigidly.
    Vec3 follow_damping{0, 0, 0};
    float field_of_view = 60.0f;
    // Seconds of ease in-out from the view shown before this camera went live; 0 cuts.
    float blend_time = 0.6f;
    // Noise stage: a smooth wobble of the view, its size the amplitudes × the amplitude gain
    // (0 keeps the view still), its pace the frequency × the frequency gain.
    float noise_amplitude_gain = 0.0f;
    float noise_frequency_gain = 1.0f;
    Vec3 noise_position_amplitude{0.08f, 0.08f, 0.0f};  // units, along the view's right/up/forward
    Vec3 noise_rotation_amplitude{0.6f, 0.6f, 0.3f};    // degrees of pitch, yaw and roll
    float noise_frequency = 0.8f;                       // wobbles per second at gain 1
    int noise_seed = 1;

    static void Reflect(Fields<VirtualCamera>& f);

    void on_enabled() override;
    void on_disabled() override;

    // Where the noise source stands; it runs on with scaled time × frequency × gain.
    float noise_time() const { return noise_time_; }
    // The damped follow point, once the camera has been stepped with damping.
    bool has_damped_follow() const { return damped_ready_; }
    Vec3 damped_follow() const { return damped_follow_; }

private:
    friend class CameraSystem;
    void advance(float dt);

    int priority_ = 10;
    std::uint64_t activation_stamp_ = 0;
    float noise_time_ = 0.0f;
    Vec3 damped_follow_;
    bool damped_ready_ = false;
};

// A noise stage's shape, shared by the cameras given it: amplitudes and pace at gain 1.
class NoiseProfile : public DataAsset {
public:
    Vec3 position_amplitude{0.08f, 0.08f, 0.0f};
    Vec3 rotation_amplitude{0.6f, 0.6f, 0.3f};
    float frequency = 0.8f;

    void apply_to(VirtualCamera& camera) const {
        camera.noise_position_amplitude = position_amplitude;
        camera.noise_rotation_amplitude = rotation_amplitude;
        camera.noise_frequency = frequency;
    }

    static void Reflect(Fields<NoiseProfile>& f) {
        f.field("m_PositionAmplitude", &NoiseProfile::position_amplitude);
        f.field("m_RotationAmplitude", &NoiseProfile::rotation_amplitude);
        f.field("m_Frequency", &NoiseProfile::frequency);
    }
};

class CameraSystem {
public:
    void add(VirtualCamera* camera);
    void remove(VirtualCamera* camera);
    void touch(VirtualCamera* camera);
    // Picks the live camera, steps the cameras' noise and damping by the frame's scaled time
    // and moves the main camera to the view; called once per frame after the late updates.
    void step();

    VirtualCamera* live() const { return live_.get(); }
    const std::vector<VirtualCamera*>& cameras() const { return cameras_; }
    // The view last given to the main camera (blends included).
    const CameraPose& view() const { return view_; }
    bool blending() const { return blend_.active; }

private:
    // Picks the live camera only: also run at once when the live camera goes away, which
    // can happen while scenes are being torn down.
    void pick();

    struct Blend {
        bool active = false;
        Ref<VirtualCamera> from;  // none: from `from_view`, held still
        CameraPose from_view;
        float elapsed = 0.0f;
        float duration = 0.0f;
    };

    std::vector<VirtualCamera*> cameras_;
    Ref<VirtualCamera> live_;
    Ref<VirtualCamera> shown_;  // the live camera of the last view
    bool has_view_ = false;
    CameraPose view_;
    Blend blend_;
    std::uint64_t stamp_ = 0;
};

}  // namespace rt
