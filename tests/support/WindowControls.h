#pragma once

#include "TikmerKod/ControlTable.h"

#include <QRect>
#include <gtest/gtest.h>
#include <string_view>
#include <vector>

// The window's control table as the tests use it.

// The rectangle of a control of the table, as Qt compares rectangles.
inline QRect RectOf(const ControlDescription& control) {
    return {control.bounds.left, control.bounds.top, control.bounds.width, control.bounds.height};
}

// The same by name; fails the calling test when the table has no such control.
inline QRect RectOf(std::string_view controlName) {
    const ControlDescription* control = FindControl(controlName);
    if (control == nullptr) {
        ADD_FAILURE() << "the window has no control " << controlName;
        return {};
    }
    return RectOf(*control);
}

// The picture buttons of the table, in stacking order.
inline std::vector<const ControlDescription*> PictureButtons() {
    std::vector<const ControlDescription*> buttons;
    for (const ControlDescription& control : ControlTable)
        if (control.kind == ControlKind::Button)
            buttons.push_back(&control);
    return buttons;
}
