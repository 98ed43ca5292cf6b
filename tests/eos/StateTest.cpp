/*
 * Overwrites shared module variables and installs a yield hook, then checks that Initialise resets
 * the former and that Yield is silent once the hook is null.
 */
#include <gtest/gtest.h>

#include "eos/EOS.h"

TEST(ModuleState, InitialiseGivesEveryVariableItsStartValue) {
    EOS::AHs.nnn[1][2][3] = 7;
    EOS::APert.VV = 3;
    EOS::CoVolumes[2] = 44;
    EOS::FugacityCoefficients[0] = 0.5;
    EOS::FugacityValues[4] = 2;
    EOS::Initialise();
    EXPECT_EQ(EOS::AHs.nnn[1][2][3], 0.0);
    EXPECT_EQ(EOS::APert.VV, 0.0);
    EXPECT_EQ(EOS::CoVolumes, EOS::Vector5{});
    EXPECT_EQ(EOS::FugacityCoefficients, EOS::Vector5{});
    EXPECT_EQ(EOS::FugacityValues, EOS::Vector5{});
}

TEST(ModuleState, YieldCallsTheInstalledHook) {
    int calls = 0;
    EOS::SetYieldHook([&] { ++calls; });
    EOS::Yield();
    // Drops the lambda before calls, which it holds by reference, goes out of scope.
    EOS::SetYieldHook(nullptr);
    EOS::Yield();
    EXPECT_EQ(calls, 1);
}
