// Start-up of a windowed program as its user sees it: from the moment it is started until the X
// server maps its first top-level window. The program is started by this one, which listens to
// the root window's structure events before it starts it, so that the map is read from the
// event itself, with no polling and no fixed sleep.
//
//     startup_map PROGRAM [ARGUMENTS...]
//
// It prints one line: the wall time until the map (ms), the program's CPU time until then (ms,
// user and system of all its threads), its resident memory at the map (KB) and once it has gone
// idle after it (KB): the first moment that it used under 2 ms of CPU in 100 ms, at most 5 s
// after the map. Then the program is ended. Exit status 1 when the program ends or does not
// map a window within 20 s.
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

double seconds(clockid_t clock)
{
    timespec now {};
    if (clock_gettime(clock, &now) != 0)
        return -1;
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

long residentKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    const xcb_intern_atom_cookie_t cookie
        = xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t {XCB_ATOM_NONE};
}

// The process id a window's owner wrote on it, or -1.
long windowPid(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t pidAtom)
{
    const xcb_get_property_cookie_t cookie
        = xcb_get_property(connection, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1);
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    if (!reply || xcb_get_property_value_length(reply.get()) != 4)
        return -1;
    uint32_t value = 0;
    std::memcpy(&value, xcb_get_property_value(reply.get()), sizeof value);
    return static_cast<long>(value);
}

void end(pid_t pid)
{
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fputs("usage: startup_map PROGRAM [ARGUMENTS...]\n", stderr);
        return 2;
    }
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        std::fputs("startup_map: no X display\n", stderr);
        return 2;
    }
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, screen->root, XCB_CW_EVENT_MASK, &mask);
    const xcb_atom_t pidAtom = atom(connection, "_NET_WM_PID");
    xcb_flush(connection);

    const double started = seconds(CLOCK_MONOTONIC);
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("startup_map: fork");
        return 2;
    }
    if (pid == 0) {
        close(xcb_get_file_descriptor(connection));
        execvp(argv[1], argv + 1);
        std::perror("startup_map: exec");
        _exit(127);
    }
    clockid_t cpuClock {};
    if (clock_getcpuclockid(pid, &cpuClock) != 0) {
        std::fputs("startup_map: no CPU clock for the program\n", stderr);
        end(pid);
        return 2;
    }

    const int fd = xcb_get_file_descriptor(connection);
    double mappedAt = -1;
    double cpuAtMap = -1;
    long rssAtMap = -1;
    while (mappedAt < 0) {
        while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
            const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event,
                                                                                   &std::free);
            if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY)
                continue;
            const auto *map = reinterpret_cast<const xcb_map_notify_event_t *>(event);
            // Read the times first: asking for the window's owner is a round trip.
            const double at = seconds(CLOCK_MONOTONIC);
            const double cpu = seconds(cpuClock);
            const long rss = residentKb(pid);
            if (map->override_redirect != 0 || windowPid(connection, map->window, pidAtom) != pid)
                continue;
            mappedAt = at;
            cpuAtMap = cpu;
            rssAtMap = rss;
            break;
        }
        if (mappedAt >= 0)
            break;
        if (xcb_connection_has_error(connection) != 0) {
            std::fputs("startup_map: the X connection broke\n", stderr);
            end(pid);
            return 1;
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fputs("startup_map: the program ended without mapping a window\n", stderr);
            return 1;
        }
        if (seconds(CLOCK_MONOTONIC) - started > 20) {
            std::fputs("startup_map: no window mapped within 20 s\n", stderr);
            end(pid);
            return 1;
        }
        // Wakes on the next event, or now and then to notice a program that ended.
        pollfd wait {fd, POLLIN, 0};
        poll(&wait, 1, 100);
    }

    // Idle: a tenth of a second with under 2 ms of CPU time.
    long rssIdle = -1;
    double before = seconds(cpuClock);
    while (seconds(CLOCK_MONOTONIC) - mappedAt < 5) {
        const timespec tenth {0, 100'000'000};
        nanosleep(&tenth, nullptr);
        const double now = seconds(cpuClock);
        if (now < 0)
            break;
        if (now - before < 0.002) {
            rssIdle = residentKb(pid);
            break;
        }
        before = now;
    }
    std::printf("%.1f %.1f %ld %ld\n", (mappedAt - started) * 1000, cpuAtMap * 1000, rssAtMap,
                rssIdle);
    end(pid);
    xcb_disconnect(connection);
    return 0;
}
