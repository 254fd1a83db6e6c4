#include "platform/ui/Events.h"

#include <exception>
#include <gtest/gtest.h>

// The application's CallHandler shows an escaping exception's message; in these tests it fails the test.
void CallHandler(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        ADD_FAILURE() << "a handler threw: " << error.what();
    }
}
