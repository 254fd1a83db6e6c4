// Start-up to a visible window, seen from outside: starts a program and reports the milliseconds
// until the pixels of a square of the X screen change, then ends the program. The square is read
// once before the start, so whatever the screen showed (the root window, a compositor's output)
// is the baseline. Plain xcb, so that the timer itself loads nothing of Qt.
//   usage: StartupTimer LEFT TOP SIZE TIMEOUT_MS PROGRAM [ARGUMENT...]
#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

struct TConnectionCloser {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};

std::vector<std::uint8_t> ReadSquare(xcb_connection_t* connection, xcb_window_t root, int left, int top,
                                     int size) {
    const xcb_get_image_cookie_t cookie =
        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root, static_cast<std::int16_t>(left),
                      static_cast<std::int16_t>(top), static_cast<std::uint16_t>(size),
                      static_cast<std::uint16_t>(size), ~0U);
    std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> reply(
        xcb_get_image_reply(connection, cookie, nullptr), &std::free);
    if (!reply)
        return {};
    const std::uint8_t* data = xcb_get_image_data(reply.get());
    return {data, data + xcb_get_image_data_length(reply.get())};
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 6) {
        std::fprintf(stderr, "usage: %s LEFT TOP SIZE TIMEOUT_MS PROGRAM [ARGUMENT...]\n", argv[0]);
        return 2;
    }
    const int left = std::atoi(argv[1]);
    const int top = std::atoi(argv[2]);
    const int size = std::atoi(argv[3]);
    const auto timeout = std::chrono::milliseconds(std::atoi(argv[4]));
    std::unique_ptr<xcb_connection_t, TConnectionCloser> connection(xcb_connect(nullptr, nullptr));
    if (xcb_connection_has_error(connection.get())) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection.get())).data->root;
    const std::vector<std::uint8_t> before = ReadSquare(connection.get(), root, left, top, size);
    if (before.empty()) {
        std::fprintf(stderr, "the square cannot be read\n");
        return 1;
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[5], argv + 5);
        _exit(127);
    }
    int result = 1;
    while (std::chrono::steady_clock::now() - start < timeout) {
        if (ReadSquare(connection.get(), root, left, top, size) != before) {
            const std::chrono::duration<double, std::milli> elapsed =
                std::chrono::steady_clock::now() - start;
            std::printf("%.1f\n", elapsed.count());
            result = 0;
            break;
        }
        if (waitpid(child, nullptr, WNOHANG) == child) {
            std::fprintf(stderr, "the program exited before it showed a window\n");
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (result != 0)
        std::fprintf(stderr, "no window within the time allowed\n");
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    return result;
}
