#include "platform/ui/ApplicationSystem.h"

#include "platform/ui/win32/HelperWindow.h"
#include "platform/ui/win32/MessageBox.h"
#include "platform/ui/win32/TimerResolution.h"

#include <memory>

#include <windows.h>

// After windows.h, whose types it uses.
#include <commctrl.h>

namespace {

// Windows has one window system and reads the program's language from the user's settings; the
// common controls come in version 6 through the program's manifest.
class TWin32ApplicationSystem : public TApplicationSystem {
public:
    void Initialize(const std::string&, const std::string&, TWindowSystem) override {
        INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
                                      ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&controls);
        // The clock ticks every 10 ms; at the system's default tick of about 15.6 ms its timer would
        // fire at 64 a second.
        if (!resolution_)
            resolution_ = std::make_unique<TTimerResolution>();
    }

    void SetTitle(const std::string&) override {}
    void SetIcon(const std::string&) override {}
    void SetDesktopFileName(const std::string&) override {}

    int RunLoop() override {
        MSG message{};
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        return static_cast<int>(message.wParam);
    }

    void Quit() override { PostQuitMessage(0); }

    bool CanShowMessages() const override { return true; }

    void ShowError(const std::string& title, const std::string& message) override {
        ShowMessageBox(title, message);
    }

    bool Ask(const std::string& title, const std::string& question, const std::string& yes,
             const std::string& no) override {
        return AskInMessageBox(title, question, yes, no);
    }

    void ShowNotice(const std::string& title, const std::string& message) override {
        ShowNoticeBox(title, message);
    }

    // Windows tells every top-level window that the session ends, and may end the process as soon as
    // the message is answered; a hidden one of the program's own hears it whatever the forms do.
    void OnSessionEnd(std::function<void()> ending) override {
        sessionEnd_ = std::make_unique<THelperWindow>(
            THelperWindow::TKind::HiddenTopLevel,
            [ending = std::move(ending)](UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
                if (message != WM_ENDSESSION || wParam == FALSE)
                    return std::nullopt;
                try {
                    ending();
                } catch (...) {
                }
                return 0;
            });
    }

private:
    std::unique_ptr<TTimerResolution> resolution_;
    std::unique_ptr<THelperWindow> sessionEnd_;
};

} // namespace

std::unique_ptr<TApplicationSystem> TApplicationSystem::Create() {
    return std::make_unique<TWin32ApplicationSystem>();
}
