/*
 * Fills a sample of the global EOS variables with values other than zero, runs
 * InitialiseProgramState once and checks that each is back at zero or empty.
 */
#include <gtest/gtest.h>

#include "app/ProgramState.h"
#include "eos/drivers/Drivers.h"

TEST(ProgramState, InitialiseGivesEveryVariableItsStartValue) {
    EOS::MoleFractions = {0.5, 0.5, 0, 0, 0};
    EOS::PrevMoleFractions = {1, 0, 0, 0, 0};
    // Only element 1 is set, yet the check below compares the whole vector with zeros.
    EOS::EntryMassPercent[1] = 30;
    EOS::LastTemperature = 600;
    EOS::LastVolume = 40;
    EOS::IsochoreTable.push_back({1, 2, 3, 4});
    EOS::ActivityValues[0] = 0.9;
    EOS::AHs.nnn[1][2][3] = 7;
    InitialiseProgramState();
    EXPECT_EQ(EOS::MoleFractions, EOS::Composition{});
    EXPECT_EQ(EOS::PrevMoleFractions, EOS::Composition{});
    EXPECT_EQ(EOS::EntryMassPercent, EOS::Vector5{});
    EXPECT_EQ(EOS::LastTemperature, 0.0);
    EXPECT_EQ(EOS::LastVolume, 0.0);
    EXPECT_TRUE(EOS::IsochoreTable.empty());
    EXPECT_EQ(EOS::ActivityValues, EOS::Vector5{});
    EXPECT_EQ(EOS::AHs.nnn[1][2][3], 0.0);  // the model's state with it
}
