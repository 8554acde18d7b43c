/*
 * Fills the runtime's shared type registry with the classes that content files refer to by name,
 * the engine's own as well as the game's. One function does it: it fetches the registry once, then
 * makes one call per class, pairing the C++ type with a text name. The name is the class name
 * without its namespace, so classes from many namespaces share one flat set of names. The includes
 * above the function bring in those classes, since a type must be declared before it can be a
 * template argument here.
 */
#include "GameTypes.h"

#include "core/CollisionEmitter.h"
#include "core/EventManager.h"
#include "core/Logger.h"
#include "core/ObjectPooler.h"
#include "core/Pooler.h"
#include "core/RoutineStarter.h"
#include "data/Incremental/IncrementalManager.h"
#include "data/Local/PlayerData.h"
#include "data/LocalVariables.h"
#include "data/Remote/RemoteVariables.h"
#include "feedbacks/VantorelFeedbackPosition.h"
#include "feedbacks/VantorelFeedbackScale.h"
#include "feedbacks/VantorelFeedbackSound.h"
#include "feedbacks/VantorelFeedbackHaptics.h"
#include "feedbacks/VantorelFeedbackInstantiateObject.h"
#include "feedbacks/VantorelFeedbackUIParticles.h"
#include "feedbacks/VantorelFeedbackVCameraShaker.h"
#include "feedbacks/GameMusic.h"
#include "flow/AdsManager.h"
#include "flow/GameManager.h"
#include "flow/LevelEndWatcher.h"
#include "flow/LevelLoopActions.h"
#include "flow/LevelLoopStateDB.h"
#include "flow/LevelManager.h"
#include "flow/PerformanceManager.h"
#include "flow/TutorialManager.h"
#include "interactables/BreakablePiece.h"
#include "interactables/Collectibles/CollectibleMoney.h"
#include "interactables/Collectibles/CollectibleSoldierCard.h"
#include "interactables/Effectors/FlyEffector.h"
#include "interactables/Effectors/JumpEffector.h"
#include "interactables/Effectors/SpeedEffector.h"
#include "interactables/Gates/DefaultGatePreset.h"
#include "interactables/Gates/GateDefault.h"
#include "interactables/Interactable.h"
#include "interactables/InteractableHealthIndicator.h"
#include "interactables/ModuleDamageable.h"
#include "interactables/ModuleDropHat.h"
#include "interactables/ModuleMovement.h"
#include "interactables/Obstacles/ObstacleEnemy.h"
#include "interactables/Obstacles/ObstacleGateLock.h"
#include "interactables/Obstacles/ObstacleHexagon.h"
#include "interactables/Obstacles/ObstacleSpeeder.h"
#include "interactables/WorldFillBar.h"
#include "platform/Runtime.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/feedback/BasicFeedbacks.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "platform/feedback/SimpleObjectPool.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneLook.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextLabel.h"
#include "runner/ConnectionSelectSystem.h"
#include "runner/Modifiers/FlyModifier.h"
#include "runner/Modifiers/JumpModifier.h"
#include "runner/Modifiers/SpeedModifier.h"
#include "runner/NearestPointDetector.h"
#include "runner/Runner.h"
#include "runner/Systems/FlySystem.h"
#include "runner/Systems/HorizontalMovementSystem.h"
#include "runner/Systems/JumpSystem.h"
#include "runner/Systems/SpeedSystem.h"
#include "screws/ScrewColorPreset.h"
#include "shooting/AnimTrigger.h"
#include "shooting/BaseShooter.h"
#include "shooting/BounceBullet.h"
#include "shooting/Bullet.h"
#include "shooting/CameraShake.h"
#include "shooting/CustomShooter.h"
#include "shooting/Debugger.h"
#include "shooting/ForwardLooker.h"
#include "shooting/Magazine.h"
#include "shooting/RangeWall.h"
#include "shooting/RunnerShooterController.h"
#include "shooting/ShootInfo.h"
#include "shooting/StoneShooter.h"
#include "ui/Bars/CurrencyBar.h"
#include "ui/Bars/LevelBar.h"
#include "ui/Bars/SettingsBar.h"
#include "ui/Completed/ChanceMeter.h"
#include "ui/Completed/CompletedScreen.h"
#include "ui/Completed/RewardAnimator.h"
#include "ui/Core/CoreButton.h"
#include "ui/Core/Tutorial.h"
#include "ui/Screens/AdsScreen.h"
#include "ui/Screens/DebugControls.h"
#include "ui/Screens/GameScreen.h"
#include "ui/Screens/LevelLoopScreens.h"
#include "ui/Screens/SplashScreen.h"
#include "ui/Settings/HapticSettings.h"
#include "ui/Settings/UISettings.h"
#include "ui/Upgrades/PropertyBtn.h"

