// The yardstick for start-up: a plain Qt Widgets window of the program's size, centred on the
// screen as the program centres its own, and nothing else.
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setFixedSize(444, 383);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        window.move(area.left() + (area.width() - 444) / 2, area.top() + (area.height() - 383) / 2);
    }
    window.show();
    return QApplication::exec();
}
