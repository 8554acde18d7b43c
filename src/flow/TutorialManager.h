#pragma once
// Shows and hides tutorial hints by id through the event bus.

#include <string>

#include "core/Utilities/SingletonComponent.h"

namespace Vantorel::Managers {

class TutorialManager : public Core::Utilities::SingletonComponent<TutorialManager> {
public:
    void ShowTutorial(const std::string& _id);
    void HideTutorial(const std::string& _id);
};

}  // namespace Vantorel::Managers
