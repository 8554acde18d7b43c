#pragma once
// The runtime's own small feedback kinds: enough for screens to bring their content in
// and take it out (show: activate, then move in; hide: move out, wait, deactivate).

#include <cstdint>
#include <vector>

#include "platform/feedback/Feedback.h"

namespace rt {

enum class ActiveChange : std::int32_t { Unchanged = 0, Activate = 1, Deactivate = 2, Toggle = 3 };

// Activates or deactivates objects when played, and optionally when stopped or reset.
class SetActiveFeedback : public Feedback {
public:
    std::vector<Ref<Object>> targets;
    ActiveChange on_play_change = ActiveChange::Activate;
    ActiveChange on_stop_change = ActiveChange::Unchanged;
    ActiveChange on_reset_change = ActiveChange::Unchanged;

    std::string_view menu_path() const override { return "Object/Set Active"; }

    static void Reflect(Fields<SetActiveFeedback>& f);

protected:
    void on_play(Vec3, float) override { apply(on_play_change); }
    void on_stop(Vec3, float) override { apply(on_stop_change); }
    void on_reset() override { apply(on_reset_change); }

private:
    void apply(ActiveChange change);
};

// Plays another feedback player, and stops or resets it with this one.
class PlayPlayerFeedback : public Feedback {
public:
    Ref<FeedbackPlayer> target;

    float duration() const override;
    bool is_playing() const override;
    std::string_view menu_path() const override { return "Player/Play Player"; }

    static void Reflect(Fields<PlayPlayerFeedback>& f);

protected:
    void on_initialise(Object& owner) override;
    void on_play(Vec3 position, float intensity) override;
    void on_stop(Vec3 position, float intensity) override;
    void on_reset() override;
};

// Holds back the items after it in its list for its initial delay plus its duration.
class WaitFeedback : public Feedback {
public:
    float wait_duration = 0.5f;

    float duration() const override { return apply_duration_multiplier(wait_duration); }
    void set_duration(float seconds) override { wait_duration = seconds; }
    bool holds_back_following() const override { return true; }
    std::string_view menu_path() const override { return "Pause/Wait"; }

    static void Reflect(Fields<WaitFeedback>& f);
};

}  // namespace rt
