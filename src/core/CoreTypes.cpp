/*
 * Ties the classes below to the string keys that content files give as a type.
 */
#include "core/CoreTypes.h"

#include "core/CollisionEmitter.h"
#include "core/EventManager.h"
#include "core/LevelLoop/State.h"
#include "core/Logger.h"
#include "core/ObjectPooler.h"
#include "core/Pooler.h"
#include "core/RoutineStarter.h"
#include "platform/reflect/TypeRegistry.h"

namespace Vantorel {

// The key leaves out the namespace, so Plugins::Pool::ObjectPooler is plain "ObjectPooler";
// changing a string breaks the content that uses it.
void RegisterCoreTypes() {
    rt::TypeRegistry& t = rt::types();
    t.add<Core::Logger>("Logger");
    t.add<Core::RoutineStarter>("RoutineStarter");
    t.add<Core::CollisionEmitter>("CollisionEmitter");
    t.add<Managers::EventManager>("EventManager");
    t.add<Managers::Pooler>("Pooler");
    t.add<Plugins::Pool::ObjectPooler>("ObjectPooler");
    t.add<Core::LevelLoop::State>("State");
}

}  // namespace Vantorel
