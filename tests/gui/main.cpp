#include <gtest/gtest.h>

#include "app/Startup.h"

// The window tests' own sanitizer options (SANITIZER_ENVIRONMENT in the top CMakeLists gives the
// other programs theirs); unused where the build has no sanitizer.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

int main(int argc, char** argv) {
    // Window tests run without a display unless one is asked for: offscreen, on a screen of the
    // users' size and a second, small one (screens.json).
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" KESTIN_TEST_SCREENS);
    // The program's own application object, so that events reach the widgets as in the program.
    App app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
