// The test programs' entry: a headless toolkit application, then the tests.
#include "platform/qt/testing/TestSupport.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    platform::InitForTests(argc, argv);
    const int result = RUN_ALL_TESTS();
    platform::ShutdownAfterTests();
    return result;
}
