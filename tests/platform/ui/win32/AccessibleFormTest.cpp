/*
 * Checks the accessibility object a TForm gives a client in the same process, fetched through
 * AccessibleObjectFromWindow with OBJID_CLIENT. The fixture lays out a label, two images and a
 * list view, then shows the form. Each test reads the object's MSAA answers: names and roles,
 * refused child ids, the default action, locations and hit tests, navigation, and calls on a
 * reference kept after the form is gone. The tests expect four children, numbered 1 to 4: the
 * label, the start image, the clear image (named by the caption over it) and the list, which alone
 * is its own window.
 */
#include "platform/ui/win32/AccessibleForm.h"

#include "platform/ui/Form.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListView.h"
#include "platform/ui/win32/ComApartment.h"
#include "platform/ui/win32/ComPtr.h"
#include "platform/ui/win32/FormWindow.h"
#include "tests/platform/ui/win32/MessagePump.h"
#include "tests/support/win32/AccessibleCalls.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The form's client object as a client of the same process gets it: through WM_GETOBJECT.
class AccessibleFormTest : public testing::Test {
protected:
    // The whole layout is built and shown before the client object is asked for; an ASSERT failing
    // here stops the fixture and gtest skips the test body.
    void SetUp() override {
        form = std::make_unique<TForm>(nullptr);
        form->SetClientSize(200, 120);
        form->ApplyTitle("Stoper");
        // The controls are created with the form as owner and are not deleted here; only start and
        // list keep pointers for the tests.
        auto* time = new TLabel(form.get());
        time->SetCaption("00:00:01.000");
        Place(*time, {10, 10, 80, 14});
        start = new TImage(form.get());
        Place(*start, {10, 40, 30, 30});
        // Counts clicks so that the default action test can see when, and how often, OnClick runs.
        start->OnClick = [this](TPersistent*) { ++clicks; };
        // The four strings come back for child 2 as its name, description, default action and
        // keyboard shortcut.
        start->SetAccessible({"Start", "Mierzy czas", "Naciśnij", "Space"});
        auto* clear = new TImage(form.get());
        Place(*clear, {60, 40, 40, 20});
        // An empty OnClick is enough for the tests to expect a push button with the default action
        // "Press" and no text of its own.
        clear->OnClick = [](TPersistent*) {};
        auto* caption = new TLabel(form.get());
        caption->SetCaption("Wyczyść");
        // The caption's bounds cover the clear image's {60, 40, 40, 20} and reach 4 more rows, to
        // y 64; the hit test at (70, 62) falls in that strip and still expects child 3.
        Place(*caption, {60, 40, 40, 24});
        list = new TListView(form.get());
        list->SetAccessible({"Lista czasów", "", "", ""});
        Place(*list, {10, 80, 180, 36});
        form->Show();
        ASSERT_TRUE(form->Showing());
        ASSERT_TRUE(SUCCEEDED(AccessibleObjectFromWindow(Window(), static_cast<DWORD>(OBJID_CLIENT),
                                                         __uuidof(IAccessible), client.ReceiveVoid())));
        ASSERT_TRUE(client);
    }

    // The client reference is dropped while the form still exists, and the form is destroyed
    // before the apartment member goes.
    void TearDown() override {
        client.Reset();
        form.reset();
    }

