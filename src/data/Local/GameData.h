#pragma once
// The saved player record. Field order is the save file's member order.

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Data/PrettyValue.h"
#include "data/Shop/ShopRecords.h"
#include "platform/Runtime.h"

namespace Vantorel::Core::Data::Local {

// Plain records that copy deeply (they hold values only).
template <class T>
class LocalData {
public:
    T Clone() const { return static_cast<const T&>(*this); }
};

}  // namespace Vantorel::Core::Data::Local

namespace Vantorel::Data::Local {

using Core::Data::Local::LocalData;

enum class PlayerDataType : std::int32_t { PersistentData = 0, TempData = 1, Specific = 2 };

struct SettingsData : LocalData<SettingsData> {
    bool m_IsSoundOn = true;
    bool m_IsHapticOn = true;

    static void Reflect(rt::Fields<SettingsData>& f) {
        f.field("m_IsSoundOn", &SettingsData::m_IsSoundOn);
        f.field("m_IsHapticOn", &SettingsData::m_IsHapticOn);
    }
};

struct Currency : LocalData<Currency> {
    explicit Currency(std::string _title = "Coin") : GroupTitle(std::move(_title)) {}

    std::string GroupTitle;  // a label; not saved
    std::int64_t m_Value = 0;
    std::int64_t m_MaxValue = 0;

    Core::Data::PrettyValue m_PrettyValue() const { return Core::Data::PrettyValue(m_Value); }

    static void Reflect(rt::Fields<Currency>& f) {
        f.field("m_Value", &Currency::m_Value);
        f.field("m_MaxValue", &Currency::m_MaxValue);
    }
};

struct CurrencyData : LocalData<CurrencyData> {
    explicit CurrencyData(std::string _title = "Currency") : GroupTitle(std::move(_title)) {}

    std::string GroupTitle;
    Currency m_Coin{"Coin"};

    static void Reflect(rt::Fields<CurrencyData>& f) { f.field("m_Coin", &CurrencyData::m_Coin); }
};

// The saved half of an upgrade property: its id and reached level.
struct IncrementalProperty : LocalData<IncrementalProperty> {
    std::string m_Id;
    std::int32_t m_LevelIndex = 0;

    static void Reflect(rt::Fields<IncrementalProperty>& f) {
        f.field("m_Id", &IncrementalProperty::m_Id);
        f.field("m_LevelIndex", &IncrementalProperty::m_LevelIndex);
    }
};

struct IncrementalData : LocalData<IncrementalData> {
    std::vector<IncrementalProperty> m_Data;

    static void Reflect(rt::Fields<IncrementalData>& f) {
        f.field("m_Data", &IncrementalData::m_Data);
    }
};

struct InventoryData : LocalData<InventoryData> {};

struct GameData : LocalData<GameData> {
    // The highest level index: one below the 32-bit limit, so the level number (index + 1)
    // always fits.
    static constexpr std::int32_t kLastLevelIndex = std::numeric_limits<std::int32_t>::max() - 1;

    std::int32_t m_CurrentLevelIndex = 0;
    std::int32_t m_FinishHighScore = -1;
    std::int32_t m_LevelLoopCount = 0;
    SettingsData m_Settings;
    CurrencyData m_Currencies{"Currency"};
    CurrencyData m_InGameCurrencies{"In Game Currency"};
    IncrementalData m_IncrementalData;
    // What the player did in the shop, by item id. Added later than the rest: a save file
    // without it loads with nothing bought.
    std::vector<Data::DynamicData> m_ShopItems;

    static void Reflect(rt::Fields<GameData>& f) {
        f.field("m_CurrentLevelIndex", &GameData::m_CurrentLevelIndex);
        f.field("m_FinishHighScore", &GameData::m_FinishHighScore);
        f.field("m_LevelLoopCount", &GameData::m_LevelLoopCount);
        f.field("m_Settings", &GameData::m_Settings);
        f.field("m_Currencies", &GameData::m_Currencies);
        f.field("m_InGameCurrencies", &GameData::m_InGameCurrencies);
        f.field("m_IncrementalData", &GameData::m_IncrementalData);
        f.field("m_ShopItems", &GameData::m_ShopItems);
    }

    // The level number shown and reported (index + 1); an index at or past the last one
    // reads as the last level.
    std::int32_t LevelNumber() const {
        return m_CurrentLevelIndex >= kLastLevelIndex ? kLastLevelIndex + 1
                                                      : m_CurrentLevelIndex + 1;
    }
};

// JSON text of a record in the save-file encoding, and back (nullopt when the text holds no
// record).
std::string RecordToJson(const rt::FieldList& _fields, const void* _record);
// False when the text holds no JSON object (`problem` says why).
bool RecordFromJson(const rt::FieldList& _fields, void* _record, const std::string& _text,
                    std::string* _problem, std::vector<std::string>* _rejected);

template <class T>
std::string ToJson(const T& record) {
    return RecordToJson(rt::fields_of<T>(), &record);
}

// The save file leaves out an empty shop list, so a record with nothing bought keeps the
// file's older form.
std::string ToJson(const GameData& record);

// Notes values that do not fit their fields instead of logging each one, for a caller that
// reports them together.
class CollectingReadContext : public rt::ReadContext {
public:
    explicit CollectingReadContext(std::vector<std::string>& _rejected) : m_Rejected(_rejected) {}
    void warn(std::string_view _field, std::string_view _problem) override {
        m_Rejected.push_back(std::string(_field) + ": " + std::string(_problem));
    }

private:
    std::vector<std::string>& m_Rejected;
};

// Members that do not fit keep the record's default. They are logged, or, when `rejected`
// is given, listed there ("m_Field: expected an integer") for the caller to report.
template <class T>
std::optional<T> FromJson(const std::string& text, std::string* problem = nullptr,
                          std::vector<std::string>* rejected = nullptr) {
    T record{};
    if (!RecordFromJson(rt::fields_of<T>(), &record, text, problem, rejected))
        return std::nullopt;
    return record;
}

}  // namespace Vantorel::Data::Local
