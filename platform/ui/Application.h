#pragma once

#include "platform/core/Component.h"
#include "platform/ui/ApplicationSystem.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>

class TForm;

// The application object: owns the system's application (on Linux Qt's), the forms and the message
// loop.
class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    // Set before Initialize. The name the window system knows the program by.
    void SetProgramName(const std::string& name);
    // The language (such as "pl") of the toolkit's own texts (dialog buttons, message boxes) whatever
    // the user's locale; without it they follow the locale.
    void SetLanguage(const std::string& language);
    void SetWindowSystem(TWindowSystem system);

    // Starts the toolkit without the user's command line: the program reads no arguments, and the
    // toolkit must not act on any either. The toolkit's texts are in the language set; a screen's
    // scale is rounded to a whole number; the forms and list views are made known to assistive
    // technology.
    void Initialize();

    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& title);
    // The program's icon, shown for windows that have none of their own; read from a picture file or a
    // resource of the program.
    void SetIcon(const std::string& file);
    // The name of the program's desktop entry without ".desktop", by which desktops link its windows
    // to the entry.
    void SetDesktopFileName(const std::string& name);

    // Creates a form owned by the application, stores it in reference before the form's creation
    // handler runs, then runs that handler. The first form created is the main form.
    template <class T> void CreateForm(T*& reference) {
        T* form = new T(this);
        reference = form;
        AddForm(form);
    }

    TForm* MainForm() const { return mainForm_; }
    // Shows the main form centred on the screen and dispatches messages until it is closed.
    int Run();
    // Runs the program's start-up (startUp initialises the application and creates its forms), then
    // Run. An exception raised during start-up ends the program: its message is shown in a message
    // box, or on standard error where no box can be shown, and the result is 1. Where the window system
    // cannot be reached at all, Initialize ends the process with 1 and the toolkit's message on
    // standard error rather than aborting.
    int StartAndRun(const std::function<void()>& startUp);
    void Terminate();
    void Minimize();

    // The default handler for exceptions that reach the message loop: a message box with the
    // exception's message; the program goes on.
    void ShowException(const std::exception& error);
    void ShowException(const std::string& message);
    // A question under the application's title with the two answers' words; true for yes, the default.
    bool Ask(const std::string& question, const std::string& yes, const std::string& no);
    // A notice under the application's title that needs no answer (see TApplicationSystem::ShowNotice).
    void ShowNotice(const std::string& message);

    // Called by forms.
    void FormDestroyed(TForm* form);
    void FormClosed(TForm* form);

    std::string ClassName() const override { return "TApplication"; }

private:
    void AddForm(TForm* form);
    void DestroyForms();
    void ShowStartUpFailure(const std::string& message);

    std::string programName_ = "application";
    std::string language_;
    TWindowSystem windowSystem_ = TWindowSystem::Automatic;
    std::unique_ptr<TApplicationSystem> system_;
    std::string title_;
    TForm* mainForm_ = nullptr;
};

extern TApplication* Application;
