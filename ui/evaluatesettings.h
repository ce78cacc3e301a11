#pragma once
// The evaluation window's settings: the values of the "EvaluateForm" section, its placement, its size
// and the ticket price. Left, Top, Width and Height are always stored; the window opens there only when
// DefPos (centred) or DefSize (the designed size) is off.

#include "analysis/evaluate.h"
#include "storage/settings_table.h"
#include "ui/settingsrows.h"

#include <QString>

#include <array>

struct TEvaluateSettings {
    bool DefPos;
    int Left;
    int Top;
    int Price;
    int Width;
    int Height;
    QString Folder; // the folder of the last saved table or chart, where the save dialogs start
    bool DefSize;
};

inline constexpr int MaxTicketPrice = 1000000;

inline constexpr TSettingField<TEvaluateSettings> EvaluateSettingsFields[] = {
    {"DefPos", &TEvaluateSettings::DefPos, 1},   {"Left", &TEvaluateSettings::Left, 0},
    {"Top", &TEvaluateSettings::Top, 0},         {"Price", &TEvaluateSettings::Price, DefaultTicketPrice},
    {"Width", &TEvaluateSettings::Width, 1060},  {"Height", &TEvaluateSettings::Height, 740},
    {"DefSize", &TEvaluateSettings::DefSize, 0},
};
inline constexpr TSettingTable<TEvaluateSettings> EvaluateSettingsTable{EvaluateSettingsFields};
inline constexpr const char* EvaluateSettingsSection = "EvaluateForm";

// The check boxes (none yet) of the page "予想の検証".
inline constexpr std::array<TCheckRow<TEvaluateSettings>, 0> EvaluateChecks{};
