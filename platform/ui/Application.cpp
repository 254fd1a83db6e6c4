#include "platform/ui/Application.h"

#include "platform/core/Exception.h"
#include "platform/ui/AccessibleFactory.h"
#include "platform/ui/Events.h"
#include "platform/ui/Form.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <new>
#include <utility>

TApplication* Application = nullptr;

namespace {

// The windows are small and their frames smaller still (a label, a hand). Through X shared memory the
// server would answer every frame with a completion event, which wakes Qt's event thread and then the
// main thread; sent over the connection, a frame wakes nobody.
void SendFramesOverTheConnection() {
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
}

// Without a session bus libdbus would start one through dbus-launch (a program run, a daemon forked
// and left behind until the X server goes), which costs the start-up about a fifth. Where a bus
// exists, by its address or at its standard place, it is used as ever, and accessibility with it.
void AvoidSessionBusAutoLaunch() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus")))
        return;
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

// The windows are drawn by the processor and never through OpenGL. On Wayland Qt would still load the
// EGL buffer integration, and with it Mesa and LLVM: some fifty megabytes of the program's memory and a
// part of its start-up, for nothing. Qt says once on start-up that it loaded none.
void DrawWithoutOpenGL() {
    if (!qEnvironmentVariableIsSet("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION"))
        qputenv("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION", "none");
}

QtMessageHandler toolkitMessageHandler = nullptr;
const std::string* fatalMessagePrefix = nullptr;

// Qt ends the process with abort() after a fatal message, as when no window system can be reached.
// While Qt's application is being made, such a message ends the program as any start-up failure does:
// the message on standard error (no box can be shown without a window system) and the status 1.
void ExitOnFatalMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        if (toolkitMessageHandler != nullptr)
            toolkitMessageHandler(type, context, message);
        return;
    }
    std::fprintf(stderr, "%s: %s\n", fatalMessagePrefix->c_str(), message.toLocal8Bit().constData());
    std::_Exit(1);
}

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
    if (QApplication::instance() == nullptr) {
        // Where Qt's Wayland platform is missing or cannot connect, X (XWayland) serves instead.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && windowSystem_ != TWindowSystem::Automatic)
            qputenv("QT_QPA_PLATFORM", windowSystem_ == TWindowSystem::X11 ? "xcb" : "wayland;xcb");
        SendFramesOverTheConnection();
        AvoidSessionBusAutoLaunch();
        DrawWithoutOpenGL();
        // Pictures are scaled by whole pixels only; a ratio of 1.5 becomes 2, one of 1.25 stays 1.
        QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
        qtArguments_[0] = programName_.data();
        fatalMessagePrefix = &programName_;
        toolkitMessageHandler = qInstallMessageHandler(ExitOnFatalMessage);
        qtApplication_ = std::make_unique<QApplication>(qtArgumentCount_, qtArguments_);
        qInstallMessageHandler(toolkitMessageHandler);
        QApplication::setQuitOnLastWindowClosed(false);
    }
    if (!qtTranslator_ && !language_.empty()) {
        // Without the translation installed Qt's texts stay English; the program works all the same.
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(QStringLiteral("qtbase_") + QString::fromStdString(language_),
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

int TApplication::StartAndRun(const std::function<void()>& startUp) {
    std::string failure;
    try {
        startUp();
        return Run();
    } catch (const std::bad_alloc&) {
        failure = EOutOfMemory().Message();
    } catch (const std::exception& error) {
        failure = error.what();
    } catch (...) {
        failure = "Unknown error";
    }
    ShowStartUpFailure(failure);
    return 1;
}

void TApplication::ShowStartUpFailure(const std::string& message) {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr)
        ShowException(message);
    else
        std::fprintf(stderr, "%s: %s\n", programName_.c_str(), message.c_str());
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
