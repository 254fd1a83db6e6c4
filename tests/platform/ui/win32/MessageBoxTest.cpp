/*
 * Checks that ShowMessageBox turns UTF-8 title and text into the UTF-16 strings the box shows, and
 * that the box is owned by the active window. A layered window driven by a do-nothing event sink
 * is shown and made active. A TMessageBoxWatcher on another thread then records the box and
 * presses OK, so the modal call returns and the recorded title, texts and owner can be compared.
 */
#include "platform/ui/win32/MessageBox.h"

#include "platform/ui/Control.h"
#include "platform/ui/FormWindowEvents.h"
#include "platform/ui/win32/LayeredWindow.h"
#include "tests/platform/ui/win32/MessageBoxWatcher.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

// Every callback is a no-op: the whole window counts as inside its shape, the cursor is the
// default and no key press is handled.
class TQuietForm : public TFormWindowEvents {
public:
    void Compose(TControlCanvas&, const TRect&) override {}
    bool InShape(TPoint) const override { return true; }
    TCursor CursorAt(TPoint) const override { return TCursor::crDefault; }
    void PointerMoved(TPoint, TPoint, TShiftState) override {}
    void PointerLeft() override {}
    void PointerEnteredWindowedControl(TControl*) override {}
    void ButtonPressed(TPoint, TMouseButton, TShiftState, bool) override {}
    void ButtonReleased(TPoint, TMouseButton) override {}
    void PointerCaptureLost() override {}
    bool KeyPressed(const TKeyPress&) override { return false; }
    bool KeyReleased(const TKeyPress&) override { return false; }
    void FocusChanged(TControl*) override {}
    void ActivationChanged(bool) override {}
    void CloseRequested() override {}
    void SettingsChanged() override {}
};

} // namespace

TEST(MessageBox, ShowsTheUtf8TitleAndTextOwnedByTheActiveWindow) {
    TQuietForm form;
    TLayeredWindow window(form, 1);
    window.SetClientSize(40, 30);
    window.ShowCentred();
    // The owner check needs this window to be the active one when the box opens, hence the assert
    // before going on.
    SetActiveWindow(window.Handle());
    ASSERT_EQ(GetActiveWindow(), window.Handle());

    // The watcher must exist before ShowMessageBox, which blocks this thread until the watcher's
    // thread presses OK.
    TMessageBoxWatcher watcher;
    ShowMessageBox("Błąd", "Nie można zapisać „wyniki.txt”");
    // Seen joins the watcher thread, so the result is final when read.
    const auto seen = watcher.Seen();
    ASSERT_TRUE(seen.has_value()) << "no message box showed";
    EXPECT_EQ(seen->Title, L"B\u0142\u0105d");
    EXPECT_THAT(seen->Texts,
                testing::Contains(std::wstring(L"Nie mo\u017cna zapisa\u0107 \u201ewyniki.txt\u201d")));
    EXPECT_EQ(seen->Owner, window.Handle());
}
