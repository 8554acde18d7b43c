/*
 * Loads, saves and resets the player's record as JSON text and applies coin changes to it. Loading
 * moves a leftover temporary file aside, reads and decodes the save, puts out-of-range values back
 * to fresh ones, and ends in every branch with a record in m_Data. The coin operations change that
 * record in memory and report to analytics; the disk is touched again when SaveData or ResetData
 * runs. Saving also swaps in a copy, so a reference into the old record goes stale.
 */
#include "data/Local/PlayerData.h"

#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/Events.h"
#include "core/Logger.h"
#include "core/Utilities/Bounds.h"
#include "core/Utilities/Utilities.h"
#include "data/LocalVariables.h"

namespace Vantorel::Data::Local {

namespace {
constexpr const char* kTag = "PlayerData";
}

std::filesystem::path PlayerData::SavePath() {
    return rt::Engine::current().data_folder().string() + "/" + kFileName;
}

namespace {

// Values that decode but that no rule can use; each goes back to its fresh value.
void RejectOutOfRange(GameData& _record, std::vector<std::string>& _rejected) {
    const GameData fresh;
    // Both ends are valid: 0 and kLastLevelIndex stay, while -1 goes back to the fresh index. The
    // message is built before the value is replaced, so the log shows the rejected number.
    if (_record.m_CurrentLevelIndex < 0 ||
        _record.m_CurrentLevelIndex > GameData::kLastLevelIndex) {
        _rejected.push_back("m_CurrentLevelIndex: " + std::to_string(_record.m_CurrentLevelIndex) +
                            " is outside 0 to " + std::to_string(GameData::kLastLevelIndex));
        _record.m_CurrentLevelIndex = fresh.m_CurrentLevelIndex;
    }
    if (_record.m_LevelLoopCount < 0) {
        _rejected.push_back("m_LevelLoopCount: " + std::to_string(_record.m_LevelLoopCount) +
                            " is below 0");
        _record.m_LevelLoopCount = fresh.m_LevelLoopCount;
    }
}

std::string Joined(const std::vector<std::string>& _parts) {
    std::string out;
    // The separator goes in only once something has been written, so "a" and "b" give "a; b" and
    // an empty list gives empty text.
    for (const auto& part : _parts) out += (out.empty() ? "" : "; ") + part;
    return out;
}

}  // namespace

namespace {

// A save killed between writing its temporary file and renaming it leaves that file behind.
// The next save would truncate it unread, so it is moved aside for a person to look at.
void KeepLeftoverAside(const std::filesystem::path& _path) {
    std::filesystem::path temp = _path;
    // Appends to the file name itself, giving data.json.tmp beside the save.
    temp += ".tmp";
    std::error_code ec;
    // symlink_status does not follow links, so a link whose target is gone still counts as a
    // leftover.
    if (!std::filesystem::exists(std::filesystem::symlink_status(temp, ec))) return;
    const auto tempTime = std::filesystem::last_write_time(temp, ec);
    bool newer = !ec;
    if (newer) {
        const auto saveTime = std::filesystem::last_write_time(_path, ec);
        // A leftover whose own time cannot be read is not called newer; one whose save file's time
        // cannot be read is.
        newer = ec || tempTime > saveTime;
    }
    auto kept = rt::move_file_aside(temp);
    Core::Logger::LogWarning(
        kTag, " Found " + temp.string() + (newer ? ", newer than the save file," : "") +
                  " left by a save that did not finish; kept as " +
                  (kept ? kept->string() : std::string("(could not move it)")) +
                  ", the save file is used");
}

}  // namespace

void PlayerData::LoadData() {
    // Set before any early return, so a first run without a file also counts as loaded and may be
    // saved.
    m_IsLoaded = true;
    std::filesystem::path path = SavePath();
    KeepLeftoverAside(path);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        Core::Logger::Log(kTag, " Player Data Can't Load. New Data Created");
        m_Data = std::make_shared<GameData>();
        return;
    }
    // Stands as the reason if the reader gives none. Reading and decoding share this text, and
    // decoding is skipped when reading fails.
    std::string problem = "unreadable";
    auto text = rt::read_text_file(path, &problem);
    std::vector<std::string> rejected;
    std::optional<GameData> record =
        text ? FromJson<GameData>(*text, &problem, &rejected) : std::nullopt;
    if (!record) {
        // Kept aside, not overwritten: the player's progress may still be recovered by hand.
        auto kept = rt::move_file_aside(path);
        Core::Logger::LogError(kTag,
                               " Save file " + path.string() + " is " + problem + "; kept as " +
                                   (kept ? kept->string() : std::string("(could not move it)")) +
                                   ", a new record is used");
        m_Data = std::make_shared<GameData>();
    } else {
        // Adds to the list the decoder already filled, so both kinds of rejected value lead to one
        // kept copy and one log line. A loop count of -2 starts fresh while the usable fields
        // stay.
        RejectOutOfRange(*record, rejected);
        if (!rejected.empty()) {
            // The next save rewrites the file with what did decode, so the original is copied
            // first.
            auto kept = rt::keep_copy_aside(path, *text);
            Core::Logger::LogError(
                kTag, " Save file " + path.string() + " holds values that do not fit (" +
                          Joined(rejected) + "); those fields start fresh, the others are kept; " +
                          "the file is kept as " +
                          (kept ? kept->string() : std::string("(could not copy it)")));
        }
        m_Data = std::make_shared<GameData>(std::move(*record));
    }
    Core::Logger::Log(kTag, " Player Data Loaded " + path.string());
}

