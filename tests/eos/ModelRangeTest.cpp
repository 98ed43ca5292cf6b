// The model's range: its temperature bounds, and no pressure at or below 0 (a stretched liquid).
#include <gtest/gtest.h>

#include "eos/EOS.h"

TEST(ModelRange, EndsAtItsBoundsAndBelowEveryPositivePressure) {
    const EOS::Composition water{1, 0, 0, 0, 0};
    const struct {
        double T, P;
        bool inside;
    } states[] = {
        {600, 10, true},   {600, 0, false},   {600, -1, false}, {600, 1e-300, true},
        {373.15, 10, true}, {373.14, 10, false}, {1200, 500, true}, {1200.01, 10, false}, {600, 500.01, false},
    };
    for (const auto& s : states)
        EXPECT_EQ(EOS::InsideModelRange(water, s.T, s.P), s.inside) << s.T << " K, " << s.P << " MPa";
}
