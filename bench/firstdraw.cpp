// Starts a program and reads from the X server, not from the program, when
// its main window is mapped, first exposed and first shows drawn content.
//
//   firstdraw [--timeout-ms N] [--wait] -- PROGRAM [ARG...]
//
// The clock starts just before fork(). The window is the first top-level
// window mapped with the child's _NET_WM_PID. Once it is mapped, a few rows
// of it (menu bar, middle, letter keys) are read back with GetImage about
// every millisecond; it counts as drawn when at least half of those pixels
// differ from the root window's background and they are not all one colour
// (a server-filled background would be). The root must be one plain
// colour (Xvfb -br). Prints key=value lines:
//
//   pid=  start-epoch-ns=  window=  mapped-ms=  exposed-ms=  drawn-ms=
//   drawn-cpu-ms= (CPU time of the child, all its threads, when it was drawn)
//   main-run-ms= main-queued-ms= main-blocked-ms= (the main thread's time
//   until then: running, runnable but waiting for a core, and asleep; a
//   busy machine shows in queued, a wait on another process in blocked)
//   drawn-fraction= (share of the whole window that differs from the root)
//   drawn-minor-faults= drawn-major-faults= (page faults of the child until
//   then; a page fault costs far more on some virtual machines than on others)
//
// With --wait it stays until the child ends and then prints exit=; the
// caller ends the child. Exits 1 when the window is not drawn in time.

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iterator>
#include <map>
#include <memory>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

namespace {

constexpr std::uint32_t kRgbMask = 0x00FFFFFF;
constexpr double kDrawnShare = 0.5;

long long nowNs(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

double msSince(long long startNs)
{
    return static_cast<double>(nowNs(CLOCK_MONOTONIC) - startNs) / 1e6;
}

template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T> Reply<T> own(T *reply)
{
    return Reply<T>(reply, &std::free);
}

[[noreturn]] void die(const char *message)
{
    std::fprintf(stderr, "firstdraw: %s\n", message);
    std::exit(2);
}

struct Pixels
{
    std::vector<std::uint32_t> values;
    bool ok = false;
};

// Reads a rectangle as 32-bit pixels; depth-24 visuals store them that way.
Pixels readPixels(xcb_connection_t *connection, xcb_drawable_t drawable, int x, int y, int width, int height)
{
    Pixels result;
    auto reply = own(xcb_get_image_reply(
        connection,
        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, static_cast<std::int16_t>(x),
                      static_cast<std::int16_t>(y), static_cast<std::uint16_t>(width),
                      static_cast<std::uint16_t>(height), ~0U),
        nullptr));
    if (!reply)
        return result;
    const int length = xcb_get_image_data_length(reply.get());
    if (length != width * height * 4)
        return result;
    result.values.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    std::memcpy(result.values.data(), xcb_get_image_data(reply.get()), static_cast<std::size_t>(length));
    for (std::uint32_t &value : result.values)
        value &= kRgbMask;
    result.ok = true;
    return result;
}

struct Share
{
    std::size_t total = 0;
    std::size_t differing = 0;
    bool uniform = true;
};

Share compare(const std::vector<std::uint32_t> &pixels, std::uint32_t background)
{
    Share share;
    share.total = pixels.size();
    for (std::uint32_t value : pixels) {
        if (value != background)
            ++share.differing;
        if (value != pixels.front())
            share.uniform = false;
    }
    return share;
}

xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
{
    auto reply = own(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr));
    return reply ? reply->atom : XCB_ATOM_NONE;
}

// CPU time of the whole process so far, threads that have already ended
// included (the per-thread accounts in /proc vanish with their threads).
double cpuMs(pid_t pid)
{
    clockid_t clock{};
    timespec used{};
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &used) != 0)
        return -1;
    return static_cast<double>(used.tv_sec) * 1e3 + static_cast<double>(used.tv_nsec) / 1e6;
}

struct Faults
{
    long long minor = -1;
    long long major = -1;
};