    // The bounds are in layout units; OnScreen and the location test scale them by the window's
    // Scale.
    void Place(TControl& control, TRect bounds) {
        control.SetBounds(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
        control.SetParent(form.get());
    }

    HWND Window() const { return Win32WindowOf(*form).Handle(); }

    // A point of the layout on the screen.
    POINT OnScreen(int x, int y) const {
        // Scales layout units to client pixels, then ClientToScreen offsets them by the client
        // origin; with scale 2, (10, 40) becomes (20, 80) before the offset.
        const int scale = Win32WindowOf(*form).Scale();
        POINT point{x * scale, y * scale};
        ClientToScreen(Window(), &point);
        return point;
    }

    // A client of the object joins an apartment first.
    TComApartment apartment;
    std::unique_ptr<TForm> form;
    TImage* start = nullptr;
    TListView* list = nullptr;
    int clicks = 0;
    TComPtr<IAccessible> client;
};

// Five controls are placed, but the expected count is 4: the caption label does not count as a
// child of its own.
TEST_F(AccessibleFormTest, ReadsTheSharedRulesAsMsaa) {
    long count = 0;
    ASSERT_EQ(client->get_accChildCount(&count), S_OK);
    ASSERT_EQ(count, 4);
    struct Case {
        long id;
        long role;
        const wchar_t* name;
        const wchar_t* value;
        const wchar_t* description;
        const wchar_t* action;
        const wchar_t* shortcut;
    };
    const Case cases[] = {
        {CHILDID_SELF, ROLE_SYSTEM_CLIENT, L"Stoper", L"", L"", L"", L""},
        {1, ROLE_SYSTEM_STATICTEXT, L"00:00:01.000", L"00:00:01.000", L"", L"", L""},
        {2, ROLE_SYSTEM_PUSHBUTTON, L"Start", L"", L"Mierzy czas", L"Naciśnij", L"Space"},
        {3, ROLE_SYSTEM_PUSHBUTTON, L"Wyczyść", L"", L"", L"Press", L""},
        {4, ROLE_SYSTEM_LIST, L"Lista czasów", L"", L"", L"", L""},
    };
    for (const Case& c : cases) {
        VARIANT role;
        ASSERT_EQ(client->get_accRole(ChildId(c.id), &role), S_OK) << c.id;
        EXPECT_EQ(role.vt, VT_I4);
        EXPECT_EQ(role.lVal, c.role) << c.id;
        EXPECT_EQ(Text([&](BSTR* t) { return client->get_accName(ChildId(c.id), t); }), c.name) << c.id;
        EXPECT_EQ(Text([&](BSTR* t) { return client->get_accValue(ChildId(c.id), t); }), c.value) << c.id;
        EXPECT_EQ(Text([&](BSTR* t) { return client->get_accDescription(ChildId(c.id), t); }), c.description)
            << c.id;
        EXPECT_EQ(Text([&](BSTR* t) { return client->get_accDefaultAction(ChildId(c.id), t); }), c.action)
            << c.id;
        EXPECT_EQ(Text([&](BSTR* t) { return client->get_accKeyboardShortcut(ChildId(c.id), t); }),
                  c.shortcut)
            << c.id;
    }
    // Graphic controls are simple elements; the list is the system's own window.
    TComPtr<IDispatch> child;
    // The start image gives no IDispatch of its own: S_FALSE and a null child.
    EXPECT_EQ(client->get_accChild(ChildId(2), child.Receive()), S_FALSE);
    EXPECT_FALSE(child);
    // The list gives a full IAccessible, whose window must be a child of the form's window and
    // whose own client object carries the name set through SetAccessible.
    ASSERT_EQ(client->get_accChild(ChildId(4), child.Receive()), S_OK);
    TComPtr<IAccessible> listWindow;
    ASSERT_EQ(child->QueryInterface(__uuidof(IAccessible), listWindow.ReceiveVoid()), S_OK);
    HWND window = nullptr;
    ASSERT_EQ(WindowFromAccessibleObject(listWindow.Get(), &window), S_OK);
    EXPECT_EQ(GetParent(window), Window());
    TComPtr<IAccessible> shown;
    ASSERT_EQ(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                         shown.ReceiveVoid()),
              S_OK);
    EXPECT_EQ(Text([&](BSTR* t) { return shown->get_accName(ChildId(CHILDID_SELF), t); }), L"Lista czasów");
}

// Id 5 is one past the four children, -1 is negative, and a VT_BSTR VARIANT is no id at all; each
// must be refused without writing the out-parameter.
TEST_F(AccessibleFormTest, RefusesChildIdsThatNameNothing) {
    VARIANT text;
    VariantInit(&text);
    text.vt = VT_BSTR;
    text.bstrVal = nullptr;
    const VARIANT wrong[] = {ChildId(5), ChildId(-1), text};
    for (const VARIANT& child : wrong) {
        BSTR name = nullptr;
        EXPECT_EQ(client->get_accName(child, &name), E_INVALIDARG);
        EXPECT_EQ(name, nullptr);
        EXPECT_EQ(client->accDoDefaultAction(child), E_INVALIDARG);
    }
    // A null out-pointer is reported as E_POINTER rather than dereferenced.
    EXPECT_EQ(client->get_accChildCount(nullptr), E_POINTER);
}

