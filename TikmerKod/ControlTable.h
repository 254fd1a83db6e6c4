#pragma once

#include "platform/graphics/Colors.h"
#include "platform/ui/KeyCode.h"

#include <array>
#include <string_view>

// The main window described once: its size, colour key and font, and every control with its place,
// pictures, caption and font, in stacking order from the bottom to the top. The window builds itself
// from this table, the artwork generator draws to it and the tests check against it, so none of them
// writes a rectangle or a picture name of its own. Plain values only: the generator includes this
// header without Qt Widgets.

inline constexpr int WindowWidth = 444;
inline constexpr int WindowHeight = 383;
// The colour key of the window's shape, also its fill colour: red 221, green 48, blue 134.
inline constexpr TColor KeyColor = 8794333;

struct ControlFont {
    std::string_view name = "Tahoma";
    int height = 11;
    bool bold = false;
    TColor color = clWindowText;
};

inline constexpr ControlFont WindowFont{};

enum class ControlKind {
    // A picture control: the background, the hand and the centre dot.
    Picture,
    // A picture with a hand cursor and an idle and a hover picture.
    Button,
    // A label; a caption lies on a button and raises that button's handlers.
    Label,
    ListView,
};

struct ControlRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct ListColumnDescription {
    std::string_view caption;
    int width = 0;
};

// Label backgrounds are drawn only where a colour is given.
inline constexpr TColor NoBackground = -1;

struct ControlDescription {
    std::string_view name;
    ControlKind kind = ControlKind::Picture;
    ControlRect bounds;
    // The picture a control shows at rest (a button's idle picture), and a button's hover picture:
    // names of items of the asset store.
    std::string_view picture;
    std::string_view hoverPicture;
    std::string_view caption;
    ControlFont font;
    TColor background = NoBackground;
    // The button a caption lies on.
    std::string_view liesOn;
    // What assistive technology reads for a button that no caption names: its command; for the list,
    // what it holds.
    std::string_view accessibleName;
    bool transparent = false;
    bool centered = false;
    bool autoSize = false;
};

namespace PictureSetting {
inline constexpr unsigned Transparent = 1;
inline constexpr unsigned Centered = 2;
inline constexpr unsigned AutoSize = 4;
} // namespace PictureSetting

constexpr ControlDescription DescribePicture(std::string_view name, ControlRect bounds,
                                             std::string_view picture, unsigned settings) {
    ControlDescription control;
    control.name = name;
    control.kind = ControlKind::Picture;
    control.bounds = bounds;
    control.picture = picture;
    control.transparent = (settings & PictureSetting::Transparent) != 0;
    control.centered = (settings & PictureSetting::Centered) != 0;
    control.autoSize = (settings & PictureSetting::AutoSize) != 0;
    return control;
}

constexpr ControlDescription DescribeButton(std::string_view name, ControlRect bounds,
                                            std::string_view idlePicture, std::string_view hoverPicture,
                                            std::string_view accessibleName = {}, unsigned settings = 0) {
    ControlDescription control = DescribePicture(name, bounds, idlePicture, settings);
    control.kind = ControlKind::Button;
    control.hoverPicture = hoverPicture;
    control.accessibleName = accessibleName;
    return control;
}

constexpr ControlDescription DescribeLabel(std::string_view name, ControlRect bounds,
                                           std::string_view caption, TColor fontColor, TColor background,
                                           std::string_view liesOn = {}) {
    ControlDescription control;
    control.name = name;
    control.kind = ControlKind::Label;
    control.bounds = bounds;
    control.caption = caption;
    control.font.bold = true;
    control.font.color = fontColor;
    control.background = background;
    control.liesOn = liesOn;
    return control;
}

constexpr ControlDescription DescribeListView(std::string_view name, ControlRect bounds,
                                              std::string_view accessibleName) {
    ControlDescription control;
    control.name = name;
    control.kind = ControlKind::ListView;
    control.bounds = bounds;
    control.accessibleName = accessibleName;
    return control;
}

inline constexpr TColor ClockPanelOrange = RGBColor(255, 128, 0);

