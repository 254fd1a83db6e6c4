#include "platform/ui/ApplicationSystem.h"

#include "platform/ui/qt/AccessibleFactory.h"
#include "platform/ui/qt/Desktop.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

QtMessageHandler toolkitMessageHandler = nullptr;
const std::string* fatalMessagePrefix = nullptr;
// While Qt's application is being made, its messages wait here: a start that fails for want of a
// desktop ends with one line of the program's own instead.
bool holdingMessages = false;
struct THeldMessage {
    QtMsgType type;
    const char* category;
    QString text;
};
std::vector<THeldMessage>* heldMessages = nullptr;

void PassOn(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (toolkitMessageHandler != nullptr)
        toolkitMessageHandler(type, context, message);
}

// Qt ends the process with abort() after a fatal message, as when no window system can be reached.
// While Qt's application is being made, such a message ends the program as any start-up failure does:
// a message on standard error (no box can be shown without a window system) and the status 1: the
// desktop's own, where it has one, or Qt's.
void FilterMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        if (IsDesktopNotice(context.category, message))
            return;
        if (holdingMessages)
            heldMessages->push_back({type, context.category, message});
        else
            PassOn(type, context, message);
        return;
    }
    if (!holdingMessages) {
        PassOn(type, context, message);
        return;
    }
    std::string line = NoDesktopMessage();
    if (line.empty())
        line = message.toLocal8Bit().constData();
    std::fprintf(stderr, "%s: %s\n", fatalMessagePrefix->c_str(), line.c_str());
    std::_Exit(1);
}

// Messages held while Qt's application was made go out now that it stands.
void ReleaseHeldMessages() {
    holdingMessages = false;
    for (const THeldMessage& held : *heldMessages) {
        const QMessageLogContext context(nullptr, 0, nullptr, held.category);
        PassOn(held.type, context, held.text);
    }
    heldMessages->clear();
}

} // namespace

namespace {

class TQtApplicationSystem : public TApplicationSystem {
public:
    ~TQtApplicationSystem() override {
        if (heldMessages == &heldMessages_) {
            qInstallMessageHandler(toolkitMessageHandler);
            heldMessages = nullptr;
        }
        if (translator_)
            QCoreApplication::removeTranslator(translator_.get());
        translator_.reset();
        application_.reset();
    }

    void Initialize(const std::string& programName, const std::string& language,
                    TWindowSystem system) override {
        if (QApplication::instance() == nullptr) {
            PrepareDesktop(system);
            // Pictures are scaled by whole pixels only; a ratio of 1.5 becomes 2, one of 1.25 stays 1.
            QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
            programName_ = programName;
            arguments_[0] = programName_.data();
            fatalMessagePrefix = &programName_;
            heldMessages = &heldMessages_;
            holdingMessages = true;
            toolkitMessageHandler = qInstallMessageHandler(FilterMessages);
            WhileFontsWarmUp(
                [this] { application_ = std::make_unique<QApplication>(argumentCount_, arguments_); });
            ReleaseHeldMessages();
            QApplication::setQuitOnLastWindowClosed(false);
        }
        if (!translator_ && !language.empty()) {
            // Without the translation installed Qt's texts stay English; the program works all the same.
            auto translator = std::make_unique<QTranslator>();
            if (translator->load(QStringLiteral("qtbase_") + QString::fromStdString(language),
                                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
                QCoreApplication::installTranslator(translator.get()))
                translator_ = std::move(translator);
        }
        InstallAccessibleFactory();
    }

    void SetTitle(const std::string& title) override {
        QApplication::setApplicationDisplayName(QString::fromStdString(title));
    }

    void SetIcon(const std::string& file) override {
        QApplication::setWindowIcon(QIcon(QString::fromStdString(file)));
    }

    void SetDesktopFileName(const std::string& name) override {
        QGuiApplication::setDesktopFileName(QString::fromStdString(name));
    }

    int RunLoop() override { return QApplication::exec(); }

    void Quit() override { QApplication::quit(); }

    bool CanShowMessages() const override {
        return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    }

    void ShowError(const std::string& title, const std::string& message) override {
        QMessageBox box(QMessageBox::Critical, QString::fromStdString(title), QString::fromStdString(message),
                        QMessageBox::Ok);
        box.setWindowModality(Qt::ApplicationModal);
        box.exec();
    }

    bool Ask(const std::string& title, const std::string& question, const std::string& yes,
             const std::string& no) override {
        QMessageBox box(QMessageBox::Question, QString::fromStdString(title),
                        QString::fromStdString(question));
        QPushButton* yesButton = box.addButton(QString::fromStdString(yes), QMessageBox::YesRole);
        QPushButton* noButton = box.addButton(QString::fromStdString(no), QMessageBox::NoRole);
        box.setDefaultButton(yesButton);
        box.setEscapeButton(noButton);
        box.setWindowModality(Qt::ApplicationModal);
        box.exec();
        return box.clickedButton() == yesButton;
    }

    void OnSessionEnd(std::function<void()>) override {}

    void ShowNotice(const std::string&, const std::string& message) override {
        std::fprintf(stderr, "%s: %s\n", programName_.c_str(), message.c_str());
    }

private:
    std::string programName_;
    // Qt keeps references to argc and argv for the life of the application.
    int argumentCount_ = 1;
    char* arguments_[2] = {nullptr, nullptr};
    std::unique_ptr<QApplication> application_;
    std::unique_ptr<QTranslator> translator_;
    std::vector<THeldMessage> heldMessages_;
};

} // namespace

std::unique_ptr<TApplicationSystem> TApplicationSystem::Create() {
    return std::make_unique<TQtApplicationSystem>();
}
