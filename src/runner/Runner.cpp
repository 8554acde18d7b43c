/*
 * Turns game events and direct calls into changes of the runner's movement, animation, camera and
 * gun. Motion is handed to the linked systems, and each link is checked before use, so a runner
 * lacking one still does the rest. Handlers and stop methods only store the wanted animation
 * state; on_frame then pushes it to the animator, so the last state set before a push is the one
 * shown. Events are listened to only while the component is enabled.
 */
#include "runner/Runner.h"

#include "core/EventManager.h"
#include "core/Events.h"
#include "core/Utilities/Utilities.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "runner/Systems/BaseMovementSystem.h"
#include "runner/Systems/FlySystem.h"
#include "runner/Systems/HorizontalMovementSystem.h"
#include "runner/Systems/JumpSystem.h"
#include "runner/Systems/SpeedSystem.h"
#include "shooting/RunnerShooterController.h"

namespace Vantorel::RunnerGenerator {

using Managers::EventManager;
using Managers::EventParams;
using Managers::GameManager;
using Managers::LevelManager;
using Managers::Listener;

namespace {

using Handler = void (Runner::*)(const EventParams*);

struct Subscription {
    const char* event;
    Handler handler;
};

// Both on_enabled and on_disabled walk this table, so a row added here is subscribed and
// unsubscribed without further changes.
constexpr Subscription kSubscriptions[] = {
    {Events::PlayStart, &Runner::OnPlayStart},
    {Events::PlayEnd, &Runner::OnPlayEnd},
    {Events::SimulationEnter, &Runner::OnSimulationEnter},
    {Events::SimulationExit, &Runner::OnSimulationExit},
    {Events::OnFinish, &Runner::OnFinish},
};

// A camera the level did not give the runner is skipped: selecting none would leave every
// camera at priority 0.
void Select(const rt::Ref<rt::VirtualCamera>& _camera) {
    if (!_camera) return;
    if (LevelManager* level = LevelManager::Instance()) level->SelectCamera(_camera.get(), 0.0f);
}

}  // namespace

void Runner::Reflect(rt::Fields<Runner>& f) {
    f.field("m_State", &Runner::m_State);
    f.field("m_AnimState", &Runner::m_AnimState);
    f.field("m_OffsetY", &Runner::m_OffsetY);
    f.field("m_OffsetZ", &Runner::m_OffsetZ);
    f.field("m_PathFollower", &Runner::m_PathFollower);
    f.field("m_MovementContainer", &Runner::m_MovementContainer);
    f.field("m_RotationContainer", &Runner::m_RotationContainer);
    f.field("m_VCamStart", &Runner::m_VCamStart);
    f.field("m_VCamShooter", &Runner::m_VCamShooter);
    f.field("m_VCamFinish", &Runner::m_VCamFinish);
    f.field("m_VCamGrinder", &Runner::m_VCamGrinder);
    f.field("m_RunnerShooterController", &Runner::m_RunnerShooterController);
    f.field("m_Renderers", &Runner::m_Renderers);
    f.field("m_MovementSystem", &Runner::m_MovementSystem);
    f.field("m_HorizontalMovementSystem", &Runner::m_HorizontalMovementSystem);
    f.field("m_SpeedSystem", &Runner::m_SpeedSystem);
    f.field("m_JumpSystem", &Runner::m_JumpSystem);
    f.field("m_FlySystem", &Runner::m_FlySystem);
    f.field("m_Animator", &Runner::m_Animator);
    f.method("StartMove", &Runner::StartMove);
    f.method("StopIdle", &Runner::StopIdle);
    f.method("Die", &Runner::Die);
    f.method("Win", &Runner::Win);
    f.method("JumpBack", &Runner::JumpBack);
    f.method("UpdateSplineSettings", &Runner::UpdateSplineSettings);
}

void Runner::on_enabled() {
    if (EventManager::Instance()) {
        for (const Subscription& s : kSubscriptions)
            EventManager::StartListening(s.event, Listener(this, s.handler));
    }
    // Each enabling starts in the shooter state with the gun shown, whatever state the runner was
    // in when it was disabled.
    m_State = State::Shooter;
    if (RunnerShooterController* gun = GetShooter()) gun->Show();
}

void Runner::on_disabled() {
    if (!EventManager::Exists()) return;
    // The listener is built anew from the same object and handler; that pair has to match the one
    // given to StartListening.
    for (const Subscription& s : kSubscriptions)
        EventManager::StopListening(s.event, Listener(this, s.handler));
}

void Runner::on_started() {
    // An animator set in the data wins; the search only fills an empty link. It comes before
    // PushAnimState, which does nothing without an animator.
    if (!m_Animator) m_Animator.reset(object().get_component_in_children<rt::Animator>());
    Select(m_VCamStart);
    PushAnimState();
}

void Runner::on_frame() {
    rt::Engine& engine = rt::Engine::current();
    // A development aid: S freezes the run and resumes it.
    if (engine.input().key_down(rt::Key::S)) {
        // Only the follower is toggled. The animation state is untouched, so the model keeps its
        // current animation while it stands still on the path.
        if (rt::PathFollower* follower = m_PathFollower.get())
            follower->set_enabled(!follower->enabled());
    }
    PushAnimState();
}

void Runner::PushAnimState() {
    rt::Animator* animator = m_Animator.get();
    if (!animator) return;
    const int value = static_cast<int>(m_AnimState);
    // Skips the write only if both the remembered value and the animator's own parameter match.
    // Reading the parameter back also catches an animator that was reset or swapped. For example,
    // after Die the value is 3 while 2 was shown, so 3 is written once and later frames return
    // here. The initial -1 matches no state, so the first push is written.
    if (value == m_ShownAnimState && animator->get_int(kAnimStateParameter) == value) return;
    animator->set_int(kAnimStateParameter, value);
    m_ShownAnimState = value;
}

void Runner::OnPlayStart(const EventParams*) {
    if (BaseMovementSystem* movement = m_MovementSystem.get()) movement->StartMove();
    m_AnimState = AnimationState::Running;
    Select(m_VCamShooter);
}

void Runner::OnPlayEnd(const EventParams*) {
    if (BaseMovementSystem* movement = m_MovementSystem.get()) movement->StopMove();
    m_AnimState = AnimationState::Idle;
}

void Runner::OnSimulationEnter(const EventParams*) {
    if (BaseMovementSystem* movement = m_MovementSystem.get()) movement->m_Active = false;
    // Local X is the side offset and local Y the height, so zeroing the position puts the runner
    // back on the path's centre line. Steering is switched off just before.
    if (rt::Object* container = m_MovementContainer.get())
        container->transform().set_local_position(rt::Vec3{});
    // Asks for a quarter of the move speed: 8 would become 2. OnSimulationExit asks for the full
    // value again.
    if (SpeedSystem* speed = m_SpeedSystem.get())
        speed->ChangeSpeed(BaseMovementSystem::m_MoveSpeed() * 0.25f, 0.9f, false);
    Select(m_VCamGrinder);
}

// Gives back steering, speed and the shooter camera, but not the earlier side offset: steering
// goes on from the centre where OnSimulationEnter put the container.
void Runner::OnSimulationExit(const EventParams*) {
    if (BaseMovementSystem* movement = m_MovementSystem.get()) movement->m_Active = true;
    if (SpeedSystem* speed = m_SpeedSystem.get())
        speed->ChangeSpeed(BaseMovementSystem::m_MoveSpeed(), 0.9f, true);
    Select(m_VCamShooter);
}

// Changes only the state and the camera. Movement and animation carry on until something else
// stops them, such as OnPlayEnd or Win.
void Runner::OnFinish(const EventParams*) {
    m_State = State::Finish;
    Select(m_VCamFinish);
}

void Runner::StartMove() {
    if (BaseMovementSystem* movement = m_MovementSystem.get()) movement->StartMove();
    m_AnimState = AnimationState::Running;
}

// The shared stop behind StopIdle, Die and Win, which differ only in the animation state they
// leave the runner in.
void Runner::StopMove(AnimationState _animationState) {
    if (BaseMovementSystem* movement = m_MovementSystem.get()) movement->StopMove();
    m_AnimState = _animationState;
}

void Runner::StopIdle() {
    StopMove(AnimationState::Idle);
}

void Runner::Die() {
    StopMove(AnimationState::Death);
}

void Runner::Win() {
    StopMove(AnimationState::Dance);
}

void Runner::ChangeAnimation(AnimationState _state) {
    m_AnimState = _state;
}

void Runner::SetState(State _state) {
    // Stored before the gun check, so a runner without a gun still changes state. Finish leaves
    // the gun shown or hidden as it was.
    m_State = _state;
    RunnerShooterController* gun = GetShooter();
    if (!gun) return;
    if (_state == State::Simulation) gun->Hide();
    if (_state == State::Shooter) gun->Show();
}

Runner* Runner::Find() {
    LevelManager* level = LevelManager::Instance();
    rt::Object* root = level ? level->m_Runner.get() : nullptr;
    if (!root) return nullptr;
    Runner* runner = root->get_component<Runner>();
    // The runner on the root object itself comes first; a search below it covers levels whose root
    // only wraps the runner.
    return runner ? runner : root->get_component_in_children<Runner>(true);
}

RunnerShooterController* Runner::FindShooter() {
    Runner* runner = Find();
    return runner ? runner->GetShooter() : nullptr;
}

void Runner::UpdateSplineSettings() {
    rt::PathFollower* follower = m_PathFollower.get();
    if (!follower) return;
    follower->offset_radius = m_OffsetY;
    follower->set_fraction(m_OffsetZ);
}

void Runner::JumpBack() {
    GameManager* game = GameManager::Instance();
    // Outside play a hit changes nothing: neither direction, gun nor count.
    if (!game || game->m_State != GameManager::State::Playing) return;
    if (rt::PathFollower* follower = m_PathFollower.get())
        follower->direction = rt::PathDirection::Backward;
    if (JumpSystem* jump = m_JumpSystem.get()) jump->Jump();
    // Counts the knock-back even when the follower or the jump system is absent.
    ++m_JumpBackCount;
    if (RunnerShooterController* gun = GetShooter()) gun->m_AllowShoot = false;
    // The delayed call captures these two references instead of this, so it never touches the
    // runner itself. Both are resolved again when it fires, and one that is gone by then is
    // skipped.
    rt::Ref<rt::PathFollower> follower = m_PathFollower;
    rt::Ref<RunnerShooterController> shooter = m_RunnerShooterController;
    // Direction and shooting are restored in the same callback, so the gun stays locked for as
    // long as the runner was sent backwards.
    Core::Utilities::Utilities::DelayedCall(kJumpBackSeconds, [follower, shooter] {
        if (RunnerShooterController* gun = shooter.get()) gun->m_AllowShoot = true;
        if (rt::PathFollower* f = follower.get()) f->direction = rt::PathDirection::Forward;
    });
}

}  // namespace Vantorel::RunnerGenerator
