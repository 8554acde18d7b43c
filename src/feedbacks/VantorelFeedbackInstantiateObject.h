#pragma once
// Spawns a copy of a template, or takes a free object from a small pool made at
// initialisation, and places it: at the feedback, at a transform, at a world position, at
// its parent, or where the play says, plus an offset; then turns it about its own axes.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Runtime.h"
#include "platform/feedback/Feedback.h"
#include "platform/feedback/SimpleObjectPool.h"

namespace Vantorel::Feedbacks {

class VantorelFeedbackInstantiateObject : public rt::Feedback {
public:
    enum class PositionModes : std::int32_t {
        FeedbackPosition = 0,
        Transform = 1,
        WorldPosition = 2,
        LocalPosition = 3,
        Script = 4
    };
    using RotationModes = PositionModes;

    rt::Ref<rt::Object> ObjectToSpawn;
    rt::Ref<rt::Object> m_Parent;
    PositionModes PositionMode = PositionModes::FeedbackPosition;
    // Authored, but the rotation follows PositionMode.
    RotationModes m_RotationMode = RotationModes::FeedbackPosition;
    rt::Ref<rt::Object> TargetTransform;
    rt::Vec3 TargetPosition;
    rt::Vec3 m_TargetRotation;
    rt::Vec3 VfxPositionOffset;
    bool VfxCreateObjectPool = false;
    std::int32_t VfxObjectPoolSize = 5;
    bool m_MutualizeWaitingPools = false;
    std::string m_PoolName;
    bool m_NestWaitingPool = true;
    // Raised after each spawn; the spawned object (none when the pool had none free) is
    // `_newObject`.
    rt::Event<> OnSpawn;

    // Working state.
    rt::Ref<rt::SimpleObjectPool> _objectPool;
    rt::Ref<rt::Object> _newObject;

    virtual rt::Vec3 GetPosition(rt::Vec3 _position) const;
    // Euler degrees, each in [0, 360) where read from a transform.
    virtual rt::Vec3 GetRotation(rt::Vec3 _rotation) const;

    static void Reflect(rt::Fields<VantorelFeedbackInstantiateObject>& f);

protected:
    void on_initialise(rt::Object& _owner) override;
    void on_play(rt::Vec3 _position, float _intensity) override;

private:
    void Place(rt::Object& _spawned, rt::Vec3 _position) const;
};

}  // namespace Vantorel::Feedbacks
