/*
 * Wraps the system's application object. The first TApplication becomes the global Application,
 * forwards settings, titles and dialogs to system_, and owns the forms as its components. The
 * first form added becomes the main form: it takes the title, and its closing ends the loop.
 * Initialize passes on the earlier setters, so they must come first. CallHandler and StartAndRun
 * turn exceptions into messages shown through the application, or written to standard error.
 */
#include "platform/ui/Application.h"

#include "platform/core/Exception.h"
#include "platform/ui/Events.h"
#include "platform/ui/Form.h"

#include <cstdio>
#include <iostream>
#include <new>

TApplication* Application = nullptr;

// When the session ends, the forms go at once, as at the end of Run: a form's destructor is the
// program's normal end.
TApplication::TApplication() : TComponent(nullptr), system_(TApplicationSystem::Create()) {
    // Only the first instance claims the global; a later one leaves it pointing at the first.
    if (Application == nullptr)
        Application = this;
    system_->OnSessionEnd([this] {
        DestroyForms();
        Terminate();
    });
}

TApplication::~TApplication() {
    // The forms must go while the system's application still exists; the owner's destructor would
    // free them only after system_ is gone.
    DestroyForms();
    // Reset here so the system object is gone before the base destructor runs, which by then finds
    // no components left.
    system_.reset();
    if (Application == this)
        Application = nullptr;
}

void TApplication::SetProgramName(const std::string& name) {
    programName_ = name;
}

void TApplication::SetLanguage(const std::string& language) {
    language_ = language;
}

void TApplication::SetWindowSystem(TWindowSystem system) {
    windowSystem_ = system;
}

void TApplication::Initialize() {
    system_->Initialize(programName_, language_, windowSystem_);
}

void TApplication::SetTitle(const std::string& title) {
    title_ = title;
    // The title is also stored, because dialogs and a main form added later take title_.
    system_->SetTitle(title);
    if (mainForm_ != nullptr)
        mainForm_->ApplyTitle(title_);
}

void TApplication::SetIcon(const std::string& file) {
    system_->SetIcon(file);
}

void TApplication::SetDesktopFileName(const std::string& name) {
    system_->SetDesktopFileName(name);
}

void TApplication::AddForm(TForm* form) {
    // Only the first form added becomes the main form. DoCreate runs for every form, after any
    // title is applied.
    if (mainForm_ == nullptr) {
        mainForm_ = form;
        form->ApplyTitle(title_);
    }
    form->DoCreate();
}

int TApplication::Run() {
    if (mainForm_ == nullptr)
        return 0;
    mainForm_->Show();
    return system_->RunLoop();
}

int TApplication::StartAndRun(const std::function<void()>& startUp) {
    // The message is taken inside the catch but shown after it. Any exception from startUp or from
    // Run, the loop included, ends in exit code 1.
    std::string failure;
    try {
        startUp();
        return Run();
    } catch (...) {
        failure = CurrentExceptionMessage();
    }
    ShowStartUpFailure(failure);
    return 1;
}

void TApplication::ShowStartUpFailure(const std::string& message) {
    // Before the system can show dialogs, the failure goes to standard error as "name: message".
    if (system_->CanShowMessages())
        ShowException(message);
    else
        std::fprintf(stderr, "%s: %s\n", programName_.c_str(), message.c_str());
}

void TApplication::DestroyForms() {
    // Deletes from the last component backward and re-reads the count each pass. This relies on
    // each delete taking the form out of the list, or the loop would not end.
    while (ComponentCount() > 0)
        delete Components(ComponentCount() - 1);
}

void TApplication::Terminate() {
    system_->Quit();
}

void TApplication::Minimize() {
    if (mainForm_ != nullptr)
        mainForm_->Minimize();
}

void TApplication::ShowException(const std::exception& error) {
    ShowException(std::string(error.what()));
}

void TApplication::ShowException(const std::string& message) {
    system_->ShowError(title_, message);
}

bool TApplication::Ask(const std::string& question, const std::string& yes, const std::string& no) {
    return system_->Ask(title_, question, yes, no);
}

void TApplication::ShowNotice(const std::string& message) {
    system_->ShowNotice(title_, message);
}

void TApplication::FormDestroyed(TForm* form) {
    // Clearing mainForm_ keeps SetTitle, Run and Minimize from reaching a deleted form.
    if (mainForm_ == form)
        mainForm_ = nullptr;
}

void TApplication::FormClosed(TForm* form) {
    // Closing any form other than the main one leaves the program running.
    if (mainForm_ == form)
        Terminate();
}

void CallHandler(const std::function<void()>& handler) {
    if (!handler)
        return;
    // Exceptions from handlers never propagate. The message is shown through the global
    // application when one exists, and otherwise printed to standard error.
    std::string message;
    try {
        handler();
        return;
    } catch (...) {
        message = CurrentExceptionMessage();
    }
    if (Application != nullptr)
        Application->ShowException(message);
    else
        std::cerr << message << '\n';
}
