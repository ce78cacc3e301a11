// The p-value as people read it: two significant digits, "p < 0.001" below that.

#include "analysis/pvalue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {
struct TPCase {
    double P;
    const char* Text;
};

class PValueText_ : public testing::TestWithParam<TPCase> {};

TEST_P(PValueText_, TwoSignificantDigits) {
    EXPECT_EQ(PValueText(GetParam().P), GetParam().Text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PValueText_,
    testing::Values(TPCase{1.0, "p = 1.0"}, TPCase{0.5, "p = 0.50"}, TPCase{0.4249, "p = 0.42"},
                    TPCase{0.049, "p = 0.049"}, TPCase{0.023457, "p = 0.023"},
                    // Rounding up to the next decade keeps two digits.
                    TPCase{0.0099996, "p = 0.010"}, TPCase{0.0012, "p = 0.0012"}, TPCase{0.001, "p = 0.0010"},
                    // Below the last step nothing but "< 0.001".
                    TPCase{0.0009801, "p < 0.001"}, TPCase{4.6e-285, "p < 0.001"}, TPCase{0.0, "p < 0.001"},
                    // A sum of rounding errors above 1 is still 1.
                    TPCase{1.0000000001, "p = 1.0"}));
} // namespace
