/*
 * Checks what Qt's accessibility layer reports for the shown stopwatch window. Each picture button
 * must appear as a Button child of the window, with its name, shortcut, screen bounds and press
 * action. The time display must read as static text, and the laps list must expose its rows as
 * list items. The fixture finds children by their accessible name through the window's own
 * interface. Press runs a button through its press action, so commands run the way assistive
 * technology would trigger them.
 */
#include "TikmerKod/TikmerKod.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Timer.h"
#include "platform/ui/qt/FormWindow.h"
#include "platform/ui/qt/ListView.h"
#include "platform/ui/qt/QtGeometry.h"
#include "tests/TikmerKod/ShownWindowTest.h"

#include <QAccessible>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

class AccessibilityTest : public ShownWindowTest {
protected:
    AccessibilityTest() : ShownWindowTest(Hand::Still) {}

    QAccessibleInterface* Form() const {
        // Goes through the Qt widget behind the window, so the result is the interface that a
        // screen reader would query.
        return QAccessible::queryAccessibleInterface(QtWindowOf(*window).Widget());
    }

    // The window's children by name, each found through the window's own interface.
    std::map<QString, QAccessibleInterface*> ChildrenByName() const {
        std::map<QString, QAccessibleInterface*> children;
        QAccessibleInterface* form = Form();
        for (int i = 0; i < form->childCount(); ++i) {
            QAccessibleInterface* child = form->child(i);
            if (child != nullptr)
                children[child->text(QAccessible::Name)] = child;
        }
        return children;
    }

    QAccessibleInterface* Button(const QString& name) const {
        const auto children = ChildrenByName();
        auto found = children.find(name);
        // A name that matches a child of another role, such as the time text, gives null rather
        // than that child.
        return found != children.end() && found->second->role() == QAccessible::Button ? found->second
                                                                                       : nullptr;
    }

    void Press(const QString& name) {
        QAccessibleInterface* button = Button(name);
        // An ASSERT failure here returns from Press only, so the calling test carries on after the
        // failure is recorded.
        ASSERT_NE(button, nullptr) << name.toStdString();
        QAccessibleActionInterface* action = button->actionInterface();
        ASSERT_NE(action, nullptr);
        // The press action must be offered before it is run, so a missing action fails the test
        // instead of silently doing nothing.
        ASSERT_TRUE(action->actionNames().contains(QAccessibleActionInterface::pressAction()));
        action->doAction(QAccessibleActionInterface::pressAction());
    }
};

TEST_F(AccessibilityTest, EveryPictureButtonIsAButtonNamedForItsCommand) {
    QAccessibleInterface* form = Form();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->role(), QAccessible::Window);
    EXPECT_EQ(form->text(QAccessible::Name), "Tikmer");

    struct Case {
        const char* name;
        TControl* control;
        const char* shortcut;
    };
    // Each case ties an accessible name to the control behind it and to the shortcut it must
    // report.
    const Case cases[] = {
        {"Start/Stop", window->StartStop, "Space"},
        {"Reset", window->Reset, "R"},
        {"Następny", window->Next, "Enter"},
        {"Usuń", window->UsunZaznaczone, "Delete"},
        {"Wyczyść", window->UsunWszystkie, "Shift+Delete"},
        {"Zapisz", window->Wyeksportuj, "Ctrl+S"},
        {"Minimalizuj", window->Minimalizuj, "Ctrl+M"},
        {"Zamknij", window->Zamknij, "Alt+F4"},
    };
    // Counts every child with the Button role, so a label exposed as a button of its own would
    // push the count past eight.
    int buttons = 0;
    for (int i = 0; i < form->childCount(); ++i)
        buttons += form->child(i)->role() == QAccessible::Button ? 1 : 0;
    EXPECT_EQ(buttons, 8) << "the caption labels are part of their buttons, not buttons of their own";
    for (const Case& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        QAccessibleInterface* button = Button(name);
        ASSERT_NE(button, nullptr) << c.name;
        EXPECT_EQ(button->parent(), form);
        // The index Qt reports must match the position found by walking the children one by one.
        EXPECT_EQ(form->indexOfChild(button), [&] {
            for (int i = 0; i < form->childCount(); ++i)
                if (form->child(i) == button)
                    return i;
            return -1;
        }());
        // The control's bounds are relative to the window, so they are mapped to screen
        // coordinates before being compared with the interface's rect.
        const QRect bounds = ToQRect(c.control->BoundsRect());
        EXPECT_EQ(button->rect(),
                  QRect(QtWindowOf(*window).Widget()->mapToGlobal(bounds.topLeft()), bounds.size()))
            << c.name;
        EXPECT_FALSE(button->state().invisible) << c.name;
        EXPECT_EQ(button->actionInterface()->localizedActionName(QAccessibleActionInterface::pressAction()),
                  QString::fromUtf8("Naciśnij"))
            << c.name;
        EXPECT_EQ(button->text(QAccessible::Accelerator), c.shortcut) << c.name;
        EXPECT_EQ(button->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
                  QStringList{c.shortcut})
            << c.name;
        const QPoint center = button->rect().center();
        // The centre hit test is skipped for the delete button; the point over a caption label
        // below checks its area instead.
        if (c.control != window->UsunZaznaczone) {
            EXPECT_EQ(form->childAt(center.x(), center.y()), button) << c.name;
        }
    }
    // Over a caption label the button beneath answers.
    const QPoint onLabel = QtWindowOf(*window).Widget()->mapToGlobal(QPoint(262, 362));
    // The window-relative point is mapped to the screen like the bounds above, and must give the
    // same interface that Button finds by name.
    EXPECT_EQ(form->childAt(onLabel.x(), onLabel.y()), Button(QString::fromUtf8("Usuń")));
    // The see-through corner belongs to no child.
    const QPoint corner = QtWindowOf(*window).Widget()->mapToGlobal(QPoint(1, 1));
    EXPECT_EQ(form->childAt(corner.x(), corner.y()), nullptr);
}

