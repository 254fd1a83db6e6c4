/*
 * Draws a form window's pixels into two shared-memory buffers and shows them on a desynchronised
 * Wayland sub-surface placed below Qt's surface of the window. Create binds the compositor,
 * sub-compositor and shared-memory globals on a private event queue and makes the input-less
 * sub-surface, returning null where any step fails. Present records the changed area, remakes the
 * buffers when the size or scale factor changes, and calls Flush. Flush picks a buffer the
 * compositor has released, repaints what that buffer lacks, then attaches and commits it. When
 * both buffers are held, a single-shot timer calls Flush again.
 */
#include "platform/ui/linux/WaylandFramePlane.h"

#include "platform/ui/linux/SharedMemoryFile.h"
#include "platform/ui/linux/WaylandProxy.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QWindow>
#include <array>
#include <cstring>
#include <qpa/qplatformnativeinterface.h>
#include <string>
#include <wayland-client.h>

namespace {

// How soon a frame that found both buffers held by the compositor tries again.
constexpr int RetryMilliseconds = 4;
// Two buffers let one be drawn while the compositor still shows the other; MakeBuffers lays them
// out back to back in one file.
constexpr int BufferCount = 2;

// The buffers' file carries the program's name (the application's, which the program gives it), so
// that a look at the process's open files tells whose pixels they are.
std::string PixelFileName() {
    const std::string program = QCoreApplication::applicationName().toStdString();
    // Example: an application named viewer gives viewer-pixels; with no application name, pixels.
    return program.empty() ? "pixels" : program + "-pixels";
}

// Asks Qt's platform plugin for a native handle by name: of the given window, or of the whole
// integration when window is null. Returns null where Qt has no native interface.
void* NativeResource(const char* name, QWindow* window) {
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    if (native == nullptr)
        return nullptr;
    return window != nullptr ? native->nativeResourceForWindow(name, window)
                             : native->nativeResourceForIntegration(name);
}

wl_surface* SurfaceOf(QWindow& window) {
    return static_cast<wl_surface*>(NativeResource("surface", &window));
}

// One buffer: the Wayland buffer, an image over its bytes in the shared file, and what still needs
// repainting.
struct TFrameBuffer {
    TWaylandProxy<wl_buffer, wl_buffer_destroy> buffer;
    // The buffer's pixels, with the plane's factor as device pixel ratio.
    QImage pixels;
    // What the buffer lacks of the window's current pixels.
    QRegion stale;
    // Held by the compositor until it releases the buffer.
    bool busy = false;
};

} // namespace

// State of one plane, kept behind a pointer so the header needs no Wayland types. Members are
// destroyed in reverse order, so each object goes before those it was made from: buffers before
// the pool and the file, the pool before the file, and the subsurface before the surface.
struct TWaylandFramePlane::TConnection {
    wl_display* display = nullptr;
    wl_surface* parent = nullptr;
    TDraw draw;
    // Every object of the plane lives on a queue of its own: its events wait there, read from the
    // socket by Qt's event threads, until a frame looks at them, and never wake the program.
    TWaylandProxy<wl_event_queue, wl_event_queue_destroy> queue;
    TDisplayWrapper displayOnQueue;
    TWaylandProxy<wl_registry, wl_registry_destroy> registry;
    TWaylandProxy<wl_compositor, wl_compositor_destroy> compositor;
    TWaylandProxy<wl_subcompositor, wl_subcompositor_destroy> subcompositor;
    TWaylandProxy<wl_shm, wl_shm_destroy> shm;
    TWaylandProxy<wl_surface, wl_surface_destroy> surface;
    TWaylandProxy<wl_subsurface, wl_subsurface_destroy> subsurface;
    std::unique_ptr<TSharedMemoryFile> memory;
    TWaylandProxy<wl_shm_pool, wl_shm_pool_destroy> pool;
    std::array<TFrameBuffer, BufferCount> buffers;
    QSize size;
    // Together with the invalid default size, this makes the first Present with a non-empty size
    // always make the buffers.
    int factor = 0;
    // Changed since the last committed frame, in layout pixels.
    QRegion damage;
    // Single-shot. Flush starts it when both buffers are busy, and its timeout calls Flush again.
    QTimer retry;

    void Bind(wl_registry* from, uint32_t name, const char* interface, uint32_t version);
    void MakeBuffers();
    void Flush();
};

