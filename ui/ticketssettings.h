#pragma once
// The purchase journal window's settings: the values of the "TicketsForm" section. Colours are 0x00BBGGRR
// values.

#include "storage/settings_table.h"

struct TTicketsSettings {
    bool DefPos;
    int Left;
    int Top;
    int Width;
    int Height;
    int ColHit;      // the ground of the rows of a hit
    bool DispChance; // 偶然なら beside the totals
    int FilterGame;  // the filter's game: 0 both, 3 or 4
};

inline constexpr TSettingField<TTicketsSettings> TicketsSettingsFields[] = {
    {"DefPos", &TTicketsSettings::DefPos, 1},
    {"Left", &TTicketsSettings::Left, 0},
    {"Top", &TTicketsSettings::Top, 0},
    {"Width", &TTicketsSettings::Width, 820},
    {"Height", &TTicketsSettings::Height, 600},
    {"ColHit", &TTicketsSettings::ColHit, 0xAAECFF},
    {"DispChance", &TTicketsSettings::DispChance, 1},
    {"FilterGame", &TTicketsSettings::FilterGame, 0},
};
inline constexpr TSettingTable<TTicketsSettings> TicketsSettingsTable{TicketsSettingsFields};
inline constexpr const char* TicketsSettingsSection = "TicketsForm";
