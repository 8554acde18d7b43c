#pragma once
// A connection chooser that always takes the same authored branch.

#include "platform/Runtime.h"

namespace Vantorel::RunnerGenerator {

class ConnectionSelectSystem : public rt::ConnectionChooser {
public:
    int m_ConnectionIndex = 0;

    // The connected point at m_ConnectionIndex, whoever asks and from wherever; none when the
    // connection has no such point.
    const rt::ConnectedPoint* SelectConnectedControlPoint(const rt::PathFollower& _caller,
                                                          const rt::PathConnection& _connection,
                                                          const rt::ConnectedPoint& _current) const;

    int choose(const rt::PathFollower& follower, const rt::PathConnection& connection,
               const rt::ConnectedPoint& current) override;

    static void Reflect(rt::Fields<ConnectionSelectSystem>& f) {
        f.field("m_ConnectionIndex", &ConnectionSelectSystem::m_ConnectionIndex);
    }
};

}  // namespace Vantorel::RunnerGenerator
