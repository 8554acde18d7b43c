#include "runner/ConnectionSelectSystem.h"

namespace Vantorel::RunnerGenerator {

const rt::ConnectedPoint* ConnectionSelectSystem::SelectConnectedControlPoint(
    const rt::PathFollower&, const rt::PathConnection& _connection,
    const rt::ConnectedPoint&) const {
    if (m_ConnectionIndex < 0 || m_ConnectionIndex >= static_cast<int>(_connection.points.size()))
        return nullptr;
    return &_connection.points[static_cast<size_t>(m_ConnectionIndex)];
}

int ConnectionSelectSystem::choose(const rt::PathFollower&, const rt::PathConnection&,
                                   const rt::ConnectedPoint&) {
    // An index past the list is the follower's to report; it then stays on its path.
    return m_ConnectionIndex;
}

}  // namespace Vantorel::RunnerGenerator