void PlayerData::SaveData() {
    // Whoever still holds the earlier pointer has the old object, and changes made to it no longer
    // reach the file.
    m_Data = std::make_shared<GameData>(m_Data->Clone());
    std::filesystem::path path = SavePath();
    // A failed write is only logged; m_Data keeps the progress, so a later save can try again.
    if (rt::write_text_file_atomic(path, ToJson(*m_Data)))
        Core::Logger::Log(kTag, " Player Data Saved " + path.string());
    else
        Core::Logger::LogError(kTag, " Player Data could not be saved to " + path.string());
}

void PlayerData::ResetData() {
    m_Data = std::make_shared<GameData>();
    SaveData();
}

void PlayerData::ReportTransaction(const char* _type, std::int64_t _amount,
                                   const std::string& _source) {
    // Runs after the balance has changed: 100 coins plus 25 reports an amount of 25 and a balance
    // of 125.
    rt::analytics().currency_transaction(_type, m_Data->LevelNumber(), _amount,
                                         m_Data->m_Currencies.m_Coin.m_Value, _source);
}

void PlayerData::IncreaseCoin(std::int64_t _amount, const std::string& _source) {
    // Held at the limit: a wrapped balance would turn a rich player poor.
    auto& coins = m_Data->m_Currencies.m_Coin.m_Value;
    coins = Core::Utilities::SaturatingAdd(coins, _amount);
    ReportTransaction("coin", _amount, _source);
}

// Whether the player can afford the amount is for the caller to check before this call.
void PlayerData::DecreaseCoin(std::int64_t _amount, const std::string& _source) {
    auto& coins = m_Data->m_Currencies.m_Coin.m_Value;
    coins = Core::Utilities::SaturatingSub(coins, _amount);
    // Spending is reported as a negative amount. Subtracting from 0 with saturation avoids the
    // overflow that plain negation of the lowest 64-bit value would cause.
    ReportTransaction("coin", Core::Utilities::SaturatingSub(0, _amount), _source);
}

void PlayerData::IncreaseInGameCoin(std::int32_t _amount, const std::string& _source,
                                    bool _isUIEffectActive,
                                    rt::Ref<rt::Object> _uiEffectStartTransform) {
    if (_isUIEffectActive) {
        // Lands when the coin effect reaches the counter, in whatever wallet exists then.
        Core::Utilities::Utilities::DelayedCall(1.0f, [_amount] {
            // Looked up when the call runs, not captured: a save in between replaces m_Data, and a
            // kept reference would credit the old record.
            if (PlayerData* data = Instance()) {
                auto& wallet = data->m_Data->m_InGameCurrencies.m_Coin.m_Value;
                wallet = Core::Utilities::SaturatingAdd(wallet, _amount);
            }
        });
    } else {
        auto& wallet = m_Data->m_InGameCurrencies.m_Coin.m_Value;
        wallet = Core::Utilities::SaturatingAdd(wallet, _amount);
    }
    // The run's total grows at once even when the wallet waits for the effect. With 50 in the
    // wallet and 20 earned, the total rises by 20 now and the wallet reaches 70 later.
    if (LocalVariables* locals = LocalVariables::Instance())
        locals->m_TotalEarnedMoney =
            Core::Utilities::SaturatingAdd(locals->m_TotalEarnedMoney, _amount);
    ReportTransaction("ingame_coin", _amount, _source);

    Managers::EventParams params;
    params.Set(Events::Keys::Amount, _amount);
    params.Set(Events::Keys::IsUIEffectActive, _isUIEffectActive);
    params.Set(Events::Keys::UIEffectStartTransform, _uiEffectStartTransform);
    // Listeners run before a delayed credit lands, so they should take the amount from the event
    // and not from the wallet.
    Managers::EventManager::TriggerEvent(Events::OnCollectMoney, params);
}

void PlayerData::DecreaseInGameCoin(std::int32_t _amount, const std::string& _source) {
    auto& wallet = m_Data->m_InGameCurrencies.m_Coin.m_Value;
    wallet = Core::Utilities::SaturatingSub(wallet, _amount);
    if (LocalVariables* locals = LocalVariables::Instance())
        locals->m_TotalSpentMoney =
            Core::Utilities::SaturatingAdd(locals->m_TotalSpentMoney, _amount);
    // Widened to 64 bits before negating, because the lowest 32-bit value has no positive
    // counterpart in 32 bits.
    ReportTransaction("ingame_coin", -static_cast<std::int64_t>(_amount), _source);
}

// Replaces the wallet object, dropping what it held, so coins that should count must go through
// SaveInGameCurrencies first.
void PlayerData::CreateInGameCurrencies() {
    m_Data->m_InGameCurrencies.m_Coin = Currency("Coin");
}

// Adds the wallet to the lasting balance in memory, without emptying the wallet or writing the
// file. A second call with 40 still in the wallet adds 40 again, so call it once per wallet.
void PlayerData::SaveInGameCurrencies() {
    IncreaseCoin(m_Data->m_InGameCurrencies.m_Coin.m_Value, "ingame_coin_save");
}

}  // namespace Vantorel::Data::Local
