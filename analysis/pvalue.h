#pragma once
// The one way p-values are written for people (the chance analyses' titles, the evaluation's summary):
// "p = " and two significant digits, "p < 0.001" below that. The machine columns of numlark-cli keep
// their own "%.4g".

#include <string>

std::string PValueText(double p);
