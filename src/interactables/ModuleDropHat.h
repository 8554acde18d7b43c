#pragma once
// Plays a drop feedback (a hat falling off, a cap flying away) after the piece's interaction,
// its damage or its breaking. The hat itself is a clone of a template, put on before the
// first frame.

#include <cstdint>

#include "interactables/BaseInteractableModule.h"
#include "platform/feedback/FeedbackPlayer.h"

namespace Vantorel::Game {

class ModuleDropHat : public BaseInteractableModule {
public:
    enum class DropType : std::int32_t { AfterInteraction = 0, AfterDamage = 1, AfterBroke = 2 };
    friend constexpr rt::EnumBounds enum_bounds(DropType) { return {0, 2}; }

    DropType m_DropType = DropType::AfterInteraction;
    rt::Ref<rt::Object> m_RefHatObject;
    rt::Ref<rt::Object> m_HatObjectContainer;
    rt::Ref<rt::FeedbackPlayer> m_DropHatFeedbacks;

    void on_started() override { CustomizeHatObject(); }
    void OnInteractionAction() override {
        if (m_DropType == DropType::AfterInteraction) DropHat();
    }
    void OnDamageAction(float /*_damage*/) override {
        if (m_DropType == DropType::AfterDamage) DropHat();
    }
    void OnBreakAction() override {
        if (m_DropType == DropType::AfterBroke) DropHat();
    }

    void CustomizeHatObject();
    void DropHat();

    static void Reflect(rt::Fields<ModuleDropHat>& f) {
        f.include<BaseInteractableModule>();
        f.field("m_DropType", &ModuleDropHat::m_DropType);
        f.field("m_RefHatObject", &ModuleDropHat::m_RefHatObject);
        f.field("m_HatObjectContainer", &ModuleDropHat::m_HatObjectContainer);
        f.field("m_DropHatFeedbacks", &ModuleDropHat::m_DropHatFeedbacks);
    }
};

}  // namespace Vantorel::Game