TEST_F(AccessibilityTest, TimeIsReadAsText) {
    // Indexing the copied map gives null when no child has this name, and the next line catches
    // that; before any command runs, the display reads all zeros.
    QAccessibleInterface* time = ChildrenByName()["00:00:00.000"];
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->role(), QAccessible::StaticText);
    // Without an action interface, the text offers nothing to press.
    EXPECT_EQ(time->actionInterface(), nullptr);
}

// Whatever the program tells of a button beyond its name reaches Qt's interfaces as it stands.
TEST_F(AccessibilityTest, AButtonsDescriptionAndShortcutReachAssistiveTechnology) {
    // Starts from the button's current text, so only the description and the shortcut change.
    TAccessibleText text = window->StartStop->Accessible();
    text.description = "Mierzy czas";
    text.shortcut = "Ctrl+Space";
    window->StartStop->SetAccessible(text);
    // The button is looked up again after the change, so the values must come from the live
    // control.
    QAccessibleInterface* button = Button("Start/Stop");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(QAccessible::Description), QString::fromUtf8("Mierzy czas"));
    EXPECT_EQ(button->text(QAccessible::Accelerator), "Ctrl+Space");
    EXPECT_EQ(button->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
              QStringList{"Ctrl+Space"});
    // Reset was left alone and still reports its own shortcut, so the change did not spread to
    // other buttons.
    EXPECT_EQ(
        Button("Reset")->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
        QStringList{"R"});
}

TEST_F(AccessibilityTest, PressActionsRunTheCommands) {
    // Starting and then taking two laps gives two rows; stopping adds a third row.
    Press("Start/Stop");
    EXPECT_TRUE(window->work->Enabled());
    Press(QString::fromUtf8("Następny"));
    Press(QString::fromUtf8("Następny"));
    EXPECT_EQ(window->czasy->Items().Count(), 2);
    Press("Start/Stop");
    EXPECT_FALSE(window->work->Enabled());
    EXPECT_EQ(window->czasy->Items().Count(), 3);
    // Clearing empties the list; closing then hides the window.
    Press(QString::fromUtf8("Wyczyść"));
    EXPECT_EQ(window->czasy->Items().Count(), 0);
    Press("Zamknij");
    EXPECT_FALSE(window->Showing());
}

TEST_F(AccessibilityTest, ListViewExposesItsRows) {
    // One lap and a stop leave two rows, and the second of them is the Stop row.
    Press("Start/Stop");
    Press(QString::fromUtf8("Następny"));
    Press("Start/Stop");
    // Queried through the list's own widget, this interface must then be the same one the window
    // lists as its child.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(QtWidgetOf(*window->czasy));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::List);
    // A screen reader announces the list by its name before reading its rows.
    EXPECT_EQ(list->text(QAccessible::Name), QString::fromUtf8("Lista czasów"));
    EXPECT_EQ(ChildrenByName()[QString::fromUtf8("Lista czasów")], list);
    EXPECT_GE(Form()->indexOfChild(list), 0);
    ASSERT_EQ(list->childCount(), 2);
    for (int row = 0; row < 2; ++row) {
        QAccessibleInterface* item = list->child(row);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->role(), QAccessible::ListItem);
        EXPECT_EQ(item->parent(), list);
        EXPECT_EQ(list->indexOfChild(item), row);
        const TListItem* lap = window->czasy->Items()[row];
        // Each row's accessible name joins the caption and both subitems, with a comma and a space
        // between them.
        const QString expected = QString::fromStdString(lap->Caption() + ", " + lap->SubItems().at(0) + ", " +
                                                        lap->SubItems().at(1));
        EXPECT_EQ(item->text(QAccessible::Name), expected);
        EXPECT_FALSE(item->state().selected);
    }
    EXPECT_TRUE(list->child(1)->text(QAccessible::Name).endsWith(", Stop"));
    // Past the last row, the list gives null rather than failing.
    EXPECT_EQ(list->child(2), nullptr);

    // Selecting a row through its action is a selection like any other: the delete caption lights up
    // and deleting takes that row.
    list->child(0)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(list->child(0)->state().selected);
    EXPECT_EQ(window->czasy->Selected(), window->czasy->Items()[0]);
    Press(QString::fromUtf8("Usuń"));
    // Deleting the selected first row leaves only the Stop row, which is now at index 0.
    ASSERT_EQ(list->childCount(), 1);
    EXPECT_TRUE(list->child(0)->text(QAccessible::Name).endsWith(", Stop"));
}

} // namespace
