#pragma once

// The form's routing of the pointer, as a table of cases: the pictures placed on a 100 x 80 form, what
// the pointer does over it, and what the pictures' handlers report. The shared rules are checked
// against it with the recording window, and each system's backend with its own pointer messages.
#include "platform/ui/Geometry.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

// CaptureLost: the system takes the pointer away (a menu, a box) and every button's release goes there.
enum class TAct { Move, LeftDown, LeftUp, LeftDouble, RightDown, RightUp, Leave, CaptureLost };

struct TStep {
    TAct Act;
    TPoint At;
};

struct TPlacedImage {
    std::string Name;
    TRect Bounds;
    bool Visible = true;
};

// Expected holds the handlers' reports: "enter NAME", "leave NAME", "click NAME" and
// "down NAME BUTTON[ double] at X,Y" in the picture's own coordinates.
struct TRoutingCase {
    std::string Name;
    std::vector<TPlacedImage> Images;
    std::vector<TStep> Steps;
    std::vector<std::string> Expected;
};

inline void PrintTo(const TRoutingCase& routing, std::ostream* out) {
    *out << routing.Name;
}

struct NamedByRoutingCase {
    std::string operator()(const testing::TestParamInfo<TRoutingCase>& info) const { return info.param.Name; }
};

inline const std::vector<TRoutingCase>& FormRoutingCases() {
    static const std::vector<TRoutingCase> cases{
        TRoutingCase{
            "TheTopmostVisibleControlGetsThePressInItsOwnCoordinates",
            {{"back", {0, 0, 100, 80}}, {"front", {20, 20, 30, 30}}, {"hidden", {20, 20, 10, 10}, false}},
            {{TAct::LeftDown, {25, 26}},
             {TAct::LeftUp, {25, 26}},
             {TAct::RightDown, {5, 6}},
             {TAct::RightUp, {5, 6}}},
            {"enter front", "down front 0 at 5,6", "click front", "leave front", "enter back",
             "down back 1 at 5,6"}},
        TRoutingCase{"EnterAndLeaveFollowThePointer",
                     {{"back", {0, 0, 100, 80}}, {"front", {20, 20, 30, 30}}},
                     {{TAct::Move, {5, 5}},
                      {TAct::Move, {25, 25}},
                      {TAct::Move, {26, 25}},
                      {TAct::Move, {60, 25}},
                      {TAct::Leave, {}}},
                     {"enter back", "leave back", "enter front", "leave front", "enter back", "leave back"}},
        TRoutingCase{"AClickNeedsTheReleaseOverThePressedControl",
                     {{"a", {0, 0, 50, 80}}, {"b", {50, 0, 50, 80}}},
                     {{TAct::LeftDown, {10, 10}},
                      {TAct::Move, {60, 10}},
                      {TAct::LeftUp, {60, 10}},
                      {TAct::LeftDown, {70, 10}},
                      {TAct::LeftUp, {70, 10}}},
                     {"enter a", "down a 0 at 10,10", "leave a", "enter b", "down b 0 at 20,10", "click b"}},
        TRoutingCase{"AReleaseOutsideTheWindowIsNoClick",
                     {{"a", {0, 0, 100, 80}}},
                     {{TAct::LeftDown, {10, 10}}, {TAct::LeftUp, {-5, 10}}},
                     {"enter a", "down a 0 at 10,10", "leave a"}},
        TRoutingCase{"TheSecondPressOfADoubleClickIsNoClick",
                     {{"a", {0, 0, 100, 80}}},
                     {{TAct::LeftDown, {10, 10}},
                      {TAct::LeftUp, {10, 10}},
                      {TAct::LeftDouble, {10, 10}},
                      {TAct::LeftUp, {10, 10}}},
                     {"enter a", "down a 0 at 10,10", "click a", "down a 0 double at 10,10"}},
        TRoutingCase{"TheRightButtonPressesButNeverClicks",
                     {{"a", {0, 0, 100, 80}}},
                     {{TAct::RightDown, {30, 40}}, {TAct::RightUp, {30, 40}}},
                     {"enter a", "down a 1 at 30,40"}},
        TRoutingCase{"APressWhoseCaptureWasLostIsNoClick",
                     {{"a", {0, 0, 100, 80}}},
                     {{TAct::LeftDown, {10, 10}},
                      {TAct::CaptureLost, {}},
                      {TAct::LeftUp, {10, 10}},
                      {TAct::LeftDown, {20, 20}},
                      {TAct::LeftUp, {20, 20}}},
                     {"enter a", "down a 0 at 10,10", "down a 0 at 20,20", "click a"}},
        TRoutingCase{"AHiddenControlLeavesAndTakesNoMouse",
                     {{"a", {0, 0, 100, 80}, false}},
                     {{TAct::Move, {30, 40}}, {TAct::LeftDown, {30, 40}}, {TAct::LeftUp, {30, 40}}},
                     {}},
    };
    return cases;
}
