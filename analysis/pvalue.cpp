#include "analysis/pvalue.h"

#include <cstdio>

std::string PValueText(double p) {
    // Below 0.001 nothing a reader acts on changes with the digits; two significant digits above it
    // tell 0.042 from 0.049 and never need an exponent ("%#.2g" keeps the 0 of "0.50").
    if (p < 0.001)
        return "p < 0.001";
    char text[32];
    std::snprintf(text, sizeof text, "p = %#.2g", p > 1.0 ? 1.0 : p);
    return text;
}
