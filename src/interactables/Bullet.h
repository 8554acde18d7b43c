#pragma once
// The gun's projectile as track pieces see it: the value it carries. A stand-in until the
// shooting code brings the full bullet (flight, look-ahead cast, colours); only m_Value is
// read here.

#include "platform/Runtime.h"

namespace Vantorel::RunnerGenerator {

class Bullet : public rt::Component {
public:
    float m_Value = 0.0f;

    static void Reflect(rt::Fields<Bullet>& f) { f.field("m_Value", &Bullet::m_Value); }
};

}  // namespace Vantorel::RunnerGenerator
