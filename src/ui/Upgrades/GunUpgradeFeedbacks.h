#pragma once
// The upgrade buttons' lookup of the gun's feedback lists.

#include <string>

#include "core/GunUpgradeFeedbacks.h"

namespace Vantorel::UI {

// The list for an upgrade property id ("Damage", "FireRate", "Range", "Year") of the gun on
// the level manager's runner (its object or below); none for other ids, without a level or
// without a gun.
rt::FeedbackPlayer* FindGunUpgradeFeedbacks(const std::string& _propertyId);

}  // namespace Vantorel::UI
