// The desktop window under a real X server: its icon is set, and the old-style title property
// reads as the title itself, as a window manager that knows nothing of UTF-8 decodes it. Needs
// Xvfb; skipped without it.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/AppConfig.h"
#include "platform/Backends.h"
#include "sdl/EnvVar.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

// After gtest: Xlib defines None, which gtest uses as a name. Xlib's window id is renamed
// XWindow here, as its global name is taken by the engine's window interface.
#define Window XWindow
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#undef Window

extern char** environ;

namespace {

const char* const kTitle = "连连看 Twin Tiles";

std::optional<std::string> OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    for (size_t start = 0; start <= dirs.size();) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::filesystem::path candidate =
            std::filesystem::path(dirs.substr(start, end - start)) / program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
        start = end + 1;
    }
    return std::nullopt;
}

// An X server of our own for the test's duration; its display number is read from -displayfd
// once it accepts clients.
class OwnXServer {
  public:
    OwnXServer() {
        auto xvfb = OnPath("Xvfb");
        int fds[2];
        if (!xvfb || pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        std::string fd = std::to_string(fds[1]);
        std::vector<std::string> args = {*xvfb, "-displayfd", fd,          "-screen",
                                         "0",   "640x480x24", "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, xvfb->c_str(), &actions, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        std::string number;
        char c;
        while (pid_ > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (!number.empty()) display_ = ":" + number;
    }
    ~OwnXServer() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    const std::optional<std::string>& display() const { return display_; }

  private:
    pid_t pid_ = -1;
    std::optional<std::string> display_;
};

// The top-level windows of the screen (no window manager runs, so they are the root's children).
std::vector<XWindow> TopLevel(Display* d) {
    XWindow root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    std::vector<XWindow> out;
    if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) {
        out.assign(children, children + count);
        XFree(children);
    }
    return out;
}

// WM_NAME as an old window manager turns it into text: by the property's own encoding.
std::optional<std::string> LegacyTitle(Display* d, XWindow w) {
    XTextProperty name{};
    if (!XGetWMName(d, w, &name) || !name.value) return std::nullopt;
    char** list = nullptr;
    int count = 0;
    std::optional<std::string> text;
    if (Xutf8TextPropertyToTextList(d, &name, &list, &count) >= 0 && count > 0) text = list[0];
    if (list) XFreeStringList(list);
    XFree(name.value);
    return text;
}

// The width and height at the head of _NET_WM_ICON, or none.
std::optional<std::pair<long, long>> IconSize(Display* d, XWindow w) {
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    Atom icon = XInternAtom(d, "_NET_WM_ICON", False);
    if (XGetWindowProperty(d, w, icon, 0, 2, False, XA_CARDINAL, &type, &format, &items, &after,
                           &data) != Success ||
        !data)
        return std::nullopt;
    std::optional<std::pair<long, long>> size;
    if (format == 32 && items == 2) {
        const long* v = reinterpret_cast<const long*>(data);
        size = std::pair{v[0], v[1]};
    }
    XFree(data);
    return size;
}

TEST(SdlWindowDress, TheWindowHasTheGamesIconAndATitleOldWindowManagersReadRight) {
    OwnXServer server;
    if (!server.display()) GTEST_SKIP() << "no Xvfb to open a real window on";
    EnvVar display("DISPLAY", server.display()->c_str());
    EnvVar driver("SDL_VIDEODRIVER", "x11");
    EnvVar audio("SDL_AUDIODRIVER", "dummy");
    SdlOptions window;
    window.title = kTitle;
    std::unique_ptr<Backend> backend;
    {
#if defined(__SANITIZE_ADDRESS__)
        // SDL's X11 video starts the input method over D-Bus, whose library keeps memory until a
        // dbus_shutdown that SDL leaves to the program; the game never calls it either.
        __lsan::ScopedDisabler dbusKeepsItsOwn;
#endif
        backend = MakeSdlBackend(window);
    }
    ASSERT_NE(backend, nullptr);
    AppConfig game;
    game.windowIcon = "UI/app_icon.png";
    backend->Configure(game);

    Display* d = XOpenDisplay(server.display()->c_str());
    ASSERT_NE(d, nullptr);
    std::vector<std::string> titles;
    bool found = false;
    for (XWindow w : TopLevel(d)) {
        auto title = LegacyTitle(d, w);
        if (!title) continue;
        titles.push_back(*title);
        if (*title != kTitle) continue;
        found = true;
        auto icon = IconSize(d, w);
        ASSERT_TRUE(icon.has_value()) << "no window icon";
        EXPECT_EQ(icon->first, 192);
        EXPECT_EQ(icon->second, 192);
    }
    EXPECT_TRUE(found) << "no window titled " << kTitle << "; titles read: "
                       << (titles.empty() ? std::string("none") : titles.front());
    XCloseDisplay(d);
}

}  // namespace
