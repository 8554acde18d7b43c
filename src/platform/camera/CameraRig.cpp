#include "platform/camera/CameraRig.h"

#include <cmath>

#include "platform/camera/VirtualCamera.h"
#include "platform/render/Camera.h"
#include "platform/scene/Object.h"

namespace rt {

namespace {

Quat heading_of(const Transform& t) {
    Vec3 f = t.forward();
    f.y = 0.0f;
    if (f.length() < 1e-5f) return Quat::identity();
    return Quat::axis_angle(Vec3::up(), std::atan2(f.x, f.z) * kRadToDeg);
}

}  // namespace

CameraPose pose_of(const VirtualCamera& camera) {
    const Transform& own = camera.transform();
    CameraPose pose{own.position(), own.rotation(), camera.field_of_view};
    if (const Object* follow = camera.follow.get()) {
        Quat heading = heading_of(follow->transform());
        pose.position = follow->transform().position() + heading * camera.follow_offset;
        pose.rotation = (heading * own.rotation()).normalized();
    }
    if (const Object* target = camera.look_at.get()) {
        Vec3 to = target->transform().position() - pose.position;
        if (to.length() > 1e-5f) pose.rotation = Quat::look_rotation(to);
    }
    return pose;
}

void drive_camera(Camera* main, const VirtualCamera* live) {
    if (!main || !live) return;
    CameraPose pose = pose_of(*live);
    Transform& t = main->transform();
    t.set_position(pose.position);
    t.set_rotation(pose.rotation);
    main->field_of_view = pose.field_of_view;
}

}  // namespace rt
