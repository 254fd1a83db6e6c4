#include "Application.h"

#include "AccessibleFactory.h"
#include "Events.h"
#include "Exception.h"
#include "Form.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>
#include <iostream>
#include <new>
#include <utility>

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
    if (qtTranslator_)
        QCoreApplication::removeTranslator(qtTranslator_.get());
    qtTranslator_.reset();
    qtApplication_.reset();
    if (Application == this)
        Application = nullptr;
}

void TApplication::Initialize() {
    if (QApplication::instance() == nullptr) {
        // The window is cut out of its picture by a shape, which X keeps but Wayland only applies to
        // input; so where an X server is at hand (XWayland too) the program speaks to it, unless the
        // user has chosen a platform.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
            qputenv("QT_QPA_PLATFORM", "xcb");
        // Pictures are scaled by whole pixels only; a ratio of 1.5 becomes 2, one of 1.25 stays 1.
        QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
        qtApplication_ = std::make_unique<QApplication>(qtArgumentCount, qtArguments);
        QApplication::setQuitOnLastWindowClosed(false);
    }
    if (!qtTranslator_) {
        // Without the translation installed Qt's texts stay English; the program works all the same.
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(QStringLiteral("qtbase_pl"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
            QCoreApplication::installTranslator(translator.get()))
            qtTranslator_ = std::move(translator);
    }
    InstallAccessibleFactory();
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

void TApplication::SetDesktopFileName(const std::string& name) {
    QGuiApplication::setDesktopFileName(QString::fromStdString(name));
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
