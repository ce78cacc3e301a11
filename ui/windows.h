#pragma once
// The program's windows by name. What the program knows of each (how it is made, the picture and hint
// of the tool buttons that lead to it, its help topic, its page of the settings dialog) stands in one
// row of the window table (ui/windowtable.h); the windows themselves only name each other.

enum class TWindow {
    Main,     // the main window "ﾅﾝﾊﾞｰｽﾞ ﾗｰｸ"
    Input,    // the data-entry window "ﾃﾞｰﾀ入力"
    Analyze,  // the analysis window "ﾃﾞｰﾀ分析"
    Predict,  // the prediction window "結果予想"
    Evaluate, // the evaluation window "予想の検証"
    Tickets,  // the purchase journal "購入記録"
};
