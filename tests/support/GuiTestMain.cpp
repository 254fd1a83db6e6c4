#include "platform/ui/Application.h"
#include "tests/support/ExpectedErrorBox.h"

#include <QApplication>
#include <QByteArray>
#include <QEvent>
#include <QMessageBox>
#include <QMetaObject>
#include <QtGlobal>
#include <gtest/gtest.h>

namespace {

// Fails the running test on an error box it did not expect and closes the box, which would otherwise
// keep the test in its modal loop until the test's time runs out.
class TErrorBoxWatcher : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (box != nullptr && event->type() == QEvent::Show && box->icon() == QMessageBox::Critical &&
            !TExpectedErrorBox::Shown(box->text().toStdString()))
            QMetaObject::invokeMethod(
                box, [box] { box->done(QMessageBox::Ok); }, Qt::QueuedConnection);
        return false;
    }
};

} // namespace

// The main of every test that needs the application object: forms, fonts, dialogs, message boxes.
// Qt gets no command line, as in the program, and speaks Polish as the program has it speak. A test
// program that needs Qt started otherwise (another screen or scale) sets the environment from a
// static initialiser, which runs before this.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    TApplication application;
    application.SetLanguage("pl");
    application.Initialize();
    TErrorBoxWatcher watcher;
    qApp->installEventFilter(&watcher);
    return RUN_ALL_TESTS();
}
