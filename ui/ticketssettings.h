#pragma once
// The purchase journal window's settings: the values of the "TicketsForm" section, its placement, its size,
// the colours of the rows of a hit, whether 偶然なら stands beside the totals and the filter's game.
// Left, Top, Width and Height are always stored; the window opens there only when DefPos (centred) or
// DefSize (the designed size) is off. Colours are 0x00BBGGRR values.

#include "storage/settings_table.h"
#include "ui/settingsrows.h"

struct TTicketsSettings {
    bool DefPos;
    int Left;
    int Top;
    int Width;
    int Height;
    int ColHit;      // the ground of the rows of a hit
    bool DispChance; // 偶然なら beside the totals
    int FilterGame;  // the filter's game: 0 both, 3 or 4
    bool DefSize;
    int ColHitText; // the text of the rows of a hit
};

inline constexpr int DesignedTicketsWidth = 820;
inline constexpr int DesignedTicketsHeight = 600;

inline constexpr TSettingField<TTicketsSettings> TicketsSettingsFields[] = {
    {"DefPos", &TTicketsSettings::DefPos, 1},
    {"Left", &TTicketsSettings::Left, 0},
    {"Top", &TTicketsSettings::Top, 0},
    {"Width", &TTicketsSettings::Width, DesignedTicketsWidth},
    {"Height", &TTicketsSettings::Height, DesignedTicketsHeight},
    {"ColHit", &TTicketsSettings::ColHit, 0xAAECFF},
    {"DispChance", &TTicketsSettings::DispChance, 1},
    {"FilterGame", &TTicketsSettings::FilterGame, 0},
    {"DefSize", &TTicketsSettings::DefSize, 0},
    {"ColHitText", &TTicketsSettings::ColHitText, 0x000000},
};
inline constexpr TSettingTable<TTicketsSettings> TicketsSettingsTable{TicketsSettingsFields};
inline constexpr const char* TicketsSettingsSection = "TicketsForm";

// The colour list of the window's settings page.
inline constexpr TColorRow<TTicketsSettings> TicketsColors[] = {
    {"当選した行", &TTicketsSettings::ColHit, &TTicketsSettings::ColHitText, &TTicketsSettings::ColHit},
    {"当選した行の文字", &TTicketsSettings::ColHitText, &TTicketsSettings::ColHitText,
     &TTicketsSettings::ColHit},
};
// Its check boxes.
inline constexpr TCheckRow<TTicketsSettings> TicketsChecks[] = {
    {"DispChanceBox", "合計の横に「偶然なら」を表示する(&G)", &TTicketsSettings::DispChance},
};
