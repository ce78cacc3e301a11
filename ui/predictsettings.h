/*
 * Describes the prediction window's settings as data. The field table ties each stored key to a
 * struct member and its default, and the rows below it pick the members that the settings page
 * shows. A new setting therefore needs a member and a table line, plus a row if the page is to
 * offer it.
 */
#pragma once
// The prediction window's settings: the values of the "PredictForm" section. Colours are 0x00BBGGRR
// values.

#include "storage/settings_table.h"
#include "ui/settingsrows.h"

#include <array>

// The members have no initial values of their own; an object gets them from the table, as
// TPredictForm does with DefaultSettings.
struct TPredictSettings {
    bool DefPos;
    int Left;
    int Top;
    int NumChoice;
    int PredictNum;
    int PredictType;
    int RangeKind;
    int StartOrder;
    int EndOrder;
    int RecentOrder;
    int ColPredict;
    int ColPredictText;
    bool DispExpectVal;
};

// The -1 defaults of StartOrder and EndOrder stand for no choice yet: TRangeGroup::Clamp turns
// them into the lower and the upper limit. With blue in the high byte, 0x808000 is teal and
// 0x00FFFF is yellow.
inline constexpr TSettingField<TPredictSettings> PredictSettingsFields[] = {
    {"DefPos", &TPredictSettings::DefPos, 1},
    {"Left", &TPredictSettings::Left, 0},
    {"Top", &TPredictSettings::Top, 0},
    {"NumChoice", &TPredictSettings::NumChoice, 0},
    {"PredictNum", &TPredictSettings::PredictNum, -1},
    {"PredictType", &TPredictSettings::PredictType, 0},
    {"RangeKind", &TPredictSettings::RangeKind, 0},
    {"StartOrder", &TPredictSettings::StartOrder, -1},
    {"EndOrder", &TPredictSettings::EndOrder, -1},
    {"RecentOrder", &TPredictSettings::RecentOrder, 30},
    {"ColPredict", &TPredictSettings::ColPredict, 0x808000},
    {"ColPredictText", &TPredictSettings::ColPredictText, 0x00FFFF},
    {"DispExpectVal", &TPredictSettings::DispExpectVal, 0, true},
};
inline constexpr TSettingTable<TPredictSettings> PredictSettingsTable{PredictSettingsFields};
inline constexpr const char* PredictSettingsSection = "PredictForm";

// The colour list and the check boxes (none yet) of the page "結果予想".
inline constexpr std::array<TCheckRow<TPredictSettings>, 0> PredictChecks{};
// Both rows end with the same text and panel colours; they differ in the caption and in the first
// member, the colour the row stands for.
inline constexpr TColorRow<TPredictSettings> PredictColors[] = {
    {"予想結果ﾊﾟﾈﾙ", &TPredictSettings::ColPredict, &TPredictSettings::ColPredictText,
     &TPredictSettings::ColPredict},
    {"予想結果ﾊﾟﾈﾙのﾃｷｽﾄ", &TPredictSettings::ColPredictText, &TPredictSettings::ColPredictText,
     &TPredictSettings::ColPredict},
};
