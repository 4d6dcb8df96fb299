#include "runtime/core/Log.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    rt::Log::setQuietStderr(true);
    return RUN_ALL_TESTS();
}
