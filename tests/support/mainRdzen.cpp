#include <QCoreApplication>

#include <gtest/gtest.h>

// The main of test programs whose code needs Qt Core alone: timers and queued
// calls work, and neither Gui nor Widgets is linked in.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
