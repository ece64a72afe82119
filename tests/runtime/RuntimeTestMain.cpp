// The runtime tests' entry: the offscreen video driver, then the tests.
#include "platform/sdl/testing/RuntimeTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!platform::InitRuntimeForTests()) {
        std::fprintf(stderr, "The runtime tests need a video driver (SDL_VIDEODRIVER=offscreen).\n");
        return 1;
    }
    const int result = RUN_ALL_TESTS();
    platform::ShutdownRuntimeAfterTests();
    return result;
}
