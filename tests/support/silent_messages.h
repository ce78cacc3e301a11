#pragma once
// A message sink that shows and keeps nothing (the save question answered Cancel, a Yes/No question No),
// for the benchmarks and the fuzz targets, where a recorder would only grow.

#include "history/messages.h"

class TSilentMessages : public TMessages {
public:
    void Warning(std::string_view) override {}
    void Information(std::string_view) override {}
    void Error(std::string_view) override {}
    TSaveAnswer AskSave(std::string_view) override { return TSaveAnswer::Cancel; }
    void Beep() override {}
};
