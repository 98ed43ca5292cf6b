#include <gtest/gtest.h>

#include <QLocale>
#include <limits>
#include <optional>

#include "app/NumberText.h"

TEST(AppNumberText, ShortestTextThatReadsBack) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.1, "0.1"},           {100, "100"},        {-2.5, "-2.5"},
        {55.508435061791985, "55.508435061791985"}, {1e-7, "1e-07"},
        {7457.143000000001, "7457.143000000001"},    {-0.0, "0"},
        {123456789012.0, "123456789012"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberText(c.value), QString::fromLatin1(c.text)) << c.text;
        EXPECT_EQ(TextNumber(NumberText(c.value)), c.value) << c.text;
    }
    EXPECT_EQ(NumberText(42), "42");
    EXPECT_EQ(NumberText(-7LL), "-7");
}

// An argument added up shows 15 significant digits of its sum: the tail of the additions goes,
// every digit of an argument that needs no more than 15 stays.
TEST(AppNumberText, ArgumentsAddedUpLoseTheTailOfTheirAdditions) {
    const struct {
        double argument, offset;
        const char* text;
    } cases[] = {
        {800.0000000000001, 0, "800"},        {100.39999999999998, 0, "100.4"},
        {7.114750000000022, 0, "7.11475000000002"}, {1.23456789012345, 0, "1.23456789012345"},
        {-2.5, 0, "-2.5"},                    {0, 0, "0"},
        {1e-7 + 1e-22, 0, "1e-07"},           {1073.15, 273.15, "800"},
        {273.15 + 4e-14, 273.15, "0"},        {273.15 - 4e-14, 273.15, "0"},
        {3.5e20 + 1e5, 0, "3.5e+20"},
    };
    for (const auto& c : cases) EXPECT_EQ(ArgumentText(c.argument, c.offset), QString::fromLatin1(c.text)) << c.text;

    // An isochore's temperatures from 100 to 800 °C in steps of 10 and of 0.5 degrees, added up
    // in K: each reads as the temperature it stands for.
    for (const double step : {10.0, 0.5}) {
        double T = 373.15 - step;
        for (int k = 0; 100 + k * step <= 800; ++k) {
            T += step;
            ASSERT_EQ(ArgumentText(T, 273.15), NumberText(100 + k * step)) << step << " " << k;
        }
    }
}

// An entry is read only when its text is one number as a whole; a comma is a decimal point.
TEST(AppNumberText, ReadsOnlyATextThatIsWhollyOneNumber) {
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"0", 0},           {"  12.5 ", 12.5},   {"\t7\n", 7},      {"+3", 3},         {"-4.25e2", -425},
        {".5", 0.5},        {"5.", 5},           {"30,5", 30.5},     {"1,5", 1.5},      {",5", 0.5},
        {"-2,5E+1", -25},   {"1e308", 1e308},    {"", {}},           {"   ", {}},       {"abc", {}},
        {"7 mol", {}},      {"30,5x", {}},       {"1O0", {}},        {"1,000.5", {}},   {"1.5.2", {}},
        {"1 5", {}},        {"- 5", {}},         {"+-3", {}},        {"2e", {}},        {"2e+", {}},
        {"3E-1x", {}},      {"-", {}},           {".", {}},          {",", {}},         {"inf", {}},
        {"nan", {}},        {"0x10", {}},        {"1e999", {}},      {"-1e999", {}},    {"1e-999", {}},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(NumberIn(text), c.value) << c.text;
        EXPECT_EQ(TextNumber(text), c.value.value_or(0)) << c.text;
    }
}

TEST(AppNumberText, IgnoresTheLocale) {
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(NumberText(1.5), "1.5");
    EXPECT_EQ(TextNumber("1.5"), 1.5);
    EXPECT_EQ(TextNumber("1,5"), 1.5);
    QLocale::setDefault(before);
}
