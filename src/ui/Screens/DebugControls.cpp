/*
 * Switches each listed control on or off by the remote debug flag; without remote variables all go
 * off.
 */
#include "ui/Screens/DebugControls.h"

#include "data/Remote/RemoteVariables.h"

namespace Vantorel::UI {

void DebugControls::on_enabled() {
    auto* remote = Data::Remote::RemoteVariables::Instance();
    const bool debug = remote && remote->m_Parameters.m_IsDebug;
    for (const auto& control : m_Controls)
        if (control) control->set_active(debug);
}

}  // namespace Vantorel::UI
