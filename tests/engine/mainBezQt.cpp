#include <gtest/gtest.h>

// The threads program runs without a Qt application: nothing in it needs an
// event loop, and Qt's own threads (not built with the thread sanitizer)
// would only add noise to the sanitizer build.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
