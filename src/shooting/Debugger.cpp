/*
 * Passes value changes from a debug panel to the gun's shot data and keeps the panel's visibility
 * in step with a remote flag. Each handler asks Data() for the gun at the moment of the call, so
 * no pointer to the shot data is kept between calls, and without a gun the handlers do nothing.
 */
#include "shooting/Debugger.h"

#include "data/Remote/RemoteVariables.h"
#include "runner/Runner.h"
#include "shooting/RunnerShooterController.h"

namespace Vantorel::RunnerGenerator {

void Debugger::Reflect(rt::Fields<Debugger>& f) {
    f.field("m_Container", &Debugger::m_Container);
    f.method("IncreaseDamage", &Debugger::IncreaseDamage);
    f.method("DecreaseDamage", &Debugger::DecreaseDamage);
    f.method("IncreaseFireRate", &Debugger::IncreaseFireRate);
    f.method("DecreaseFireRate", &Debugger::DecreaseFireRate);
    f.method("IncreaseRange", &Debugger::IncreaseRange);
    f.method("DecreaseRange", &Debugger::DecreaseRange);
    f.method("IncreaseSpread", &Debugger::IncreaseSpread);
    f.method("DecreaseSpread", &Debugger::DecreaseSpread);
}

// The result points into the gun itself, so it is good only while that gun exists; callers use it
// at once.
ShootData* Debugger::Data() {
    RunnerShooterController* gun = Runner::FindShooter();
    return gun ? &gun->m_ShootData : nullptr;
}

void Debugger::on_frame() {
    rt::Object* container = m_Container.get();
    if (!container) return;
    Vantorel::Data::Remote::RemoteVariables* remote =
        Vantorel::Data::Remote::RemoteVariables::Instance();
    // Until the remote variables have an instance the panel counts as switched off.
    const bool show = remote && remote->m_Parameters.m_IsDebug;
    // Compares first, so set_active is called on a change and not on every frame.
    if (container->active_self() != show) container->set_active(show);
}

void Debugger::IncreaseDamage(float value) {
    if (ShootData* d = Data()) d->IncreaseDamage(value);
}
void Debugger::DecreaseDamage(float value) {
    if (ShootData* d = Data()) d->DecreaseDamage(value);
}
void Debugger::IncreaseFireRate(float value) {
    if (ShootData* d = Data()) d->IncreaseFireRate(value);
}
void Debugger::DecreaseFireRate(float value) {
    if (ShootData* d = Data()) d->DecreaseFireRate(value);
}
void Debugger::IncreaseRange(float value) {
    if (ShootData* d = Data()) d->IncreaseRange(value);
}
void Debugger::DecreaseRange(float value) {
    if (ShootData* d = Data()) d->DecreaseRange(value);
}
void Debugger::IncreaseSpread(int value) {
    if (ShootData* d = Data()) d->IncreaseSpread(value);
}
void Debugger::DecreaseSpread(int value) {
    if (ShootData* d = Data()) d->DecreaseSpread(value);
}

}  // namespace Vantorel::RunnerGenerator
