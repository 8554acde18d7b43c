#pragma once
// Virtual cameras: the enabled one with the highest priority is live, and the camera
// rig follows it. Ties go to the camera that became eligible most recently.

#include <cstdint>
#include <vector>

#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace rt {

class Object;

class VirtualCamera : public Component {
public:
    int priority() const { return priority_; }
    void set_priority(int priority);

    Ref<Object> follow;
    Ref<Object> look_at;
    Vec3 follow_offset{0, 6, -8};
    float field_of_view = 60.0f;
    // Noise stage: an amplitude gain of 0 keeps the view still.
    float noise_amplitude_gain = 0.0f;
    float noise_frequency_gain = 1.0f;

    static void Reflect(Fields<VirtualCamera>& f);

    void on_enable() override;
    void on_disable() override;

private:
    friend class CameraSystem;
    int priority_ = 10;
    std::uint64_t activation_stamp_ = 0;
};

class CameraSystem {
public:
    void add(VirtualCamera* camera);
    void remove(VirtualCamera* camera);
    void touch(VirtualCamera* camera);
    // Picks the live camera and moves the main camera to it; called once per frame after
    // the late updates.
    void update();

    VirtualCamera* live() const { return live_.get(); }
    const std::vector<VirtualCamera*>& cameras() const { return cameras_; }

private:
    // Picks the live camera only: also run at once when the live camera goes away, which
    // can happen while scenes are being torn down.
    void pick();

    std::vector<VirtualCamera*> cameras_;
    Ref<VirtualCamera> live_;
    std::uint64_t stamp_ = 0;
};

}  // namespace rt
