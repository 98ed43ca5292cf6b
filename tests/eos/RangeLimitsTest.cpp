// The systems of the limits page and the limits of a fluid's range warning.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>

#include "eos/EOS.h"

namespace {

const char* const Names[EOS::NumComponents] = {"H2O", "CO2", "CH4", "NaCl", "KCl"};

}  // namespace

// Each row of the page states the numbers its system is warned outside of: its components,
// "a - b K" or "< b K" (the lower limit then the model's), "< p MPa" or "not further specified"
// (the model's pressure limit then), in whole kelvins.
TEST(RangeLimits, EachRowOfThePageStatesItsSystemsLimits) {
    const std::regex row(R"(([A-Za-z0-9-]+): (?:(\d+) - +)?(?:< )?(\d+) K\*?, (?:< (\d+) MPa\*?|not further specified))");
    for (const EOS::SystemLimits& s : EOS::LimitsPageSystems) {
        SCOPED_TRACE(s.PageRow);
        std::smatch m;
        const std::string text = s.PageRow;
        ASSERT_TRUE(std::regex_match(text, m, row));
        std::string components;
        for (int i = 0; i < EOS::NumComponents; ++i)
            if (s.Present[i]) components += (components.empty() ? "" : "-") + std::string(Names[i]);
        EXPECT_EQ(m[1].str(), components);
        EXPECT_EQ(std::lround(s.LowestTemperature), m[2].matched ? std::stol(m[2].str()) : 573);
        EXPECT_EQ(std::lround(s.HighestTemperature), std::stol(m[3].str()));
        EXPECT_EQ(s.HighestPressure, m[4].matched ? std::stod(m[4].str()) : EOS::RangeHighestPressure);
        // Whole degrees Celsius or whole kelvins, as the model's own limits.
        for (double T : {s.LowestTemperature, s.HighestTemperature})
            EXPECT_TRUE(T == std::round(T) || std::abs(T - std::floor(T) - 0.15) < 1e-9) << T;
        EXPECT_EQ(EOS::RangeLimits([&] {
                      EOS::Composition x{};
                      for (int i = 0; i < EOS::NumComponents; ++i) x[i] = s.Present[i] ? 0.5 : 0;
                      return x;
                  }()).PageRow,
                  s.PageRow);
    }
}

// A fluid is one of the page's systems by its present components, whatever their amounts;
// any other fluid is warned outside the model's range.
TEST(RangeLimits, AFluidTakesItsSystemsRowOrTheModelsRange) {
    const struct {
        EOS::Composition x;
        const char* name;
        double lowest, highest, pressure;
    } cases[] = {
        {{1, 0, 0, 0, 0}, "pure water", 373.15, 1200, 550},
        {{0.999999, 0.000001, 0, 0, 0}, "H2O-CO2", 573.15, 973.15, 500},
        {{0.5, 0.2, 0, 0.3, 0}, "H2O-CO2-NaCl", 573.15, 973.15, 300},
        {{0.8, 0, 0.2, 0, 0}, "H2O-CH4", 573.15, 698.15, 500},
        {{0, 0, 1, 0, 0}, "CH4", 273.15, 773.15, 300},
        {{0, 0.5, 0.5, 0, 0}, nullptr, 573.15, 1200, 500},
        {{0.9, 0, 0, 0, 0.1}, nullptr, 573.15, 1200, 500},
        {{0.2, 0.2, 0.2, 0.2, 0.2}, nullptr, 573.15, 1200, 500},
        {{0.9, 0.1, 0, 0, -0.0}, "H2O-CO2", 573.15, 973.15, 500},
    };
    for (const auto& c : cases) {
        const EOS::SystemLimits limits = EOS::RangeLimits(c.x);
        SCOPED_TRACE(c.name ? c.name : "none");
        if (c.name) {
            ASSERT_NE(limits.Name, nullptr);
            EXPECT_STREQ(limits.Name, c.name);
        } else {
            EXPECT_EQ(limits.Name, nullptr);
            EXPECT_EQ(limits.PageRow, nullptr);
        }
        EXPECT_DOUBLE_EQ(limits.LowestTemperature, c.lowest);
        EXPECT_DOUBLE_EQ(limits.HighestTemperature, c.highest);
        EXPECT_EQ(limits.HighestPressure, c.pressure);
    }
}
