#pragma once
// The player's saved record ("data.json" in the persistent data folder) and the coin operations.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "core/Utilities/SingletonDataAsset.h"
#include "data/Local/GameData.h"

namespace Vantorel::Data::Local {

class PlayerData : public Core::Utilities::SingletonDataAsset<PlayerData> {
public:
    static constexpr const char* kFileName = "data.json";

    // The live record. Saving replaces it with a copy, so nobody keeps it across frames.
    std::shared_ptr<GameData> m_Data = std::make_shared<GameData>();

    void LoadData();
    void SaveData();
    void ResetData();

    void IncreaseCoin(std::int64_t _amount, const std::string& _source);
    void DecreaseCoin(std::int64_t _amount, const std::string& _source);
    void IncreaseInGameCoin(std::int32_t _amount, const std::string& _source,
                            bool _isUIEffectActive, rt::Ref<rt::Object> _uiEffectStartTransform);
    void DecreaseInGameCoin(std::int32_t _amount, const std::string& _source);
    void CreateInGameCurrencies();
    void SaveInGameCurrencies();

    static std::filesystem::path SavePath();
    // True once LoadData has run in this process; saving before that would overwrite the
    // player's file with a blank record.
    bool IsLoaded() const { return m_IsLoaded; }

private:
    bool m_IsLoaded = false;
    void ReportTransaction(const char* _type, std::int64_t _amount, const std::string& _source);
};

}  // namespace Vantorel::Data::Local
