#include <gtest/gtest.h>

#include "eos/EOS.h"

TEST(ModuleState, InitialiseGivesEveryVariableItsStartValue) {
    EOS::MoleFractions = {0.5, 0.5, 0, 0, 0};
    EOS::LastTemperature = 600;
    EOS::AHs.nnn[1][2][3] = 7;
    EOS::IsochoreTable.push_back({1, 2, 3, 4});
    EOS::Initialise();
    EXPECT_EQ(EOS::MoleFractions, EOS::Composition{});
    EXPECT_EQ(EOS::LastTemperature, 0.0);
    EXPECT_EQ(EOS::AHs.nnn[1][2][3], 0.0);
    EXPECT_TRUE(EOS::IsochoreTable.empty());
}

TEST(ModuleState, YieldCallsTheInstalledHook) {
    int calls = 0;
    EOS::SetYieldHook([&] { ++calls; });
    EOS::Yield();
    EOS::SetYieldHook(nullptr);
    EOS::Yield();
    EXPECT_EQ(calls, 1);
}
