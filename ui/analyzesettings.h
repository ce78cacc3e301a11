#pragma once
// The analysis window's settings: the values of the "AnalyzeForm" section. Colours are 0x00BBGGRR
// values. Rank1 and Rank2 are stored as indexes of the full position lists (with "千の位").

#include "storage/settings_table.h"
#include "ui/settingsrows.h"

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

// The colour list of the page "ﾃﾞｰﾀ分析" (the walls, the panel and the bars show as plain swatches) and
// its check boxes: the marks, the marks in per cent (only with marks), the panel's gradient.
inline constexpr TColorRow<TAnalyzeSettings> AnalyzeColors[] = {
    {"ﾁｬｰﾄﾀｲﾄﾙの背景", &TAnalyzeSettings::ColTitle, &TAnalyzeSettings::ColTitleText,
     &TAnalyzeSettings::ColTitle},
    {"ﾁｬｰﾄﾀｲﾄﾙのﾃｷｽﾄ", &TAnalyzeSettings::ColTitleText, &TAnalyzeSettings::ColTitleText,
     &TAnalyzeSettings::ColTitle},
    {"ﾁｬｰﾄの壁(背面)", &TAnalyzeSettings::ColWallBack, &TAnalyzeSettings::ColWallBack,
     &TAnalyzeSettings::ColWallBack},
    {"ﾁｬｰﾄの壁(左面)", &TAnalyzeSettings::ColWallLeft, &TAnalyzeSettings::ColWallLeft,
     &TAnalyzeSettings::ColWallLeft},
    {"ﾁｬｰﾄの壁(下面)", &TAnalyzeSettings::ColWallBottom, &TAnalyzeSettings::ColWallBottom,
     &TAnalyzeSettings::ColWallBottom},
    {"ﾁｬｰﾄﾊﾟﾈﾙの背景", &TAnalyzeSettings::ColChartBack, &TAnalyzeSettings::ColChartBack,
     &TAnalyzeSettings::ColChartBack},
    {"偶然と比べる分析の棒", &TAnalyzeSettings::ColChanceBar, &TAnalyzeSettings::ColChanceBar,
     &TAnalyzeSettings::ColChanceBar},
};
inline constexpr TCheckRow<TAnalyzeSettings> AnalyzeChecks[] = {
    {"AnDispMarker", "ﾏｰｶｰを表示する(&M)", &TAnalyzeSettings::DispMarker},
    {"AnMarkerPercent", "ﾏｰｶｰをﾊﾟｰｾﾝﾄ表示する(&P)", &TAnalyzeSettings::MarkerPercent,
     &TAnalyzeSettings::DispMarker},
    {"AnPanelGradation", "ﾁｬｰﾄﾊﾟﾈﾙをｸﾞﾗﾃﾞｰｼｮﾝ表示する(&R)", &TAnalyzeSettings::PanelGradation},
};
