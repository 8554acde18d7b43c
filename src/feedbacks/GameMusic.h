#pragma once
// The soft loop under play: it starts with "PlayStart" and stops with "PlayEnd". It also
// keeps the whole game's sound in step with the player's sound switch, so a sound already
// playing goes quiet the moment sound is turned off.

#include "core/EventManager.h"
#include "platform/Runtime.h"

namespace Vantorel::Feedbacks {

class GameMusic : public rt::Component {
public:
    rt::Ref<rt::AudioClip> m_Music;
    float m_Volume = 0.5f;
    rt::Ref<rt::AudioGroup> m_Group;

    void on_enabled() override;
    void on_disabled() override;
    void on_frame() override;

    void OnPlayStart(const Managers::EventParams* _params);
    void OnPlayEnd(const Managers::EventParams* _params);
    bool IsPlaying() const;

    static void Reflect(rt::Fields<GameMusic>& f) {
        f.field("m_Music", &GameMusic::m_Music);
        f.field("m_Volume", &GameMusic::m_Volume);
        f.field("m_Group", &GameMusic::m_Group);
    }

private:
    rt::Ref<rt::AudioSource> m_Source;
};

}  // namespace Vantorel::Feedbacks
