#pragma once
// A probe that casts a line, a box or a sphere from its object along the object's forward
// direction on a schedule, and keeps what the last cast hit for other components to read.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Runtime.h"

namespace Vantorel::Plugins::Raycaster {

struct SphereCastSettings {
    float m_Radius = 0.5f;

    static void Reflect(rt::Fields<SphereCastSettings>& f);
};

struct BoxCastSettings {
    rt::Vec3 m_Extens = rt::Vec3::one();  // the box's full size
    // Authored but not applied: the box is always swept unturned, in world axes.
    rt::Quat m_Orientation = rt::Quat::identity();

    static void Reflect(rt::Fields<BoxCastSettings>& f);
};

class Raycaster : public rt::Component {
public:
    enum class Type : std::int32_t { Line = 0, Box = 1, Sphere = 2 };
    enum class UpdateMethod : std::int32_t {
        EveryFrame = 0,
        EveryPhysicsStep = 1,
        EveryFrameLate = 2,
        Manual = 3
    };

    struct HitObject {
        rt::Ref<rt::Object> m_Transform;  // the object whose transform was hit
        rt::Vec3 m_Point;
        float m_Distance = 0.0f;
    };

    // Colours and size for drawing the probe while authoring; nothing reads them at run time.
    rt::Color m_RayColor = rt::Color{1, 0, 0, 1};
    rt::Color m_RayHitColor = rt::Color{0, 1, 0, 1};
    rt::Color m_OriginColor = rt::Color::white();
    rt::Color m_DirectionColor = rt::Color::white();
    UpdateMethod m_UpdateMethod = UpdateMethod::EveryFrame;
    float m_UpdateTimeStep = 0.0f;
    std::uint32_t m_HitLayers = rt::kAllLayers;
    std::vector<std::string> m_HitTags;
    float m_MaxDistance = 10.0f;
    rt::Vec3 m_OriginDirectionGizmoSize = rt::Vec3::one();
    Type m_Type = Type::Line;
    bool m_CastMultiple = true;
    SphereCastSettings m_SphereCastSettings;
    BoxCastSettings m_BoxCastSettings;

    // Results of the last cast.
    std::vector<HitObject> m_HitObjects;
    std::optional<HitObject> m_HitObject;
    std::vector<rt::CastHit> HitObjects;
    std::optional<rt::CastHit> HitObj;
    float ManualUpdateTime = 0.0f;

    void on_frame() override;
    void on_after_frame() override;
    void on_physics_step() override;

    void Cast();
    void CastRay();
    void CastBox();
    void CastSphere();
    void UpdateHitObjects();

    static void Reflect(rt::Fields<Raycaster>& f);

private:
    static HitObject MakeHitObject(const rt::CastHit& _hit);
    // Keeps one cast's result: the nearest hit in single mode, every hit in multiple mode.
    template <class Nearest, class All>
    void Store(Nearest&& _nearest, All&& _all);
};

}  // namespace Vantorel::Plugins::Raycaster