// The process's page faults so far (fields 10 and 12 of /proc/PID/stat; the
// name in field 2 may hold blanks and parentheses, so count from its end).
Faults pageFaults(pid_t pid)
{
    Faults faults;
    if (FILE *file = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "r")) {
        char line[1024] = {};
        const std::size_t length = std::fread(line, 1, sizeof line - 1, file);
        std::fclose(file);
        line[length] = '\0';
        if (const char *end = std::strrchr(line, ')')) {
            char state = 0;
            long long skip = 0;
            if (std::sscanf(end + 1, " %c %lld %lld %lld %lld %lld %lld %lld %lld %lld", &state, &skip, &skip,
                            &skip, &skip, &skip, &skip, &faults.minor, &skip, &faults.major) != 10)
                faults = Faults{};
        }
    }
    return faults;
}

struct ThreadTimes
{
    double runMs = 0;
    double queuedMs = 0;
};

// The scheduler's account of one thread: time on a core and time runnable
// but waiting for one.
ThreadTimes threadTimes(pid_t pid)
{
    ThreadTimes times;
    const std::string path = "/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/schedstat";
    if (FILE *file = std::fopen(path.c_str(), "r")) {
        unsigned long long run = 0;
        unsigned long long queued = 0;
        if (std::fscanf(file, "%llu %llu", &run, &queued) == 2) {
            times.runMs = static_cast<double>(run) / 1e6;
            times.queuedMs = static_cast<double>(queued) / 1e6;
        }
        std::fclose(file);
    }
    return times;
}

long windowPid(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t pidAtom)
{
    auto reply = own(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr));
    if (!reply || xcb_get_property_value_length(reply.get()) != 4)
        return -1;
    return static_cast<long>(*static_cast<std::uint32_t *>(xcb_get_property_value(reply.get())));
}

} // namespace

