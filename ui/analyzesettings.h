#pragma once
// The analysis window's settings: the values of the "AnalyzeForm" section. Colours are 0x00BBGGRR
// values. Rank1 and Rank2 are stored as indexes of the full position lists (with "千の位").

#include "storage/settings_table.h"

struct TAnalyzeSettings {
    bool DefPos;
    int Left;
    int Top;
    int NumChoice;
    int AnalyzeChoice;
    int Rank1;
    int Rank2;
    int Interval;
    int RangeKind;
    int StartOrder;
    int EndOrder;
    int RecentOrder;
    int ColTitle;
    int ColTitleText;
    int ColWallBack;
    int ColWallLeft;
    int ColWallBottom;
    int ColChartBack;
    bool DispMarker;
    bool MarkerPercent;
    bool PanelGradation;
    int GradDirection;
    int GradStartColor;
    int GradEndColor;
    int ColChanceBar; // the bars of the kinds read against chance that are not digits
};

inline constexpr TSettingField<TAnalyzeSettings> AnalyzeSettingsFields[] = {
    {"DefPos", &TAnalyzeSettings::DefPos, 1},
    {"Left", &TAnalyzeSettings::Left, 140},
    {"Top", &TAnalyzeSettings::Top, 110},
    {"NumChoice", &TAnalyzeSettings::NumChoice, 0},
    {"AnalyzeChoice", &TAnalyzeSettings::AnalyzeChoice, 0},
    {"AnalyzeRank1", &TAnalyzeSettings::Rank1, 0},
    {"AnalyzeRank2", &TAnalyzeSettings::Rank2, 0},
    {"AnalyzeInterval", &TAnalyzeSettings::Interval, 0},
    {"RangeKind", &TAnalyzeSettings::RangeKind, 0},
    {"StartOrder", &TAnalyzeSettings::StartOrder, -1},
    {"EndOrder", &TAnalyzeSettings::EndOrder, -1},
    {"RecentOrder", &TAnalyzeSettings::RecentOrder, 30},
    {"ColTitle", &TAnalyzeSettings::ColTitle, 16776960},
    {"ColTitleText", &TAnalyzeSettings::ColTitleText, 0},
    {"ColWallBack", &TAnalyzeSettings::ColWallBack, 8421376},
    {"ColWallLeft", &TAnalyzeSettings::ColWallLeft, 32896},
    {"ColWallBottom", &TAnalyzeSettings::ColWallBottom, 12632256},
    {"ColChartBack", &TAnalyzeSettings::ColChartBack, 12632256},
    {"DispMarker", &TAnalyzeSettings::DispMarker, 1},
    {"MarkerPercent", &TAnalyzeSettings::MarkerPercent, 1},
    {"PanelGradation", &TAnalyzeSettings::PanelGradation, 1},
    {"GradDirection", &TAnalyzeSettings::GradDirection, 1},
    {"GradStartColor", &TAnalyzeSettings::GradStartColor, 65535},
    {"GradEndColor", &TAnalyzeSettings::GradEndColor, 65280},
    {"ColChanceBar", &TAnalyzeSettings::ColChanceBar, 8388608}, // navy (0, 0, 128)
};
inline constexpr TSettingTable<TAnalyzeSettings> AnalyzeSettingsTable{AnalyzeSettingsFields};
inline constexpr const char* AnalyzeSettingsSection = "AnalyzeForm";
