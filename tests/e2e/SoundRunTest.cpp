// The game's sound as the disk driver records it: a headless run of the first level, played
// by the bot, with the mixed samples written to a file this test reads.

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "CommandLine.h"
#include "GameApp.h"
#include "data/Local/PlayerData.h"
#include "feedbacks/GameMusic.h"
#include "flow/GameManager.h"
#include "interactables/Collectibles/CollectibleMoney.h"
#include "interactables/Gates/GateDefault.h"
#include "support/GameFixture.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

namespace {

using Vantorel::App::GameApp;
namespace Pieces = Vantorel::RunnerGenerator;

struct Recording {
    std::vector<std::int16_t> left;  // one channel: both carry the same mono mix
    std::uint64_t coin_at = 0;       // output frame where the frame of the pickup began
    std::uint64_t gate_at = 0;
    bool finished = false;
    std::string saved;  // the save file after the run
};

// Plays until the runner has picked up a coin and passed a gate (and a little after).
Recording Record(bool _soundOn) {
    Recording r;
    testing_support::TempFolder folder;
    const std::filesystem::path file = folder.path() / "mix.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    unsetenv("SDL_DISKAUDIODELAY");
    const std::filesystem::path data = testing_support::fresh_data_dir(_soundOn ? "on" : "off");
    // The switch as a player left it on the settings bar: in the saved record.
    if (!_soundOn)
        testing_support::write_file(data / "data.json",
                                    R"({"m_Settings":{"m_IsSoundOn":false,"m_IsHapticOn":true}})");
    {
        Vantorel::App::ParseResult parsed = Vantorel::App::ParseCommandLine(
            {"--headless", "--autoplay", "--levels", "1", "--seed", "3", "--build-kind",
             "launch", "--data-dir", data.string()});
        std::ostringstream out;
        GameApp app(parsed.options, out);
        if (!app.Boot()) {
            ADD_FAILURE() << "no boot";
            return r;
        }
        EXPECT_EQ(app.Engine().audio().driver(), "disk");
        // The music plays under everything; without it the effects stand alone.
        if (auto* music = app.Engine().find_first<Vantorel::Feedbacks::GameMusic>())
            music->m_Volume = 0.0f;
        const rt::AudioSystem& audio = app.Engine().audio();
        int after = -1;
        for (int frame = 0; frame < 4000 && after != 0; ++frame) {
            const std::uint64_t mixed = audio.frames_mixed();
            app.Frame();
            if (!r.coin_at)
                for (const auto* coin : app.Engine().find_all<Pieces::CollectibleMoney>(true))
                    if (coin->m_State != Pieces::Interactable::State::None) r.coin_at = mixed;
            if (!r.gate_at)
                for (const auto* gate : app.Engine().find_all<Pieces::GateDefault>(true))
                    if (gate->m_PassedByRunner) r.gate_at = mixed;
            if (after < 0 && r.coin_at && r.gate_at) after = 30;
            if (after > 0) --after;
        }
        r.finished = after == 0;
        EXPECT_EQ(Vantorel::Data::Local::PlayerData::Instance()->m_Data->m_Settings.m_IsSoundOn,
                  _soundOn);
        app.Finish();
    }
    r.saved = rt::read_text_file(data / "data.json").value_or("");
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    std::vector<std::int16_t> pcm(std::filesystem::file_size(file) / 2);
    std::ifstream in(file, std::ios::binary);
    in.read(reinterpret_cast<char*>(pcm.data()), static_cast<std::streamsize>(pcm.size() * 2));
    for (std::size_t i = 0; i + 1 < pcm.size(); i += 2) r.left.push_back(pcm[i]);
    return r;
}

int Peak(const Recording& _r, std::uint64_t _from, std::uint64_t _frames) {
    int peak = 0;
    for (std::uint64_t i = _from; i < _from + _frames && i < _r.left.size(); ++i)
        peak = std::max(peak, std::abs(static_cast<int>(_r.left[i])));
    return peak;
}

TEST(SoundRunTest, ACoinAndAGateSoundAndSoundOffRecordsSilence) {
    const Recording on = Record(true);
    ASSERT_TRUE(on.finished) << "the run met no coin or no gate";
    const std::uint64_t window = 44100 / 5;  // the frame of the touch and 0.2 s after
    ASSERT_GE(on.left.size(), on.gate_at + window);
    EXPECT_GT(Peak(on, on.coin_at, window), 3000) << "the coin's chime";
    EXPECT_GT(Peak(on, on.gate_at, window), 3000) << "the gate's whoosh";
    std::size_t silent = 0;
    for (std::int16_t s : on.left) silent += s == 0 ? 1 : 0;
    EXPECT_GT(silent, on.left.size() / 5) << "sound is not everywhere: it comes with the events";

    const Recording off = Record(false);
    ASSERT_TRUE(off.finished);
    ASSERT_GT(off.left.size(), off.gate_at);
    EXPECT_EQ(Peak(off, 0, off.left.size()), 0) << "sound off: every sample is zero";
    EXPECT_NE(off.saved.find(R"("m_IsSoundOn":false)"), std::string::npos) << off.saved;
}

}  // namespace
