/*
 * Tests the accessibility view of a form: which controls TAccessibility exposes and in what order,
 * how it describes each one, which control it finds at a point, what its default action does, and
 * how visibility and hot tracking follow the form. A fixture builds one form whose pictures and
 * labels overlap, so that caption matching, hiding of decorations and stacking order are all
 * exercised. Each TAccessibility is built at the moment of the check from the form as it is then,
 * so changes made between constructions show in the next one.
 */
#include "platform/ui/Accessibility.h"
#include "platform/ui/Form.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListView.h"
#include "platform/ui/ListViewNative.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A form laid out to touch every rule: a decoration beneath everything, a label below a button it
// meets (not its caption), buttons named by the program, by one caption and by the topmost of two, a
// caption that reaches past its button, a clickable picture without any name, a hidden button and the
// list.
class AccessibilityTest : public testing::Test {
protected:
    // Controls are added bottom to top, so the order of these calls is the stacking order.
    // "podpis" goes in before "start" and lies beneath it, which is why it stays a text of its own
    // instead of becoming the button's caption.
    AccessibilityTest() {
        form->SetClientSize(300, 200);
        // A non-clickable picture over the whole client area; it is the decoration that a point
        // lookup falls through to when nothing else is there.
        Picture("Tlo", {0, 0, 300, 200}, false);
        Label("czas", {10, 10, 60, 12}, "00:00:01.250");
        Label("podpis", {10, 40, 30, 10}, "pod");
        TImage* start = Picture("start", {10, 40, 30, 30}, true);
        start->SetAccessible({"Start", "Mierzy czas", "Naciśnij", "Space"});
        // "usunPodpis" starts two pixels right of this button and is 24 high against the button's
        // 20. Its caption therefore reaches past the button down to y 64, where a point still
        // finds "usun".
        Picture("usun", {60, 40, 40, 20}, true);
        Label("usunPodpis", {62, 40, 40, 24}, "Usuń");
        // Two labels lie over this button. The later one, "zapiszGorny", is on top and gives the
        // name "Zapisz"; "zapiszDolny" is neither shown nor used.
        Picture("zapisz", {110, 40, 40, 20}, true);
        Label("zapiszDolny", {110, 40, 40, 20}, "Dolny");
        Label("zapiszGorny", {110, 40, 40, 20}, "Zapisz");
        TImage* named = Picture("nazwany", {160, 40, 40, 20}, true);
        // The name set by the program, "Własna", wins over the caption "Podpis" lying above the
        // button, yet that caption is still hidden from the exposed list.
        named->SetAccessible({"Własna", "", "", ""});
        Label("nazwanyPodpis", {160, 40, 40, 20}, "Podpis");
        Picture("bezNazwy", {210, 40, 20, 20}, true);
        // Hidden but still a button: it stays in the exposed list and its default action still
        // clicks. It is reported invisible, and a point over it finds nothing.
        Picture("ukryty", {240, 40, 20, 20}, true)->SetVisible(false);
        Picture("punkt", {10, 90, 5, 5}, false);
        // The list is the only windowed control; it is exposed last because it is parented last.
        list = new TListView(form.get());
        list->SetName("lista");
        list->SetBounds(10, 100, 200, 90);
        list->SetAccessible({"Lista czasów", "Okrążenia", "", ""});
        list->SetParent(form.get());
    }

    // Clickable pictures describe as push buttons. Their click handler appends the control's name
    // to clicks, so a test can see which control a default action reached.
    TImage* Picture(const std::string& name, TRect bounds, bool clickable) {
        auto* image = new TImage(form.get());
        Place(*image, name, bounds);
        if (clickable)
            image->OnClick = [this, name](TPersistent*) { clicks.push_back(name); };
        return image;
    }

    TLabel* Label(const std::string& name, TRect bounds, const std::string& caption) {
        auto* label = new TLabel(form.get());
        label->SetCaption(caption);
        Place(*label, name, bounds);
        return label;
    }

