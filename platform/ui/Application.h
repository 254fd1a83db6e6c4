#pragma once

#include "Component.h"

#include <exception>
#include <memory>
#include <string>

class QApplication;
class QTranslator;
class TForm;

// The application object: owns Qt's application, the forms and the message loop.
class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    // Starts Qt without the user's command line: the program reads no arguments, and Qt must not
    // act on any either. Qt's own texts (dialog buttons, message boxes) are Polish whatever the
    // user's locale, as are the program's; a screen's device pixel ratio is rounded to a whole number;
    // the forms and list views are made known to assistive technology.
    void Initialize();

    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& title);
    // The program's icon, shown for windows that have none of their own; read from a picture file or a
    // Qt resource path (":/...").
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
    void Terminate();
    void Minimize();

    // The default handler for exceptions that reach the message loop: a message box with the
    // exception's message; the program goes on.
    void ShowException(const std::exception& error);
    void ShowException(const std::string& message);

    // Called by forms.
    void FormDestroyed(TForm* form);
    void FormClosed(TForm* form);

    std::string ClassName() const override { return "TApplication"; }

private:
    void AddForm(TForm* form);

    std::unique_ptr<QApplication> qtApplication_;
    std::unique_ptr<QTranslator> qtTranslator_;
    std::string title_;
    TForm* mainForm_ = nullptr;
};

extern TApplication* Application;
