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
#include "flow/AdsManager.h"
#include "flow/GameManager.h"
#include "flow/LevelLoopActions.h"
#include "flow/LevelLoopStateDB.h"
#include "flow/LevelManager.h"
#include "flow/PerformanceManager.h"
#include "flow/TutorialManager.h"
#include "platform/Runtime.h"
#include "platform/feedback/BasicFeedbacks.h"
#include "platform/feedback/FeedbackPlayer.h"

namespace Vantorel {

void RegisterGameTypes() {
    rt::TypeRegistry& t = rt::types();
    // Runtime components that content places.
    t.add<rt::VirtualCamera>("VirtualCamera");
    t.add<rt::TextLabel>("TextLabel");
    t.add<rt::Camera>("Camera");
    t.add<rt::Renderer>("Renderer");
    t.add<rt::Material>("Material");
    t.add<rt::RectTransform>("RectTransform");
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
    t.add<rt::Rigidbody>("Rigidbody");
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
    t.add<Core::LevelLoop::State>("State");

    t.add<Managers::GameManager>("GameManager");
    t.add<Managers::LevelManager>("LevelManager");
    t.add<Managers::PerformanceManager>("PerformanceManager");
    t.add<Managers::TutorialManager>("TutorialManager");
    t.add<Managers::AdsManager>("AdsManager");
    t.add<LevelLoop::LevelLoopStateDB>("LevelLoopStateDB");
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

    t.add<Feedbacks::VantorelFeedbackPosition>("VantorelFeedbackPosition");
    t.add<Feedbacks::VantorelFeedbackScale>("VantorelFeedbackScale");
}

}  // namespace Vantorel
