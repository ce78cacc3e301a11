/*
 * Ties each stored value to a member of one plain struct through constant tables. The field table
 * pairs a key with a member and its default, and DefaultSettings turns it into the window's
 * starting values. The colour and check box rows point at the same members, for the settings page
 * to edit.
 */
#pragma once
// The data-entry window's settings: the values of the "InputForm" section. Colours are 0x00BBGGRR values.

#include "storage/settings_table.h"
#include "ui/settingsrows.h"

// The number members have no initialisers, so a bare local variable holds garbage in them; start
// from DefaultSettings(InputSettingsTable).
struct TInputSettings {
    bool DefPos;
    int Left;
    int Top;
    uint8_t SortKind3;
    uint8_t SortKind4;
    uint8_t SortDirection3;
    uint8_t SortDirection4;
    int ColFocusLabel;
    int ColEdit;
    int ColEditText;
    int ColList;
    int ColListText;
    bool GridLines;
    QString Folder; // the folder of the last import or export, where the file dialogs start
};

// The stored key may differ from the member name, as DispGridLines does for GridLines. Colour
// defaults read blue first: 0xFF0000 is pure blue, not red.
inline constexpr TSettingField<TInputSettings> InputSettingsFields[] = {
    {"DefPos", &TInputSettings::DefPos, 1},
    {"Left", &TInputSettings::Left, 120},
    {"Top", &TInputSettings::Top, 90},
    {"SortKind3", &TInputSettings::SortKind3, 0},
    {"SortKind4", &TInputSettings::SortKind4, 0},
    {"SortDirection3", &TInputSettings::SortDirection3, 0},
    {"SortDirection4", &TInputSettings::SortDirection4, 0},
    {"ColFocusLabel", &TInputSettings::ColFocusLabel, 0xFF0000},
    {"ColEdit", &TInputSettings::ColEdit, 0xFFFFFF},
    {"ColEditText", &TInputSettings::ColEditText, 0},
    {"ColList", &TInputSettings::ColList, 0xFFFFFF},
    {"ColListText", &TInputSettings::ColListText, 0},
    {"DispGridLines", &TInputSettings::GridLines, 1},
    {"Folder", &TInputSettings::Folder, 0, true},
};
inline constexpr TSettingTable<TInputSettings> InputSettingsTable{InputSettingsFields};
inline constexpr const char* InputSettingsSection = "InputForm";

// The colour list of the page "ﾃﾞｰﾀ入力" and its check box.
inline constexpr TColorRow<TInputSettings> InputColors[] = {
    {"ﾌｫｰｶｽのあるﾗﾍﾞﾙ", &TInputSettings::ColFocusLabel, &TInputSettings::ColFocusLabel, nullptr},
    {"編集ﾎﾞｯｸｽの背景", &TInputSettings::ColEdit, &TInputSettings::ColEditText, &TInputSettings::ColEdit},
    {"編集ﾎﾞｯｸｽのﾃｷｽﾄ", &TInputSettings::ColEditText, &TInputSettings::ColEditText, &TInputSettings::ColEdit},
    {"ﾃﾞｰﾀﾘｽﾄの背景", &TInputSettings::ColList, &TInputSettings::ColListText, &TInputSettings::ColList},
    {"ﾃﾞｰﾀﾘｽﾄのﾃｷｽﾄ", &TInputSettings::ColListText, &TInputSettings::ColListText, &TInputSettings::ColList},
};
// The &G makes Alt+G the box's shortcut, so another control must not use it.
inline constexpr TCheckRow<TInputSettings> InputChecks[] = {
    {"GridLines", "ﾃﾞｰﾀﾘｽﾄのｸﾞﾘｯﾄﾞを表示する(&G)", &TInputSettings::GridLines},
};
