#include "platform/ui/win32/MessageBox.h"

#include "platform/ui/win32/DibSurface.h"
#include "platform/ui/win32/LayeredWindow.h"
#include "tests/platform/ui/win32/MessageBoxWatcher.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

class TQuietSink : public TLayeredWindowSink {
public:
    TQuietSink() { Surface.SetSize(40, 30); }
    const TDibSurface& Composed(const TRect&) override { return Surface; }
    void PointerMoved(TPoint) override {}
    void PointerLeft() override {}
    void ButtonPressed(TPoint, TMouseButton, TShiftState, bool) override {}
    void ButtonReleased(TPoint, TMouseButton) override {}
    bool HandCursorAt(TPoint) override { return false; }
    bool InShape(TPoint) const override { return true; }
    void CloseRequested() override {}
    void SettingsChanged() override {}

    TDibSurface Surface;
};

} // namespace

TEST(MessageBox, ShowsTheUtf8TitleAndTextOwnedByTheActiveWindow) {
    TQuietSink sink;
    TLayeredWindow window(sink, 1);
    window.SetClientSize(40, 30);
    window.ShowCentred();
    SetActiveWindow(window.Handle());
    ASSERT_EQ(GetActiveWindow(), window.Handle());

    TMessageBoxWatcher watcher;
    ShowMessageBox("Błąd", "Nie można zapisać „wyniki.txt”");
    const auto seen = watcher.Seen();
    ASSERT_TRUE(seen.has_value()) << "no message box showed";
    EXPECT_EQ(seen->Title, L"B\u0142\u0105d");
    EXPECT_THAT(seen->Texts,
                testing::Contains(std::wstring(L"Nie mo\u017cna zapisa\u0107 \u201ewyniki.txt\u201d")));
    EXPECT_EQ(seen->Owner, window.Handle());
}
