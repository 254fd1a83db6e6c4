#include "tests/support/ExpectedErrorBox.h"

#include <atomic>
#include <gtest/gtest.h>

namespace {

// Boxes may be watched from another thread than the test's.
std::atomic<int> expecting{0};

} // namespace

TExpectedErrorBox::TExpectedErrorBox() {
    ++expecting;
}

TExpectedErrorBox::~TExpectedErrorBox() {
    --expecting;
}

bool TExpectedErrorBox::Expected() {
    return expecting > 0;
}

bool TExpectedErrorBox::Shown(const std::string& text) {
    if (Expected())
        return true;
    ADD_FAILURE() << "an error box that the test did not expect: " << text;
    return false;
}
