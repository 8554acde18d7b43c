/*
 * Fills the type registry with the runtime's own classes, pairing each C++ type with the string
 * that content uses to ask for it. Components and data assets go through the same add call, so one
 * table serves both scene objects and asset files. The work is a single flat function with no
 * branches and no state of its own; everything it does lands in the registry that types() returns.
 * It has to run before content naming these classes is read.
 */
#include "platform/RuntimeTypes.h"

#include "platform/Runtime.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/feedback/BasicFeedbacks.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "platform/path/PathFollower.h"
#include "platform/path/Road.h"
#include "platform/path/SplinePath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneLook.h"
#include "platform/render/TrailRenderer.h"
#include "platform/feedback/SimpleObjectPool.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Collider2D.h"
#include "platform/ui/Effects.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiParticleEmitter.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/VirtualJoystick.h"

namespace rt {

void register_runtime_types() {
    // Held by reference so the entries go into the registry itself and not into a local copy.
    TypeRegistry& t = types();
    // The compiler checks the class but not the string, so a typo here shows up only when content
    // is read. Renaming a C++ class should leave its string alone, or existing content stops
    // matching.
    t.add<VirtualCamera>("VirtualCamera");
    t.add<TextLabel>("TextLabel");
    t.add<Camera>("Camera");
    t.add<Renderer>("Renderer");
    t.add<MeshRenderer>("MeshRenderer");
    t.add<TrailRenderer>("TrailRenderer");
    t.add<Light>("Light");
    t.add<SceneLook>("SceneLook");
    t.add<Material>("Material");
    t.add<UiRect>("UiRect");
    t.add<Canvas>("Canvas");
    t.add<CanvasScaler>("CanvasScaler");
    t.add<Image>("Image");
    t.add<Shadow>("Shadow");
    t.add<FadeGroup>("FadeGroup");
    t.add<ClipRect>("ClipRect");
    t.add<Selectable>("Selectable");
    t.add<Button>("Button");
    t.add<Slider>("Slider");
    t.add<HorizontalLayout>("HorizontalLayout");
    t.add<AutoRotation>("AutoRotation");
    t.add<AudioClip>("AudioClip");
    t.add<AudioGroup>("AudioGroup");
    t.add<AudioSource>("AudioSource");
    t.add<NoiseProfile>("NoiseProfile");
    t.add<SimpleObjectPool>("SimpleObjectPool");
    t.add<GridLayout>("GridLayout");
    t.add<VerticalLayout>("VerticalLayout");
    t.add<LayoutSize>("LayoutSize");
    t.add<UiParticleEmitter>("UiParticleEmitter");
    t.add<RectCollider2D>("RectCollider2D");
    t.add<VirtualJoystick>("VirtualJoystick");
    t.add<FeedbackPlayer>("FeedbackPlayer");
    t.add<SetActiveFeedback>("SetActiveFeedback");
    t.add<PlayPlayerFeedback>("PlayPlayerFeedback");
    t.add<WaitFeedback>("WaitFeedback");
    t.add<Animator>("Animator");
    t.add<AnimatorController>("AnimatorController");
    // Only the clip needs a name. Its curves and events are plain structs read as nested fields
    // through AnimationClip::Reflect, so they have no entry here.
    t.add<AnimationClip>("AnimationClip");
    t.add<SplinePath>("SplinePath");
    t.add<PathFollower>("PathFollower");
    t.add<Road>("Road");
    t.add<Rigidbody>("Rigidbody");
    t.add<BoxCollider>("BoxCollider");
    t.add<SphereCollider>("SphereCollider");
    t.add<CapsuleCollider>("CapsuleCollider");
    t.add<ConstantForce>("ConstantForce");
    t.add<HingeJoint>("HingeJoint");
}

}  // namespace rt