namespace {

// The listener's data is the TFrameBuffer itself, whose place in the array does not change. The
// release event is only delivered when Flush dispatches the plane's queue.
const wl_buffer_listener BufferListener = {
    [](void* data, wl_buffer*) { static_cast<TFrameBuffer*>(data)->busy = false; },
};

template <typename T>
T* BindGlobal(wl_registry* registry, uint32_t name, const wl_interface& interface, uint32_t version) {
    return static_cast<T*>(wl_registry_bind(registry, name, &interface, version));
}

} // namespace

// Called for each global the registry announces during the round trip in Create. Globals of other
// interfaces are ignored, and a compositor below version 3 is left unbound, so Create returns
// null.
void TWaylandFramePlane::TConnection::Bind(wl_registry* from, uint32_t name, const char* interface,
                                           uint32_t version) {
    // Version 3 of the compositor lets a surface say its buffer's scale.
    if (std::strcmp(interface, wl_compositor_interface.name) == 0 && version >= 3)
        compositor.Reset(BindGlobal<wl_compositor>(from, name, wl_compositor_interface, 3));
    else if (std::strcmp(interface, wl_subcompositor_interface.name) == 0)
        subcompositor.Reset(BindGlobal<wl_subcompositor>(from, name, wl_subcompositor_interface, 1));
    else if (std::strcmp(interface, wl_shm_interface.name) == 0)
        shm.Reset(BindGlobal<wl_shm>(from, name, wl_shm_interface, 1));
}

// Drops the old buffers, pool and file first, then makes one file holding both buffers. Example: a
// layout size of 100 by 50 at factor 2 gives 200 by 100 pixels, a stride of 800 bytes and 80000
// bytes per buffer. The file is then 160000 bytes, with the second buffer at offset 80000.
void TWaylandFramePlane::TConnection::MakeBuffers() {
    for (TFrameBuffer& buffer : buffers)
        buffer = TFrameBuffer();
    pool.Reset();
    memory.reset();
    const int width = size.width() * factor;
    const int height = size.height() * factor;
    const int stride = width * 4;
    const std::size_t bufferBytes = static_cast<std::size_t>(stride) * height;
    memory = std::make_unique<TSharedMemoryFile>(PixelFileName(), bufferBytes * BufferCount);
    pool.Reset(wl_shm_create_pool(shm.Get(), memory->Descriptor(), static_cast<int32_t>(memory->Size())));
    for (int i = 0; i < BufferCount; ++i) {
        TFrameBuffer& buffer = buffers[i];
        const auto offset = static_cast<int32_t>(bufferBytes * i);
        // Premultiplied 0xAARRGGBB in memory order on a little-endian machine: Qt's ARGB32_Premultiplied.
        buffer.buffer.Reset(
            wl_shm_pool_create_buffer(pool.Get(), offset, width, height, stride, WL_SHM_FORMAT_ARGB8888));
        wl_buffer_add_listener(buffer.buffer.Get(), &BufferListener, &buffer);
        buffer.pixels =
            QImage(memory->Data() + offset, width, height, stride, QImage::Format_ARGB32_Premultiplied);
        // With the ratio set, the draw callback paints in layout pixels while the image holds
        // device pixels.
        buffer.pixels.setDevicePixelRatio(factor);
        // A new buffer holds nothing yet, so the whole window is stale in it.
        buffer.stale = QRegion(0, 0, size.width(), size.height());
    }
}

// Does nothing without damage. It first dispatches the plane's queue, so release events already
// read by Qt's threads clear the busy flags, and then takes the first free buffer.
void TWaylandFramePlane::TConnection::Flush() {
    if (damage.isEmpty())
        return;
    wl_display_dispatch_queue_pending(display, queue.Get());
    TFrameBuffer* free = nullptr;
    for (TFrameBuffer& buffer : buffers) {
        if (!buffer.busy) {
            free = &buffer;
            break;
        }
    }
    // With both buffers held, the damage is kept and the timer tries again after
    // RetryMilliseconds.
    if (free == nullptr) {
        retry.start(RetryMilliseconds);
        return;
    }
    {
        QPainter painter(&free->pixels);
        // Source mode replaces the stale pixels, alpha included, instead of blending over what the
        // buffer held.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        // Paints what this buffer lacks, which can be more than the new damage: an area drawn into
        // the other buffer last frame is still stale here.
        draw(painter, free->stale);
    }
    free->stale = QRegion();
    wl_surface_attach(surface.Get(), free->buffer.Get(), 0, 0);
    // With the buffer scale set, these damage rectangles are in layout pixels, the same units as
    // damage.
    for (const QRect& rect : damage)
        wl_surface_damage(surface.Get(), rect.x(), rect.y(), rect.width(), rect.height());
    damage = QRegion();
    wl_surface_commit(surface.Get());
    // Stays held until the compositor's release clears the flag.
    free->busy = true;
    wl_display_flush(display);
}

