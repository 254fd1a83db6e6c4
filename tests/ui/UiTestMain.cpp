#include "Application.h"

#include <QByteArray>
#include <QtGlobal>
#include <gtest/gtest.h>

// Forms need the application object; Qt gets no command line, as in the program.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    TApplication application;
    application.Initialize();
    return RUN_ALL_TESTS();
}
