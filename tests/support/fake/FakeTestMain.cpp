#include "platform/ui/Application.h"

#include <gtest/gtest.h>

// The main of the tests of the window layer's shared rules over the fake backend: the application
// object stands on the fake system, whose error boxes fail a test that does not expect them.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    TApplication application;
    application.Initialize();
    return RUN_ALL_TESTS();
}
