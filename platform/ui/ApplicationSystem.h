#pragma once

#include <functional>
#include <memory>
#include <string>

// The window system the application speaks to, where the user has chosen none (QT_QPA_PLATFORM).
// Wayland falls back to X where Qt cannot speak Wayland. Windows has one window system.
enum class TWindowSystem { Automatic, X11, Wayland };

// The system's side of the application object: its toolkit or window classes, the message loop and
// the message box.
class TApplicationSystem {
public:
    virtual ~TApplicationSystem() = default;

    // Made by the backend of the system the program is built for.
    static std::unique_ptr<TApplicationSystem> Create();

    // Starts the toolkit without the user's command line. The toolkit's own texts are in the language
    // (such as "pl") where it has them. Where no window system can be reached at all, ends the
    // process with 1 and one line on standard error rather than aborting: that no desktop was found,
    // or which one could not be reached and the system's reason.
    virtual void Initialize(const std::string& programName, const std::string& language,
                            TWindowSystem system) = 0;
    virtual void SetTitle(const std::string& title) = 0;
    virtual void SetIcon(const std::string& file) = 0;
    virtual void SetDesktopFileName(const std::string& name) = 0;
    // Dispatches messages until Quit; returns the loop's result.
    virtual int RunLoop() = 0;
    virtual void Quit() = 0;
    // Whether a message box can be shown (the toolkit has been started).
    virtual bool CanShowMessages() const = 0;
    // A modal error box over the application's windows.
    virtual void ShowError(const std::string& title, const std::string& message) = 0;
    // A modal question with two buttons, yes the default one; true when the user chose yes. Escape,
    // where the system lets a box be closed, chooses no.
    virtual bool Ask(const std::string& title, const std::string& question, const std::string& yes,
                     const std::string& no) = 0;
    // ending runs when the system ends the user's session and would end the program before its
    // message loop finishes (Windows), so that the program's normal end is done in time. Where the
    // session's end closes the windows as the user does (X, Wayland), it is not needed.
    virtual void OnSessionEnd(std::function<void()> ending) = 0;
    // Something the user should know that needs no answer, where the system shows such things: on
    // standard error on Linux, in a message box on Windows.
    virtual void ShowNotice(const std::string& title, const std::string& message) = 0;
};
