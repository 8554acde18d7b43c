#pragma once
// The marker of the farthest ending platform ever reached, with its distance in metres. Hidden
// while there is no record; placed at play start; after the finish line it glides to each new
// record.

#include <string>

#include "core/EventParams.h"
#include "platform/Runtime.h"
#include "platform/ui/TextLabel.h"

namespace Vantorel::RunnerGenerator::Ending {
class RunnerEndingGenerator;
}

namespace Vantorel::Game {

class HighScoreController : public rt::Component {
public:
    rt::Ref<rt::Object> m_Container;
    rt::Ref<rt::TextLabel> HighScoreText;
    rt::Ref<RunnerGenerator::Ending::RunnerEndingGenerator> m_RunnerEndingGenerator;
    bool touchFinish = false;
    bool runnerStarted = false;

    void on_enabled() override;
    void on_disabled() override;
    void on_started() override;
    void on_frame() override;

    void OnFinish(const Managers::EventParams* _params);
    void CheckHighScore();
    void Active();
    void Deactive();
    // Metres shown for a platform index: ten per platform, one decimal.
    static std::string GetPrettyHighScoreValue(float _highScoreLength);

    static void Reflect(rt::Fields<HighScoreController>& f) {
        f.field("m_Container", &HighScoreController::m_Container);
        f.field("HighScoreText", &HighScoreController::HighScoreText);
        f.field("m_RunnerEndingGenerator", &HighScoreController::m_RunnerEndingGenerator);
    }

private:
    int HighScore() const;
    void ShowByRecord();
    // The world z of the record's platform; false without platforms.
    bool TargetZ(float& _z) const;
    void SetText();
};

}  // namespace Vantorel::Game