namespace Vantorel {

// Runs straight through with no branches and no result, so a caller learns nothing about success
// from it. The names are plain literals that the compiler cannot compare with the class beside
// them: a misspelt one still builds. Renaming a C++ class therefore leaves content files valid as
// long as its text stays, while changing the text cuts off content that uses the old name.
void RegisterGameTypes() {
    // Bound as a reference, so the entries go into the registry that rt::types() hands out and not
    // into a local copy that would vanish on return.
    rt::TypeRegistry& t = rt::types();
    // Runtime components that content places.
    t.add<rt::VirtualCamera>("VirtualCamera");
    t.add<rt::TextLabel>("TextLabel");
    t.add<rt::Camera>("Camera");
    t.add<rt::Renderer>("Renderer");
    t.add<rt::MeshRenderer>("MeshRenderer");
    t.add<rt::TrailRenderer>("TrailRenderer");
    t.add<rt::Light>("Light");
    t.add<rt::SceneLook>("SceneLook");
    // Components and data assets go through the same call, and nothing in the list marks which of
    // the two a class is.
    t.add<rt::Material>("Material");
    t.add<rt::UiRect>("UiRect");
    t.add<rt::Canvas>("Canvas");
    t.add<rt::CanvasScaler>("CanvasScaler");
    t.add<rt::Image>("Image");
    t.add<rt::Shadow>("Shadow");
    t.add<rt::FadeGroup>("FadeGroup");
    t.add<rt::ClipRect>("ClipRect");
    t.add<rt::Selectable>("Selectable");
    t.add<rt::Button>("Button");
    t.add<rt::Slider>("Slider");
    t.add<rt::HorizontalLayout>("HorizontalLayout");
    t.add<rt::VerticalLayout>("VerticalLayout");
    t.add<rt::LayoutSize>("LayoutSize");
    t.add<rt::UiParticleEmitter>("UiParticleEmitter");
    t.add<rt::RectCollider2D>("RectCollider2D");
    t.add<rt::VirtualJoystick>("VirtualJoystick");
    t.add<rt::FeedbackPlayer>("FeedbackPlayer");
    t.add<rt::SetActiveFeedback>("SetActiveFeedback");
    t.add<rt::PlayPlayerFeedback>("PlayPlayerFeedback");
    t.add<rt::WaitFeedback>("WaitFeedback");
    t.add<rt::Animator>("Animator");
    t.add<rt::AnimatorController>("AnimatorController");
    t.add<rt::AnimationClip>("AnimationClip");
    // LinePlanner reaches the track through these two: the runner's PathFollower supplies the
    // SplinePath on which each piece's distance and side are measured. Without either, its scan
    // ends with no pieces.
    t.add<rt::SplinePath>("SplinePath");
    t.add<rt::PathFollower>("PathFollower");
    t.add<rt::Road>("Road");
    t.add<rt::Rigidbody>("Rigidbody");
    // LinePlanner's HalfWidth measures the box, sphere and capsule shapes. A box 2 wide under a
    // scale of 1.5 gives 0.5 * 2 * 1.5 = 1.5 to each side. Another kind of rt::Collider registered
    // here would be passed over there until HalfWidth learns it, and a piece with no other
    // collider would count as 0.5.
    t.add<rt::BoxCollider>("BoxCollider");
    t.add<rt::SphereCollider>("SphereCollider");
    t.add<rt::CapsuleCollider>("CapsuleCollider");
    t.add<rt::ConstantForce>("ConstantForce");
    t.add<rt::HingeJoint>("HingeJoint");

    t.add<Core::Logger>("Logger");
    t.add<Core::RoutineStarter>("RoutineStarter");
    t.add<Core::CollisionEmitter>("CollisionEmitter");
    t.add<Managers::EventManager>("EventManager");
    t.add<Managers::Pooler>("Pooler");
    t.add<Plugins::Pool::ObjectPooler>("ObjectPooler");
    // The namespaces are dropped from the text, so this class takes the very general name "State"
    // for the whole game. A class called State in another namespace would need a different text to
    // stay distinct.
    t.add<Core::LevelLoop::State>("State");

    t.add<Managers::GameManager>("GameManager");
    t.add<Managers::LevelManager>("LevelManager");
    t.add<Managers::LevelEndWatcher>("LevelEndWatcher");
    t.add<Managers::PerformanceManager>("PerformanceManager");
    t.add<Managers::TutorialManager>("TutorialManager");
    t.add<Managers::AdsManager>("AdsManager");
    t.add<LevelLoop::LevelLoopStateDB>("LevelLoopStateDB");
    // The level loop's actions are listed roughly as a level unfolds, but each line stands alone:
    // none refers to another, so the listing itself links no action to the next.
    t.add<LevelLoop::ActionLevelClear>("ActionLevelClear");
    t.add<LevelLoop::ActionLevelSetup>("ActionLevelSetup");
    t.add<LevelLoop::ActionWaitTapToPlay>("ActionWaitTapToPlay");
    t.add<LevelLoop::ActionWaitPlayerAct>("ActionWaitPlayerAct");
    t.add<LevelLoop::ActionPlay>("ActionPlay");
    t.add<LevelLoop::ActionLevelFinish>("ActionLevelFinish");
    t.add<LevelLoop::ActionLevelComplete>("ActionLevelComplete");
    t.add<LevelLoop::ActionLevelFail>("ActionLevelFail");
    t.add<LevelLoop::ActionNextLevel>("ActionNextLevel");

    t.add<Data::Local::PlayerData>("PlayerData");
    t.add<Data::Remote::RemoteVariables>("RemoteVariables");
    t.add<Data::LocalVariables>("LocalVariables");
    t.add<IncrementalIdle::IncrementalManager>("IncrementalManager");

    t.add<RunnerGenerator::Runner>("Runner");
    t.add<RunnerGenerator::HorizontalMovementSystem>("HorizontalMovementSystem");
    t.add<RunnerGenerator::SpeedSystem>("SpeedSystem");
    t.add<RunnerGenerator::JumpSystem>("JumpSystem");
    t.add<RunnerGenerator::FlySystem>("FlySystem");
    t.add<RunnerGenerator::ConnectionSelectSystem>("ConnectionSelectSystem");
    t.add<RunnerGenerator::NearestPointDetector>("NearestPointDetector");
    t.add<RunnerGenerator::SpeedModifier>("SpeedModifier");
    t.add<RunnerGenerator::JumpModifier>("JumpModifier");
    t.add<RunnerGenerator::FlyModifier>("FlyModifier");

    // The VantorelFeedback prefix belongs to the class names and so stays in the text, unlike the
    // namespace.
    t.add<Feedbacks::VantorelFeedbackPosition>("VantorelFeedbackPosition");
    t.add<Feedbacks::VantorelFeedbackScale>("VantorelFeedbackScale");
    // Runtime classes also appear here among the game's feedbacks, so look through the whole
    // function before adding an rt:: class that seems to be absent from the first block.
    t.add<rt::AudioClip>("AudioClip");
    t.add<rt::AudioGroup>("AudioGroup");
    t.add<rt::AudioSource>("AudioSource");
    t.add<rt::NoiseProfile>("NoiseProfile");
    t.add<rt::SimpleObjectPool>("SimpleObjectPool");
    t.add<Feedbacks::VantorelFeedbackSound>("VantorelFeedbackSound");
    t.add<Feedbacks::VantorelFeedbackHaptics>("VantorelFeedbackHaptics");
    t.add<Feedbacks::VantorelFeedbackInstantiateObject>("VantorelFeedbackInstantiateObject");
    t.add<Feedbacks::VantorelFeedbackUIParticles>("VantorelFeedbackUIParticles");
    t.add<Feedbacks::VantorelFeedbackVCameraShaker>("VantorelFeedbackVCameraShaker");
    t.add<Feedbacks::GameMusic>("GameMusic");

    // LinePlanner finds track pieces by asking the engine for this type and then sorts them by
    // dynamic_cast. It goes by the C++ class and not by the text registered here.
    t.add<RunnerGenerator::Interactable>("Interactable");
    t.add<Game::ModuleDamageable>("ModuleDamageable");
    t.add<Game::ModuleDropHat>("ModuleDropHat");
    // LinePlanner uses this module's SwingTarget and kFollow to foresee where a swinging piece
    // will be when the runner arrives, so a change to the swing affects the lines it picks too.
    t.add<Game::ModuleMovement>("ModuleMovement");
    t.add<UI::InteractableHealthIndicator>("InteractableHealthIndicator");
    t.add<RunnerGenerator::SpeedEffector>("SpeedEffector");
    t.add<RunnerGenerator::JumpEffector>("JumpEffector");
    t.add<RunnerGenerator::FlyEffector>("FlyEffector");

    // Gates, collectibles and obstacles.
    t.add<Data::DefaultGatePreset>("DefaultGatePreset");
    // Gate, Collectible and Obstacle have no include under their own names above; they arrive
    // through other headers, so trimming an include can break a line that seems unrelated to it.
    // LinePlanner tests for GateDefault, so deriving a new gate from Gate alone does not make it
    // count as a gate there.
    t.add<RunnerGenerator::Gate>("Gate");
    t.add<RunnerGenerator::GateDefault>("GateDefault");
    t.add<RunnerGenerator::BreakablePiece>("BreakablePiece");
    t.add<RunnerGenerator::Collectible>("Collectible");
    t.add<RunnerGenerator::CollectibleMoney>("CollectibleMoney");
    t.add<RunnerGenerator::CollectibleSoldierCard>("CollectibleSoldierCard");
    // A new obstacle needs Obstacle as a base as well as an entry here: LinePlanner's cast to that
    // class is what makes it steer clear of a piece the bullets cannot break in time.
    t.add<RunnerGenerator::Obstacle>("Obstacle");
    t.add<RunnerGenerator::ObstacleEnemy>("ObstacleEnemy");
    t.add<RunnerGenerator::ObstacleGateLock>("ObstacleGateLock");
    t.add<RunnerGenerator::ObstacleHexagon>("ObstacleHexagon");
    t.add<RunnerGenerator::ObstacleSpeeder>("ObstacleSpeeder");
    t.add<UI::WorldFillBar>("WorldFillBar");

    t.add<Data::ScrewColorPreset>("ScrewColorPreset");
    t.add<RunnerGenerator::RunnerShooterController>("RunnerShooterController");
    // No build switch surrounds this entry or DebugControls further down, so both names are
    // registered in each build that calls the function.
    t.add<RunnerGenerator::Debugger>("Debugger");
    t.add<RunnerGenerator::BaseShooter>("BaseShooter");
    t.add<RunnerGenerator::CustomShooter>("CustomShooter");
    t.add<RunnerGenerator::StoneShooter>("StoneShooter");
    t.add<RunnerGenerator::AnimTrigger>("AnimTrigger");
    t.add<RunnerGenerator::RangeWall>("RangeWall");
    t.add<RunnerGenerator::ShootInfo>("ShootInfo");
    t.add<RunnerGenerator::CameraShake>("CameraShake");
    t.add<RunnerGenerator::ForwardLooker>("ForwardLooker");
    t.add<RunnerGenerator::WeaponSpreadPositioner>("WeaponSpreadPositioner");
    t.add<RunnerGenerator::Magazine>("Magazine");
    t.add<RunnerGenerator::Projectile>("Projectile");
    t.add<RunnerGenerator::Bullet>("Bullet");
    t.add<RunnerGenerator::BounceBullet>("BounceBullet");

    // Core::UI and UI are separate qualifiers but feed the same flat names, so Core::UI::Tutorial
    // and UI::TutorialObject are told apart by their class names alone.
    t.add<Core::UI::CoreButton>("CoreButton");
    t.add<Core::UI::Tutorial>("Tutorial");
    t.add<UI::TutorialObject>("TutorialObject");
    t.add<Core::Settings::HapticSettings>("HapticSettings");
    t.add<Core::Settings::UISettings>("UISettings");
    t.add<UI::SplashScreen>("SplashScreen");
    t.add<UI::TapToPlayScreen>("TapToPlayScreen");
    t.add<UI::WaitPlayerActScreen>("WaitPlayerActScreen");
    t.add<UI::GameScreen>("GameScreen");
    t.add<UI::DebugControls>("DebugControls");
    t.add<UI::JoystickScreen>("JoystickScreen");
    t.add<UI::FailedScreen>("FailedScreen");
    t.add<UI::AdsScreen>("AdsScreen");
    t.add<UI::RewardedStatePopUp>("RewardedStatePopUp");
    t.add<UI::CompletedScreen>("CompletedScreen");
    t.add<UI::ChanceMeter>("ChanceMeter");
    // The namespace and the class share a name, so both parts are needed: Plugins::RewardAnimator
    // by itself would name the namespace, which cannot be a type argument.
    t.add<Plugins::RewardAnimator::RewardAnimator>("RewardAnimator");
    t.add<UI::CurrencyBar>("CurrencyBar");
    t.add<UI::LevelBar>("LevelBar");
    t.add<UI::SettingsBar>("SettingsBar");
    t.add<UI::PropertyBtn>("PropertyBtn");
    // Registered apart from PropertyBtn, with its own name. It carries no qualifier because it is
    // found from inside Vantorel, whereas IncrementalManager has to be reached through
    // IncrementalIdle.
    t.add<IncrementalPropertyButton>("IncrementalPropertyButton");
}

}  // namespace Vantorel
