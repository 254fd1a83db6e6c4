#pragma once

#include <string>

// An error message box that a test provokes on purpose. While one of these is in scope, the test
// handles the boxes itself; any other error box fails the running test at once with the box's text,
// and the watcher of the test main closes it, so that a fault never leaves a test waiting on a box.
class TExpectedErrorBox {
public:
    TExpectedErrorBox();
    ~TExpectedErrorBox();
    TExpectedErrorBox(const TExpectedErrorBox&) = delete;
    TExpectedErrorBox& operator=(const TExpectedErrorBox&) = delete;

    static bool Expected();
    // Told by a watcher that an error box with the text has shown: true when the test expects it;
    // otherwise the test has failed, and the watcher closes the box.
    static bool Shown(const std::string& text);
};
