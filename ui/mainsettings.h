#pragma once
// The main window's settings: the seven values of the "MainForm" section. The main window reads and
// writes them; its page of the settings dialog edits DefPos, FlatToolBar and DispToolTips of a copy.

#include "storage/settings_table.h"
#include "ui/settingsrows.h"

#include <cstdint>

struct TMainSettings {
    bool DefPos;
    int Left;
    int Top;
    int32_t ListCap3;
    int32_t ListCap4;
    bool FlatToolBar;
    bool DispToolTips;
};

inline constexpr TSettingField<TMainSettings> MainSettingsFields[] = {
    {"DefPos", &TMainSettings::DefPos, 1},
    {"Left", &TMainSettings::Left, 192},
    {"Top", &TMainSettings::Top, 133},
    {"ListCap3", &TMainSettings::ListCap3, 200},
    {"ListCap4", &TMainSettings::ListCap4, 200},
    {"FlatToolBar", &TMainSettings::FlatToolBar, 0},
    {"DispToolTips", &TMainSettings::DispToolTips, 1},
};
inline constexpr TSettingTable<TMainSettings> MainSettingsTable{MainSettingsFields};
inline constexpr const char* MainSettingsSection = "MainForm";

// The check boxes of the page "全般".
inline constexpr TCheckRow<TMainSettings> MainChecks[] = {
    {"FlatToolBar", "ﾌﾗｯﾄなﾂｰﾙﾊﾞｰ(&F)", &TMainSettings::FlatToolBar},
    {"DispToolTips", "ﾂｰﾙﾁｯﾌﾟを表示する(&T)", &TMainSettings::DispToolTips},
};
