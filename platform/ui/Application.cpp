#include "Application.h"

#include "Events.h"
#include "Exception.h"
#include "Form.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <iostream>
#include <new>

TApplication* Application = nullptr;

namespace {

// Qt keeps references to argc and argv for the life of the application.
int qtArgumentCount = 1;
char qtProgramName[] = "tikmer";
char* qtArguments[] = {qtProgramName, nullptr};

} // namespace

TApplication::TApplication() : TComponent(nullptr) {
    if (Application == nullptr)
        Application = this;
}

TApplication::~TApplication() {
    // The forms must go while Qt's application still exists; the owner's destructor would free them
    // only after qtApplication_ is gone.
    while (ComponentCount() > 0)
        delete Components(ComponentCount() - 1);
    qtApplication_.reset();
    if (Application == this)
        Application = nullptr;
}

void TApplication::Initialize() {
    if (QApplication::instance() == nullptr) {
        qtApplication_ = std::make_unique<QApplication>(qtArgumentCount, qtArguments);
        QApplication::setQuitOnLastWindowClosed(false);
    }
}

void TApplication::SetTitle(const std::string& title) {
    title_ = title;
    QApplication::setApplicationDisplayName(QString::fromStdString(title));
    if (mainForm_ != nullptr)
        mainForm_->ApplyTitle(title_);
}

void TApplication::SetIcon(const std::string& file) {
    QApplication::setWindowIcon(QIcon(QString::fromStdString(file)));
}

void TApplication::AddForm(TForm* form) {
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
    return QApplication::exec();
}

void TApplication::Terminate() {
    QApplication::quit();
}

void TApplication::Minimize() {
    if (mainForm_ != nullptr)
        mainForm_->Minimize();
}

void TApplication::ShowException(const std::exception& error) {
    ShowException(std::string(error.what()));
}

void TApplication::ShowException(const std::string& message) {
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(title_), QString::fromStdString(message),
                    QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void TApplication::FormDestroyed(TForm* form) {
    if (mainForm_ == form)
        mainForm_ = nullptr;
}

void TApplication::FormClosed(TForm* form) {
    if (mainForm_ == form)
        Terminate();
}

void CallHandler(const std::function<void()>& handler) {
    if (!handler)
        return;
    std::string message;
    try {
        handler();
        return;
    } catch (const std::bad_alloc&) {
        message = EOutOfMemory().Message();
    } catch (const std::exception& error) {
        message = error.what();
    } catch (...) {
        message = "Unknown error";
    }
    if (Application != nullptr)
        Application->ShowException(message);
    else
        std::cerr << message << '\n';
}
