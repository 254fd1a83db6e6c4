#include "platform/ui/qt/Desktop.h"

// Built without Wayland, the program speaks Wayland through Qt alone: Qt's own buffers show every
// window, and the compositor is asked nothing.

std::unique_ptr<TFramePlane> MakeFramePlane(QWindow&, TFramePlane::TDraw) {
    return nullptr;
}

std::optional<bool> CompositorOffers(const std::string&) {
    return std::nullopt;
}
