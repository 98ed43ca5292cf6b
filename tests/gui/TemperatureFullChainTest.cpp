#include "tests/gui/CalcWindowTest.h"

#include "windows/calc/PressureWindow.h"
#include "windows/calc/TemperatureWindow.h"

// The worked example with the full equation of state: water with 20 % methane
// at 673.15 K and 40 cm³/mol, forward in the pressure window and back in the
// temperature window.
namespace {

class FullChainExample : public CalcWindowTest {};

TEST_F(FullChainExample, PressureWindow) {
    PressureWindow* w = Open<PressureWindow>();
    Enter(w, "dataEntryT", "673.15");
    Enter(w, "dataEntryV", "40");
    Click(w, "calculate");
    EXPECT_NEAR(TextNumber(TextOf(w, "Result")), 100.62, 0.005);
    EXPECT_EQ(TextOf(w, "warning1"), "");
}

TEST_F(FullChainExample, TemperatureWindowBothSearches) {
    const QString P = N(EOS::PressureFromSets(WaterMethane, 673.15, 40).value_or(0));
    TemperatureWindow* w = Open<TemperatureWindow>();
    Enter(w, "dataEntryP", P);
    Enter(w, "dataEntryV", "40");
    Click(w, "calculate");
    EXPECT_NEAR(TextNumber(TextOf(w, "ResultT")), 673.15, 1e-9);
    // The automatic search's count: that of Brent's method in the bracket of
    // the range's scan, once per iteration.
    const EOS::TemperatureSearchResult automatic = EOS::AutomaticTemperatureSearch(WaterMethane, TextNumber(P), 40);
    EXPECT_EQ(TextOf(w, "IterationResult"), N(automatic.Solver.Iterations));

    Click(w, "ChoiceM");
    Enter(w, "dataEntryLower", "600");
    Enter(w, "dataEntryUpper", "800");
    Click(w, "calculate");
    EXPECT_NEAR(TextNumber(TextOf(w, "ResultT")), 673.15, 1e-8);
    EXPECT_EQ(TextOf(w, "IterationResult"), "6");
}

}  // namespace
