#pragma once
// The player's sound and haptics switches, as the feedbacks obey them. Without a player
// record (tools, some tests) both count as on.

namespace Vantorel::Feedbacks {

bool IsSoundOn();
bool IsHapticOn();

}  // namespace Vantorel::Feedbacks