// The action only posts the click: right after the call the count is still 0, pumping brings it to
// 1, and the further 50 ms of pumping shows that no second click follows.
TEST_F(AccessibleFormTest, TheDefaultActionClicksOnceTheCallHasReturned) {
    ASSERT_EQ(client->accDoDefaultAction(ChildId(2)), S_OK);
    EXPECT_EQ(clicks, 0) << "the click waits for the message queue";
    EXPECT_TRUE(PumpMessagesUntil([&] { return clicks == 1; }, std::chrono::seconds(5)));
    PumpMessagesFor(std::chrono::milliseconds(50));
    EXPECT_EQ(clicks, 1);
    // A label and the client object itself report that they have no default action.
    EXPECT_EQ(client->accDoDefaultAction(ChildId(1)), DISP_E_MEMBERNOTFOUND) << "a label has no action";
    EXPECT_EQ(client->accDoDefaultAction(ChildId(CHILDID_SELF)), DISP_E_MEMBERNOTFOUND);
}

TEST_F(AccessibleFormTest, PlacesAndFindsItsChildrenOnTheScreen) {
    long left = 0, top = 0, width = 0, height = 0;
    // Location is in screen pixels: the corner is OnScreen(10, 40) and the size is 30 layout units
    // times Scale.
    ASSERT_EQ(client->accLocation(&left, &top, &width, &height, ChildId(2)), S_OK);
    const POINT corner = OnScreen(10, 40);
    const int scale = Win32WindowOf(*form).Scale();
    EXPECT_EQ(left, corner.x);
    EXPECT_EQ(top, corner.y);
    EXPECT_EQ(width, 30 * scale);
    EXPECT_EQ(height, 30 * scale);

    struct Case {
        POINT point;
        VARTYPE type;
        long id;
    };
    // (20, 50) is inside start {10, 40, 30, 30}, (20, 15) inside the label, (150, 20) on no
    // control so the form itself, (50, 100) inside the list so a dispatch, and (-5, -5) outside
    // the client so VT_EMPTY.
    const Case cases[] = {
        {OnScreen(20, 50), VT_I4, 2},        {OnScreen(70, 62), VT_I4, 3}, // on the caption, past its button
        {OnScreen(20, 15), VT_I4, 1},        {OnScreen(150, 20), VT_I4, CHILDID_SELF},
        {OnScreen(50, 100), VT_DISPATCH, 0}, {OnScreen(-5, -5), VT_EMPTY, 0},
    };
    for (const Case& c : cases) {
        VARIANT found;
        // Only the VARIANT is checked; VariantClear releases the list's dispatch when one comes
        // back.
        client->accHitTest(c.point.x, c.point.y, &found);
        EXPECT_EQ(found.vt, c.type) << c.point.x << "," << c.point.y;
        if (found.vt == VT_I4) {
            EXPECT_EQ(found.lVal, c.id) << c.point.x << "," << c.point.y;
        }
        VariantClear(&found);
    }
}

// Order follows the children's numbers; the last child is the list, which comes back as
// VT_DISPATCH, and nothing comes before child 1.
TEST_F(AccessibleFormTest, NavigatesInTheRulesOrder) {
    VARIANT next;
    ASSERT_EQ(client->accNavigate(NAVDIR_FIRSTCHILD, ChildId(CHILDID_SELF), &next), S_OK);
    EXPECT_EQ(next.lVal, 1);
    ASSERT_EQ(client->accNavigate(NAVDIR_NEXT, ChildId(2), &next), S_OK);
    EXPECT_EQ(next.lVal, 3);
    ASSERT_EQ(client->accNavigate(NAVDIR_LASTCHILD, ChildId(CHILDID_SELF), &next), S_OK);
    EXPECT_EQ(next.vt, VT_DISPATCH);
    // Releases the list's dispatch before next is written again.
    VariantClear(&next);
    EXPECT_EQ(client->accNavigate(NAVDIR_PREVIOUS, ChildId(1), &next), S_FALSE);
    EXPECT_EQ(next.vt, VT_EMPTY);
}

// The copy keeps the COM object alive after the form is destroyed; every call then fails with
// RPC_E_DISCONNECTED, and the count is set to 0 over its earlier 7.
TEST_F(AccessibleFormTest, AnObjectKeptAfterItsFormFailsAsDisconnected) {
    TComPtr<IAccessible> kept = client;
    client.Reset();
    form.reset();
    long count = 7;
    EXPECT_EQ(kept->get_accChildCount(&count), RPC_E_DISCONNECTED);
    EXPECT_EQ(count, 0);
    BSTR name = nullptr;
    EXPECT_EQ(kept->get_accName(ChildId(CHILDID_SELF), &name), RPC_E_DISCONNECTED);
    EXPECT_EQ(kept->accDoDefaultAction(ChildId(2)), RPC_E_DISCONNECTED);
}

} // namespace