// Each failure returns null, and the unique pointer destroys whatever the connection holds so far.
std::unique_ptr<TWaylandFramePlane> TWaylandFramePlane::Create(QWindow& window, TDraw draw) {
    // Only a platform whose name begins with wayland is asked for wl_display and surface
    // resources.
    if (!QGuiApplication::platformName().startsWith(QStringLiteral("wayland")))
        return nullptr;
    auto connection = std::make_unique<TConnection>();
    connection->display = static_cast<wl_display*>(NativeResource("wl_display", nullptr));
    connection->parent = SurfaceOf(window);
    if (connection->display == nullptr || connection->parent == nullptr)
        return nullptr;
    connection->draw = std::move(draw);
    connection->queue.Reset(wl_display_create_queue(connection->display));
    // Requests through the wrapper put their new objects on the private queue, so the registry and
    // the globals bound from it deliver events only there.
    connection->displayOnQueue.Reset(static_cast<wl_display*>(wl_proxy_create_wrapper(connection->display)));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(connection->displayOnQueue.Get()),
                       connection->queue.Get());
    connection->registry.Reset(wl_display_get_registry(connection->displayOnQueue.Get()));
    static const wl_registry_listener registryListener = {
        [](void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
            static_cast<TConnection*>(data)->Bind(registry, name, interface, version);
        },
        [](void*, wl_registry*, uint32_t) {},
    };
    wl_registry_add_listener(connection->registry.Get(), &registryListener, connection.get());
    // The round trip dispatches only the private queue, so every announced global has passed
    // through Bind when it returns. A negative result means the connection failed.
    if (wl_display_roundtrip_queue(connection->display, connection->queue.Get()) < 0)
        return nullptr;
    if (!connection->compositor || !connection->subcompositor || !connection->shm)
        return nullptr;

    connection->surface.Reset(wl_compositor_create_surface(connection->compositor.Get()));
    // Input goes to Qt's surface above, whose input region is the window's shape.
    wl_region* noInput = wl_compositor_create_region(connection->compositor.Get());
    wl_surface_set_input_region(connection->surface.Get(), noInput);
    wl_region_destroy(noInput);
    connection->subsurface.Reset(wl_subcompositor_get_subsurface(
        connection->subcompositor.Get(), connection->surface.Get(), connection->parent));
    // Its frames show when it commits them, not with Qt's next commit of the window.
    wl_subsurface_set_desync(connection->subsurface.Get());
    // Below the parent, so this surface shows through wherever Qt's surface is transparent.
    wl_subsurface_place_below(connection->subsurface.Get(), connection->parent);
    wl_display_flush(connection->display);

    connection->retry.setSingleShot(true);
    TConnection* raw = connection.get();
    // The timer is a member of the same connection that the lambda points to, so the timer is
    // destroyed together with that connection.
    QObject::connect(&connection->retry, &QTimer::timeout, [raw] { raw->Flush(); });
    return std::unique_ptr<TWaylandFramePlane>(new TWaylandFramePlane(std::move(connection)));
}

TWaylandFramePlane::TWaylandFramePlane(std::unique_ptr<TConnection> connection)
    : connection_(std::move(connection)) {}

TWaylandFramePlane::~TWaylandFramePlane() = default;

// Compares the window's current Wayland surface with the parent recorded at creation, so a window
// whose surface has changed no longer matches.
bool TWaylandFramePlane::Serves(QWindow& window) const {
    return SurfaceOf(window) == connection_->parent;
}

// Empty sizes are ignored. A new size or factor remakes both buffers, sets the buffer scale and
// damages the whole surface. The area is then added to each buffer's stale region and to the
// damage before flushing, so a buffer skipped this frame still repaints the area later.
void TWaylandFramePlane::Present(const QRegion& area, QSize size, int factor) {
    TConnection& connection = *connection_;
    if (size.isEmpty())
        return;
    if (size != connection.size || factor != connection.factor) {
        connection.size = size;
        connection.factor = factor;
        connection.MakeBuffers();
        wl_surface_set_buffer_scale(connection.surface.Get(), factor);
        connection.damage = QRegion(0, 0, size.width(), size.height());
    }
    for (TFrameBuffer& buffer : connection.buffers)
        buffer.stale += area;
    connection.damage += area;
    connection.Flush();
}
