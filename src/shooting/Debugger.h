#pragma once
// Debug buttons that change the runner's gun's shot data; shown while the remote debug switch
// is on.

#include "platform/Runtime.h"

namespace Vantorel::RunnerGenerator {

class ShootData;

class Debugger : public rt::Component {
public:
    rt::Ref<rt::Object> m_Container;

    void on_frame() override;

    void IncreaseDamage(float value);
    void DecreaseDamage(float value);
    void IncreaseFireRate(float value);
    void DecreaseFireRate(float value);
    void IncreaseRange(float value);
    void DecreaseRange(float value);
    void IncreaseSpread(int value);
    void DecreaseSpread(int value);

    static void Reflect(rt::Fields<Debugger>& f);

private:
    static ShootData* Data();
};

}  // namespace Vantorel::RunnerGenerator