int main(int argc, char *argv[])
{
    int timeoutMs = 20000;
    bool wait = false;
    int first = 1;
    for (; first < argc; ++first) {
        const std::string arg = argv[first];
        if (arg == "--timeout-ms" && first + 1 < argc)
            timeoutMs = std::atoi(argv[++first]);
        else if (arg == "--wait")
            wait = true;
        else if (arg == "--") {
            ++first;
            break;
        } else
            break;
    }
    if (first >= argc)
        die("usage: firstdraw [--timeout-ms N] [--wait] -- PROGRAM [ARG...]");

    int screenNumber = 0;
    xcb_connection_t *connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection) != 0)
        die("cannot connect to the X server");
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    const xcb_screen_t *screen = screens.data;
    const xcb_window_t root = screen->root;

    const std::uint32_t rootMask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &rootMask);
    const xcb_atom_t pidAtom = internAtom(connection, "_NET_WM_PID");

    // What an undrawn window shows: the root's plain background.
    const Pixels rootRow =
        readPixels(connection, root, 0, screen->height_in_pixels / 2, screen->width_in_pixels, 1);
    if (!rootRow.ok)
        die("cannot read the root window (a 24-bit screen is needed)");
    if (!compare(rootRow.values, rootRow.values.front()).uniform)
        die("the root window is not one plain colour (start Xvfb with -br)");
    const std::uint32_t background = rootRow.values.front();

    std::fflush(stdout);
    const long long startNs = nowNs(CLOCK_MONOTONIC);
    const long long startEpochNs = nowNs(CLOCK_REALTIME);
    const pid_t child = fork();
    if (child < 0)
        die("fork failed");
    if (child == 0) {
        close(xcb_get_file_descriptor(connection));
        execvp(argv[first], argv + first);
        std::fprintf(stderr, "firstdraw: cannot start %s: %s\n", argv[first], std::strerror(errno));
        _exit(127);
    }
    std::printf("pid=%d\nstart-epoch-ns=%lld\n", static_cast<int>(child), startEpochNs);
    std::fflush(stdout);

    std::map<xcb_window_t, double> exposedAt;
    xcb_window_t target = XCB_NONE;
    int width = 0;
    int height = 0;
    double drawnMs = -1;
    const int fd = xcb_get_file_descriptor(connection);

    while (drawnMs < 0) {
        if (msSince(startNs) > timeoutMs) {
            std::printf("drawn-ms=none\n");
            return 1;
        }
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            std::printf("drawn-ms=none\nexit=%d\n",
                        WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
            return 1;
        }
        // Before the map only events matter; after it the window is read
        // back about every millisecond.
        pollfd wanted{fd, POLLIN, 0};
        poll(&wanted, 1, target == XCB_NONE ? 5 : 1);
        while (auto event = own(xcb_poll_for_event(connection))) {
            const double at = msSince(startNs);
            switch (event->response_type & 0x7F) {
            case XCB_CREATE_NOTIFY: {
                const auto *created = reinterpret_cast<xcb_create_notify_event_t *>(event.get());
                if (created->parent == root && created->override_redirect == 0) {
                    const std::uint32_t mask = XCB_EVENT_MASK_EXPOSURE;
                    xcb_change_window_attributes(connection, created->window, XCB_CW_EVENT_MASK, &mask);
                    xcb_flush(connection);
                }
                break;
            }
            case XCB_EXPOSE: {
                const auto *exposed = reinterpret_cast<xcb_expose_event_t *>(event.get());
                exposedAt.try_emplace(exposed->window, at);
                break;
            }
            case XCB_MAP_NOTIFY: {
                const auto *mapped = reinterpret_cast<xcb_map_notify_event_t *>(event.get());
                if (target != XCB_NONE || mapped->override_redirect != 0)
                    break;
                if (windowPid(connection, mapped->window, pidAtom) != child)
                    break;
                auto geometry = own(xcb_get_geometry_reply(
                    connection, xcb_get_geometry(connection, mapped->window), nullptr));
                if (!geometry)
                    break;
                target = mapped->window;
                width = geometry->width;
                height = geometry->height;
                std::printf("window=0x%x\nwidth=%d\nheight=%d\nmapped-ms=%.2f\n", target, width, height, at);
                std::fflush(stdout);
                break;
            }
            default:
                break;
            }
        }
        if (xcb_connection_has_error(connection) != 0)
            die("lost the X server");
        if (target == XCB_NONE)
            continue;

        // Rows through the menu bar's captions, the middle and the letter
        // keys, asked for together so that one round trip answers them.
        const int rows[] = {8, 11, 14, height / 2, height - 30};
        xcb_get_image_cookie_t cookies[std::size(rows)];
        for (std::size_t i = 0; i < std::size(rows); ++i)
            cookies[i] =
                xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, target, 0,
                              static_cast<std::int16_t>(rows[i]), static_cast<std::uint16_t>(width), 1, ~0U);
        std::vector<std::uint32_t> sample;
        bool readable = true;
        for (xcb_get_image_cookie_t cookie : cookies) {
            auto reply = own(xcb_get_image_reply(connection, cookie, nullptr));
            if (!reply || xcb_get_image_data_length(reply.get()) != width * 4) {
                readable = false;
                continue;
            }
            const auto *data = reinterpret_cast<const std::uint32_t *>(xcb_get_image_data(reply.get()));
            for (int x = 0; x < width; ++x)
                sample.push_back(data[x] & kRgbMask);
        }
        if (!readable)
            continue;
        const double readAt = msSince(startNs);
        const Share share = compare(sample, background);
        if (!share.uniform &&
            static_cast<double>(share.differing) >= kDrawnShare * static_cast<double>(share.total))
            drawnMs = readAt;
    }
    const double drawnCpuMs = cpuMs(child);
    const ThreadTimes mainThread = threadTimes(child);
    const Faults faults = pageFaults(child);

    const auto exposed = exposedAt.find(target);
    if (exposed != exposedAt.end())
        std::printf("exposed-ms=%.2f\n", exposed->second);
    else
        std::printf("exposed-ms=none\n");
    std::printf("drawn-ms=%.2f\ndrawn-cpu-ms=%.2f\n", drawnMs, drawnCpuMs);
    std::printf("main-run-ms=%.2f\nmain-queued-ms=%.2f\nmain-blocked-ms=%.2f\n", mainThread.runMs,
                mainThread.queuedMs, drawnMs - mainThread.runMs - mainThread.queuedMs);
    std::printf("drawn-minor-faults=%lld\ndrawn-major-faults=%lld\n", faults.minor, faults.major);
    const Pixels whole = readPixels(connection, target, 0, 0, width, height);
    if (whole.ok) {
        const Share share = compare(whole.values, background);
        std::printf("drawn-fraction=%.3f\n",
                    static_cast<double>(share.differing) / static_cast<double>(share.total));
    }
    std::fflush(stdout);
    xcb_disconnect(connection);

    if (!wait)
        return 0;
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    std::printf("exit=%d\n", WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    return 0;
}