// Each row reads as the window's description: name, rectangle (left, top, width, height), then pictures
// or caption and settings.
inline constexpr std::array<ControlDescription, 16> ControlTable{{
    DescribePicture("Tlo", {0, 0, WindowWidth, WindowHeight}, "tlo",
                    PictureSetting::Transparent | PictureSetting::AutoSize),
    DescribeLabel("czas", {72, 306, 74, 15}, "00:00:00.000", clWhite, ClockPanelOrange),
    DescribePicture("ipng", {8, 175, 200, 200}, "wskaz",
                    PictureSetting::Transparent | PictureSetting::Centered),
    DescribeButton("StartStop", {95, 125, 29, 44}, "s0", "s1", "Start/Stop", PictureSetting::Transparent),
    DescribeButton("Reset", {12, 162, 32, 35}, "l0", "l1", "Reset"),
    DescribeButton("UsunZaznaczone", {229, 349, 66, 24}, "pa0", "pa1"),
    DescribeButton("UsunWszystkie", {300, 349, 66, 24}, "pb0", "pb1"),
    DescribeButton("Wyeksportuj", {370, 349, 66, 24}, "pc0", "pc1"),
    DescribeButton("Minimalizuj", {367, 160, 33, 25}, "min0", "min1", "Minimalizuj"),
    DescribeButton("Zamknij", {400, 160, 34, 25}, "zam0", "zam1", "Zamknij"),
    DescribePicture("punkt", {102, 269, 12, 12}, "punkt", PictureSetting::Transparent),
    DescribeLabel("Label1", {232, 349, 62, 26}, "Usuń", clSilver, NoBackground, "UsunZaznaczone"),
    DescribeLabel("Label2", {302, 349, 64, 26}, "Wyczyść", clWhite, NoBackground, "UsunWszystkie"),
    DescribeLabel("Label3", {372, 349, 64, 26}, "Zapisz", clWhite, NoBackground, "Wyeksportuj"),
    DescribeButton("Next", {173, 165, 32, 36}, "r0", "r1", "Następny"),
    DescribeListView("czasy", {232, 198, 200, 145}, "Lista czasów"),
}};

inline constexpr std::array<ListColumnDescription, 3> LapListColumns{
    {{"#", 22}, {"Czas", 80}, {"Akcja", 70}}};

// The window's keys: each runs the handler that a click on its control runs, whatever has the focus,
// once for each press however long the key is held. The name is what assistive technology reads as
// the button's shortcut. Keys not here (the arrows, Home, End, the page keys, typing a row's number)
// stay the list's.
struct CommandKey {
    std::string_view control;
    TKeyCode key = kcNone;
    TShiftState shift = 0;
    std::string_view name;
};

inline constexpr std::array<CommandKey, 8> CommandKeys{{
    {"StartStop", kcSpace, 0, "Space"},
    {"Next", kcEnter, 0, "Enter"},
    {"Reset", TKeyCode('R'), 0, "R"},
    {"UsunZaznaczone", kcDelete, 0, "Delete"},
    {"UsunWszystkie", kcDelete, ssShift, "Shift+Delete"},
    {"Wyeksportuj", TKeyCode('S'), ssCtrl, "Ctrl+S"},
    {"Minimalizuj", TKeyCode('M'), ssCtrl, "Ctrl+M"},
    {"Zamknij", kcF4, ssAlt, "Alt+F4"},
}};

// The control whose click a key with these modifiers runs, or none.
constexpr const CommandKey* FindCommandKey(TKeyCode key, TShiftState shift) {
    for (const CommandKey& command : CommandKeys)
        if (command.key == key && command.shift == (shift & (ssShift | ssCtrl | ssAlt)))
            return &command;
    return nullptr;
}

// The key that runs the click of the control with this name, or none.
constexpr const CommandKey* FindCommandKeyOf(std::string_view control) {
    for (const CommandKey& command : CommandKeys)
        if (command.control == control)
            return &command;
    return nullptr;
}

// The control of the table with this name, or none.
constexpr const ControlDescription* FindControl(std::string_view name) {
    for (const ControlDescription& control : ControlTable)
        if (control.name == name)
            return &control;
    return nullptr;
}

// The picture a control of the table shows at rest, and a button's hover picture; empty for a name
// outside the table.
constexpr std::string_view PictureOf(std::string_view controlName) {
    const ControlDescription* control = FindControl(controlName);
    return control != nullptr ? control->picture : std::string_view();
}
constexpr std::string_view HoverPictureOf(std::string_view controlName) {
    const ControlDescription* control = FindControl(controlName);
    return control != nullptr ? control->hoverPicture : std::string_view();
}

struct ControlPoint {
    double x = 0;
    double y = 0;
};

// The middle of a control's rectangle, in pixel edges.
constexpr ControlPoint CenterOf(const ControlDescription& control) {
    return {control.bounds.left + control.bounds.width / 2.0,
            control.bounds.top + control.bounds.height / 2.0};
}

// The pivot of the second hand: the center of ipng, which punkt shares.
inline constexpr ControlPoint DialCenter = CenterOf(*FindControl("ipng"));
static_assert(DialCenter.x == CenterOf(*FindControl("punkt")).x &&
              DialCenter.y == CenterOf(*FindControl("punkt")).y);
