/*
 * Defines plain value records with in-class defaults, where a static Reflect lists the fields
 * under their text names. RemoteVariables holds one each of the parameter, upgrade and level order
 * records, turns them into JSON and back, and keeps the text in RemoteOutPut entries. A new field
 * needs both a member and a line at the same place in Reflect.
 */
#pragma once
// Remote tuning records. Field order is the remote JSON's member order.

#include <cstdint>
#include <string>
#include <vector>

#include "data/Incremental/IncrementalProperty.h"
#include "platform/Runtime.h"

namespace Vantorel::Core::Data {

// Shared empty base with no virtual destructor, so a record must not be deleted through a pointer
// to it.
struct RemoteData {};

// Pairs a key with its JSON text. RemoteVariables searches by m_Key and stops at the first match,
// so a second entry with the same key is not reached.
struct RemoteOutPut {
    std::string m_Key;
    std::string m_OutPut;

    static void Reflect(rt::Fields<RemoteOutPut>& f) {
        f.field("m_Key", &RemoteOutPut::m_Key);
        f.field("m_OutPut", &RemoteOutPut::m_OutPut);
    }
};

}  // namespace Vantorel::Core::Data

namespace Vantorel::Data::Remote {

// A parsed remote record replaces this one whole, with no range check on its numbers after
// parsing.
struct Parameters : Core::Data::RemoteData {
    bool m_IsDebug = false;
    bool m_DebugConsole = false;
    std::int32_t m_TargetFrame = 60;
    float m_SavePeriod = 60.0f;
    float m_GateMultiplyValue = 1.0f;
    std::int32_t m_StartLoopLevel = 3;
    bool m_ShopActive = false;
    bool m_PrizesActive = false;
    float m_BtnCollectShowDelay = 3.0f;
    float m_ChanceMeterIndicatorSpeed = 3.0f;
    float m_InterstitialCooldown = 20.0f;
    std::int32_t m_InterstitialStartLevel = 2;
    bool m_InterAutoShow = false;
    bool m_IsRewardResetInter = false;
    float m_RateUsCooldown = 2.0f;
    float m_RunnerSpeed = 7.5f;
    float m_RunnerHorizontalMoveSpeed = 3.0f;
    float m_RunnerHorizontalSmoothing = 0.5f;
    rt::Vec2 m_RunnerHorizontalLimits{-4.0f, 4.0f};
    bool m_RunnerRotateActive = true;
    float m_RunnerRotateSpeed = 7.0f;
    float m_RunnerRotateAngle = 20.0f;

    static void Reflect(rt::Fields<Parameters>& f) {
        f.field("m_IsDebug", &Parameters::m_IsDebug);
        f.field("m_DebugConsole", &Parameters::m_DebugConsole);
        f.field("m_TargetFrame", &Parameters::m_TargetFrame);
        f.field("m_SavePeriod", &Parameters::m_SavePeriod);
        f.field("m_GateMultiplyValue", &Parameters::m_GateMultiplyValue);
        f.field("m_StartLoopLevel", &Parameters::m_StartLoopLevel);
        f.field("m_ShopActive", &Parameters::m_ShopActive);
        f.field("m_PrizesActive", &Parameters::m_PrizesActive);
        f.field("m_BtnCollectShowDelay", &Parameters::m_BtnCollectShowDelay);
        f.field("m_ChanceMeterIndicatorSpeed", &Parameters::m_ChanceMeterIndicatorSpeed);
        f.field("m_InterstitialCooldown", &Parameters::m_InterstitialCooldown);
        f.field("m_InterstitialStartLevel", &Parameters::m_InterstitialStartLevel);
        f.field("m_InterAutoShow", &Parameters::m_InterAutoShow);
        f.field("m_IsRewardResetInter", &Parameters::m_IsRewardResetInter);
        f.field("m_RateUsCooldown", &Parameters::m_RateUsCooldown);
        f.field("m_RunnerSpeed", &Parameters::m_RunnerSpeed);
        f.field("m_RunnerHorizontalMoveSpeed", &Parameters::m_RunnerHorizontalMoveSpeed);
        f.field("m_RunnerHorizontalSmoothing", &Parameters::m_RunnerHorizontalSmoothing);
        f.field("m_RunnerHorizontalLimits", &Parameters::m_RunnerHorizontalLimits);
        f.field("m_RunnerRotateActive", &Parameters::m_RunnerRotateActive);
        f.field("m_RunnerRotateSpeed", &Parameters::m_RunnerRotateSpeed);
        f.field("m_RunnerRotateAngle", &Parameters::m_RunnerRotateAngle);
    }
};

// Replaced whole once its text parses; the entries get no further check there.
struct IncrementalData : Core::Data::RemoteData {
    std::vector<IncrementalIdle::IncrementalProperty> m_List;

    static void Reflect(rt::Fields<IncrementalData>& f) {
        f.field("m_List", &IncrementalData::m_List);
    }
};

// Position in the list carries the level number, so a received list is taken or refused whole:
// 4096 names pass and 4097 do not, and one name above 255 characters refuses them all.
struct LevelOrderData : Core::Data::RemoteData {
    std::vector<std::string> m_LevelList;

    static void Reflect(rt::Fields<LevelOrderData>& f) {
        f.field("m_LevelList", &LevelOrderData::m_LevelList);
    }
};

}  // namespace Vantorel::Data::Remote
