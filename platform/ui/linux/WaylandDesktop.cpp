/*
 * Lists the compositor's global interfaces once, through the display Qt already holds, and answers
 * from that list; frame planes for windows come from TWaylandFramePlane.
 */
#include "platform/ui/qt/Desktop.h"

#include "platform/ui/linux/WaylandFramePlane.h"
#include "platform/ui/linux/WaylandProxy.h"

#include <QGuiApplication>
#include <qpa/qplatformnativeinterface.h>
#include <set>
#include <wayland-client.h>

namespace {

std::set<std::string> AskForGlobals() {
    std::set<std::string> interfaces;
    // Off Wayland, or without a display from Qt, the set stays empty and every interface counts as
    // not offered.
    if (!QGuiApplication::platformName().startsWith(QStringLiteral("wayland")))
        return interfaces;
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    auto* display = native != nullptr
                        ? static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"))
                        : nullptr;
    if (display == nullptr)
        return interfaces;
    // A queue of its own, so that the answer is read here and Qt's own events stay where they are.
    const TWaylandProxy<wl_event_queue, wl_event_queue_destroy> queue(wl_display_create_queue(display));
    // The wrapper carries the private queue, so the registry's events land there while the display
    // itself stays on Qt's queue.
    const TDisplayWrapper wrapper(static_cast<wl_display*>(wl_proxy_create_wrapper(display)));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper.Get()), queue.Get());
    const TWaylandProxy<wl_registry, wl_registry_destroy> registry(wl_display_get_registry(wrapper.Get()));
    // Only announcements are collected; removals are ignored.
    static const wl_registry_listener listener = {
        [](void* data, wl_registry*, uint32_t, const char* interface, uint32_t) {
            static_cast<std::set<std::string>*>(data)->insert(interface);
        },
        [](void*, wl_registry*, uint32_t) {},
    };
    wl_registry_add_listener(registry.Get(), &listener, &interfaces);
    // A single roundtrip is enough: the compositor sends every current global before it answers.
    wl_display_roundtrip_queue(display, queue.Get());
    return interfaces;
}

} // namespace

// The compositor is asked once; off Wayland it offers nothing.
std::optional<bool> CompositorOffers(const std::string& interface) {
    // Filled on the first call only; globals announced later are never seen.
    static const std::set<std::string> interfaces = AskForGlobals();
    return interfaces.count(interface) != 0;
}

std::unique_ptr<TFramePlane> MakeFramePlane(QWindow& window, TFramePlane::TDraw draw) {
    return TWaylandFramePlane::Create(window, std::move(draw));
}
