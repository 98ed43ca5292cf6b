#include <gtest/gtest.h>

#include "windows/start/Start1Window.h"

TEST(Startup, StartWindowOpensOnceWithItsTitle) {
    Start1Window* w = Start1WindowInstance();
    w->show();
    EXPECT_EQ(w->windowTitle(), "Start");
    EXPECT_EQ(Start1WindowInstance(), w);
    w->close();
}
