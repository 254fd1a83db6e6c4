#include "platform/ui/Application.h"

#include <QByteArray>
#include <QtGlobal>
#include <gtest/gtest.h>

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
    return RUN_ALL_TESTS();
}
