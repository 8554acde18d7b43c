/*
 * Turns a property id into an upgrade kind and asks the gun under the level's runner for the
 * matching feedback.
 */
#include "ui/Upgrades/GunUpgradeFeedbacks.h"

#include <optional>

#include "flow/LevelManager.h"

namespace Vantorel::UI {

namespace {

// Matching is exact and case-sensitive, and "Year" stands for the Evolve upgrade.
std::optional<IGunUpgradeFeedbacks::Upgrade> UpgradeOf(const std::string& _propertyId) {
    using Upgrade = IGunUpgradeFeedbacks::Upgrade;
    if (_propertyId == "Damage") return Upgrade::Damage;
    if (_propertyId == "Range") return Upgrade::Range;
    if (_propertyId == "Year") return Upgrade::Evolve;
    if (_propertyId == "FireRate") return Upgrade::FireRate;
    return std::nullopt;
}

}  // namespace

rt::FeedbackPlayer* FindGunUpgradeFeedbacks(const std::string& _propertyId) {
    std::optional<IGunUpgradeFeedbacks::Upgrade> upgrade = UpgradeOf(_propertyId);
    if (!upgrade) return nullptr;
    Managers::LevelManager* level = Managers::LevelManager::Instance();
    rt::Object* runner = level ? level->m_Runner.get() : nullptr;
    if (!runner) return nullptr;
    // The gun interface is not itself a component type, so each component is tested by cast. The
    // first match decides: if it returns null, no further gun is asked.
    for (rt::Component* c : runner->get_components_in_children<rt::Component>(true))
        if (auto* gun = dynamic_cast<IGunUpgradeFeedbacks*>(c))
            return gun->GetUpgradeFeedbacks(*upgrade);
    return nullptr;
}

}  // namespace Vantorel::UI
