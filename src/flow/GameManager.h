#pragma once
// Boots the game, owns the game state, walks the level-loop ring and saves the player.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/LevelLoop/State.h"
#include "core/Utilities/SingletonComponent.h"
#include "data/Local/PlayerData.h"
#include "data/LocalVariables.h"
#include "data/Remote/RemoteVariables.h"
#include "flow/LevelList.h"
#include "flow/LevelLoopStateDB.h"

namespace Vantorel::Managers {

class GameManager : public Core::Utilities::SingletonComponent<GameManager> {
public:
    enum class State : std::int32_t {
        Initializing = 0,
        Awaiting = 1,
        ClearingLevel = 2,
        LevelSetingUp = 3,
        WaitingTapToPlay = 4,
        WaitingPlayerAct = 5,
        Playing = 6,
        Finishing = 7,
        Completed = 8,
        Failed = 9,
        NextLevel = 10,
        RestartLevel = 11,
    };

    // Authored links to the shared assets; users reach them through their accessors.
    rt::Ref<LevelLoop::LevelLoopStateDB> m_LevelLoopStates;
    rt::Ref<Data::LocalVariables> LocalVariables;
    rt::Ref<Data::Remote::RemoteVariables> m_RemoteVariables;
    rt::Ref<Data::Local::PlayerData> m_PlayerData;
    rt::Ref<rt::Object> m_MainCam;
    rt::Ref<rt::Object> m_UICamera;

    State m_State = State::Initializing;
    // A game manager is found and the game is in Playing, the one state gameplay acts in.
    static bool IsPlaying() {
        const GameManager* game = Instance();
        return game && game->m_State == State::Playing;
    }
    bool m_IsPlayerAct = false;
    float m_SaveTime = 0.0f;
    float m_CurrentTime = 0.0f;
    float m_EconomyChartUpdateTime = 0.0f;
    rt::Ref<Core::LevelLoop::State> m_CurrentLevelState;
    float m_LevelLoadProgression = 0.0f;
    std::string m_DebugSceneName = "TestLevelScene";
    LevelList m_Levels;
    bool m_IsGameReady = true;

    bool m_IsDebug() const;
    bool m_IsRemoteReady() const;
    std::vector<std::string>& m_OriginLevels();
    static std::int32_t m_CurrentLevelIndex();
    static void Set_m_CurrentLevelIndex(std::int32_t _index);
    float m_SavePeriod() const;
    void Set_m_SavePeriod(float _seconds);

    void FinishLevel() { m_State = State::Finishing; }
    void CompleteLevel() { m_State = State::Completed; }
    void FailLevel() { m_State = State::Failed; }
    void NextLevel() { m_State = State::NextLevel; }
    void RestartLevel() { m_State = State::RestartLevel; }

    std::string GetLevel(int _index) const;
    std::string GetCurrentLevel() const { return GetLevel(m_CurrentLevelIndex()); }
    // The restart level of the repetition as the level list and the loop count use it: below 1
    // there is no valid restart point, so 1 (the whole list repeats).
    static std::int32_t EffectiveStartLoopLevel(std::int32_t _startLoopLevel) {
        return _startLoopLevel < 1 ? 1 : _startLoopLevel;
    }
    // Whether a name may be played as a level: a shipped scene that holds a LevelManager.
    // The boot and UI scenes hold none, so a level order naming them cannot reload them.
    bool IsLevelScene(const std::string& _sceneName);

    void Initialization();
    rt::Routine DoInitialize();
    rt::Routine DoLoadRemote();
    void RegisterLevels();
    rt::Routine DoLoadUI();
    void Setup();
    rt::Routine DoLevelLoop();

    // Its creation step records nothing: the instance is found on first access.
    void on_created() override {}
    void on_started() override { Initialization(); }
    void on_frame() override;
    void on_quit() override;

    static void Reflect(rt::Fields<GameManager>& f);

private:
    void Announce(const std::string& _eventName);

    // Scene files do not change while the game runs, so each name is looked at once.
    std::map<std::string, bool, std::less<>> m_IsLevelScene;
};

}  // namespace Vantorel::Managers
