#include <gtest/gtest.h>

#include <QLocale>
#include <limits>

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

TEST(AppNumberText, ReadsTheNumberAtTheStart) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"", 0},          {"abc", 0},      {"  12.5", 12.5}, {"+3", 3},      {"-4.25e2", -425},
        {"7 mol", 7},     {"1,5", 1},      {".5", 0.5},      {"5.", 5},      {"2e", 2},
        {"2e+", 2},       {"3E-1x", 0.3},  {"-", 0},         {".", 0},       {"inf", 0},
        {"nan", 0},       {"0x10", 0},     {"1e999", 0},     {"-1e999", 0},  {"1e-999", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(TextNumber(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(AppNumberText, IgnoresTheLocale) {
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(NumberText(1.5), "1.5");
    EXPECT_EQ(TextNumber("1.5"), 1.5);
    QLocale::setDefault(before);
}
