#pragma once

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

// Has Qt's off-screen platform start with the screens of a configuration (JSON, as the platform's
// "configfile" reads it) and no scale factor of the user's. Call it from a static initialiser, before
// Qt starts; false where the configuration could not be written.
inline bool UseOffscreenScreens(const char* configuration) {
    static QTemporaryDir directory;
    const QString path = directory.filePath("screens.json");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(configuration) < 0)
        return false;
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + path).toLocal8Bit());
    qunsetenv("QT_SCALE_FACTOR");
    return true;
}

// The screen of that name, or nullptr.
inline QScreen* ScreenNamed(const QString& name) {
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->name() == name)
            return screen;
    }
    return nullptr;
}