    // Name and bounds are set before parenting, so each control joins the form already named and
    // in place.
    void Place(TControl& control, const std::string& name, TRect bounds) {
        control.SetName(name);
        control.SetBounds(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
        control.SetParent(form.get());
    }

    // Looks a control up by name among the form's direct children; an unknown name records a test
    // failure and gives null.
    TControl* Named(const std::string& name) const {
        for (int i = 0; i < form->ControlCount(); ++i) {
            if (form->Controls(i)->Name() == name)
                return form->Controls(i);
        }
        ADD_FAILURE() << "no control " << name;
        return nullptr;
    }

    // Builds a fresh TAccessibility from the form and lists the names of what it exposes, in its
    // order.
    std::vector<std::string> ExposedNames() const {
        std::vector<std::string> names;
        for (const TControl* control : TAccessibility(*form).Exposed())
            names.push_back(control->Name());
        return names;
    }

    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TListView* list = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(AccessibilityTest, ShowsButtonsTextsAndWindowedControlsInStackingOrder) {
    const std::vector<std::string> expected = {"czas",    "podpis",   "start",  "usun", "zapisz",
                                               "nazwany", "bezNazwy", "ukryty", "lista"};
    EXPECT_EQ(ExposedNames(), expected)
        << "decorations and captions are not shown; a label beneath a button is no caption";
    const TAccessibility accessibility(*form);
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(accessibility.IndexOf(Named(expected[i])), static_cast<int>(i)) << expected[i];
    // Decorations ("Tlo", "punkt") and labels taken as captions are absent, so IndexOf gives -1
    // for them just as for null.
    for (const char* hidden : {"Tlo", "usunPodpis", "zapiszDolny", "zapiszGorny", "nazwanyPodpis", "punkt"})
        EXPECT_EQ(accessibility.IndexOf(Named(hidden)), -1) << hidden;
    EXPECT_EQ(accessibility.IndexOf(nullptr), -1);
}

TEST_F(AccessibilityTest, DescribesEachControl) {
    struct Case {
        const char* control;
        TAccessibleRole role;
        const char* name;
        const char* description;
        const char* value;
        TAccessibleAction action;
        const char* actionName;
        const char* shortcut;
    };
    using enum TAccessibleRole;
    const TAccessibleAction press = TAccessibleAction::Press;
    const TAccessibleAction none = TAccessibleAction::None;
    // Labels give their caption as both name and value. Buttons named by a caption or by the
    // program have no value. Unexposed controls describe as role None with every field empty.
    const Case cases[] = {
        {"czas", StaticText, "00:00:01.250", "", "00:00:01.250", none, "", ""},
        {"podpis", StaticText, "pod", "", "pod", none, "", ""},
        {"start", PushButton, "Start", "Mierzy czas", "", press, "Naciśnij", "Space"},
        {"usun", PushButton, "Usuń", "", "", press, "", ""},
        {"zapisz", PushButton, "Zapisz", "", "", press, "", ""},
        {"nazwany", PushButton, "Własna", "", "", press, "", ""},
        {"bezNazwy", PushButton, "", "", "", press, "", ""},
        {"ukryty", PushButton, "", "", "", press, "", ""},
        {"lista", List, "Lista czasów", "Okrążenia", "", none, "", ""},
        {"Tlo", None, "", "", "", none, "", ""},
        {"usunPodpis", None, "", "", "", none, "", ""},
        {"punkt", None, "", "", "", none, "", ""},
    };
    const TAccessibility accessibility(*form);
    for (const Case& c : cases) {
        const TAccessibleElement element = accessibility.Describe(*Named(c.control));
        EXPECT_EQ(element.role, c.role) << c.control;
        EXPECT_EQ(element.name, c.name) << c.control;
        EXPECT_EQ(element.description, c.description) << c.control;
        EXPECT_EQ(element.value, c.value) << c.control;
        EXPECT_EQ(element.defaultAction, c.action) << c.control;
        EXPECT_EQ(element.actionName, c.actionName) << c.control;
        EXPECT_EQ(element.shortcut, c.shortcut) << c.control;
    }
}

TEST_F(AccessibilityTest, ReadsTheControlsAsTheyAreNow) {
    // Both captions change after the form was built, so the next Describe must read each label as
    // it is now, including the caption that names "usun".
    static_cast<TLabel*>(Named("czas"))->SetCaption("00:00:02.000");
    static_cast<TLabel*>(Named("usunPodpis"))->SetCaption("Usuń wiersz");
    EXPECT_EQ(TAccessibility(*form).Describe(*Named("czas")).value, "00:00:02.000");
    EXPECT_EQ(TAccessibility(*form).Describe(*Named("usun")).name, "Usuń wiersz");

    // A caption whose button leaves the form is a label of its own again.
    TControl* usun = Named("usun");
    // Detaching "usun" removes it from the exposed list. Its old caption then matches no button
    // and becomes a static text, and the default action on "usun" reports false without firing its
    // click handler.
    usun->SetParent(nullptr);
    const TAccessibility after(*form);
    EXPECT_EQ(after.IndexOf(usun), -1);
    EXPECT_EQ(after.Describe(*usun).role, TAccessibleRole::None);
    EXPECT_EQ(after.Describe(*Named("usunPodpis")).role, TAccessibleRole::StaticText);
    EXPECT_EQ(after.DoDefaultAction(*usun), false);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(AccessibilityTest, FindsTheControlAtAPoint) {
    struct Case {
        TPoint point;
        const char* control; // nullptr: none
    };
    // Points follow the fixture's layout. (20,45) lies on both "podpis" and "start", and the
    // button above wins. (70,62) is below the button's bottom edge at 60 but still on its caption.
    // (299,199) touches only the background decoration.
    const Case cases[] = {
        {{20, 15}, "czas"},      {{20, 45}, "start"},  // above the label beneath it
        {{70, 50}, "usun"},                            // on the caption over it
        {{70, 62}, "usun"},                            // on the caption where it reaches past the button
        {{120, 50}, "zapisz"},                         // two captions
        {{215, 45}, "bezNazwy"}, {{245, 45}, nullptr}, // the hidden button: only the decoration is there
        {{12, 92}, nullptr},                           // a decoration on a decoration
        {{20, 120}, "lista"},    {{299, 199}, nullptr}, {{-1, 15}, nullptr}, // outside the window
        {{20, 200}, nullptr},
    };
    const TAccessibility accessibility(*form);
    for (const Case& c : cases) {
        const TControl* found = accessibility.ControlAt(c.point);
        const std::string name = found != nullptr ? found->Name() : "none";
        EXPECT_EQ(name, c.control != nullptr ? c.control : "none") << c.point.X << "," << c.point.Y;
    }
}

TEST_F(AccessibilityTest, TheDefaultActionClicksAButtonOnly) {
    struct Case {
        const char* control;
        bool done;
        std::vector<std::string> clicks;
    };
    // Only clickable pictures have a default action, and it fires even on the hidden one. A label,
    // a caption, a decoration and the list all report false with no click.
    const Case cases[] = {
        {"start", true, {"start"}}, {"ukryty", true, {"ukryty"}},
        {"czas", false, {}},        {"usunPodpis", false, {}}, // a caption is reached through its button
        {"Tlo", false, {}},         {"lista", false, {}},
    };
    for (const Case& c : cases) {
        clicks.clear();
        EXPECT_EQ(TAccessibility(*form).DoDefaultAction(*Named(c.control)), c.done) << c.control;
        EXPECT_EQ(clicks, c.clicks) << c.control;
    }
}

TEST_F(AccessibilityTest, StatesFollowTheFormAndThePointer) {
    // Each check builds a new TAccessibility, so it sees the form's current showing state and
    // pointer.
    const auto element = [this](const char* name) { return TAccessibility(*form).Describe(*Named(name)); };
    EXPECT_TRUE(element("start").invisible) << "a form not shown shows nothing";
    // Until Show, every control reports invisible, even one whose own visibility is on.
    form->Show();
    ASSERT_TRUE(form->Showing());
    EXPECT_FALSE(element("start").invisible);
    EXPECT_FALSE(element("czas").invisible);
    EXPECT_TRUE(element("ukryty").invisible);

    // (20,45) puts the pointer over "start". The later move to (70,62) is below "usun" but on its
    // caption, and hot tracking moves to "usun".
    form->PointerMoved({20, 45}, {20, 45}, 0);
    EXPECT_TRUE(element("start").hotTracked);
    EXPECT_FALSE(element("usun").hotTracked);
    // Over the caption, its button is under the pointer.
    form->PointerMoved({70, 62}, {70, 62}, 0);
    EXPECT_TRUE(element("usun").hotTracked);
    EXPECT_FALSE(element("start").hotTracked);
    // Leaving the form clears hot tracking on every control.
    form->PointerLeft();
    EXPECT_FALSE(element("usun").hotTracked);
}

TEST_F(AccessibilityTest, TheListsNameReachesItsSystemControl) {
    // The accessible name set on the list is passed on to its native control, and a later
    // SetAccessible replaces it there at once.
    EXPECT_EQ(list->Native().AccessibleName(), "Lista czasów");
    list->SetAccessible({"Okrążenia", "", "", ""});
    EXPECT_EQ(list->Native().AccessibleName(), "Okrążenia");
}

} // namespace
