#pragma once
// The main window's settings: the seven values of the "MainForm" section. The main window reads and
// writes them; the settings dialog edits DefPos, FlatToolBar and DispToolTips in memory.

#include <cstdint>

struct TMainSettings {
    bool DefPos = true;
    int Left = 0; // the designed position is set by the window
    int Top = 0;
    int32_t ListCap3 = 200;
    int32_t ListCap4 = 200;
    bool FlatToolBar = false;
    bool DispToolTips = true;
};
