#include "platform/ui/qt/Desktop.h"

#include <QString>

// A desktop that asks nothing of the program beyond what Qt does on its own.

void PrepareDesktop(TWindowSystem) {}

void WhileFontsWarmUp(const std::function<void()>& work) {
    work();
}

bool IsDesktopNotice(const char*, const QString&) {
    return false;
}

std::string NoDesktopMessage() {
    return {};
}

std::unique_ptr<TFramePlane> MakeFramePlane(QWindow&, TFramePlane::TDraw) {
    return nullptr;
}

std::optional<bool> CompositorOffers(const std::string&) {
    return std::nullopt;
}
