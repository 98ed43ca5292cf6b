// After "next" has given an open window another fluid, the live label beside its typed volume
// shows that of the new fluid when the window is activated, not of the one it was typed for.
#include <functional>

#include "app/ProgramState.h"
#include "tests/gui/CalcWindowTest.h"
#include "windows/calc/Isochore.h"
#include "windows/calc/SpinodalWindow.h"

namespace {

TEST_F(CalcWindowTest, LiveDensityLabelsFollowTheAcceptedComposition) {
    const struct {
        const char* window;
        std::function<QWidget*()> open;
        const char* entry;
        const char* live;
    } cases[] = {
        {"Isochore", [] { return IsochoreInstance(); }, "dataEntryV", "Density"},
        {"Spinodal", [] { return SpinodalWindowInstance(); }, "dataEntryV", "DensityResult"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        EOS::MoleFractions = WaterMethane;
        QWidget* w = c.open();
        w->show();
        Activate(w);
        Enter(w, c.entry, "40");
        ASSERT_EQ(TextOf(w, c.live), "corresponding density = " + N(EOS::MixtureDensity(WaterMethane, 40)) + " g/cm³");
        EOS::MoleFractions = PureWater;  // accepted meanwhile
        Activate(w);
        EXPECT_EQ(TextOf(w, c.live), "corresponding density = " + N(18.01528 / 40) + " g/cm³");
        w->close();
        FlushDeletes();
    }
}

}  // namespace
