/*
 * Opens the plug-in's editor view in an X window of our own and drives it the way a host does,
 * either to take a picture of it or to time it while it sits idle. connectDisplay picks the
 * display: the one $DISPLAY names, or a private Xvfb started by PrivateDisplay, whose name is then
 * put into DISPLAY so the plug-in reaches the same server. OpenEditor creates the view, gives it a
 * Frame that answers IRunLoop with its own RunLoop, creates and maps a top-level window and
 * attaches the view to it. Each tick turns that loop, so the plug-in's descriptor handlers and
 * timers run. snapshotEditor closes the editor before writing the pixels, and measureEditorIdle
 * sets the process's CPU time against wall time over its ticks.
 */
#include "EditorSnapshot.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "Failure.h"
#include "InterruptCleanup.h"
#include "PngWriter.h"
#include "vst3layer/helpers/FObject.h"
#include "vst3layer/interfaces/LinuxRunLoop.h"
#include "vst3layer/interfaces/PlugView.h"

// Passed to posix_spawnp so that Xvfb inherits this process's environment.
extern char** environ;

namespace render {
namespace {

using namespace Steinberg;

// An Xvfb of our own, for machines without a display; stopped (by its
// process id) when the snapshot is done.
class PrivateDisplay {
public:
    // A failure at any step (no pipe, no spawn, no number read back) leaves name_ empty, and
    // connectDisplay turns that into a Failure.
    PrivateDisplay() {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) return;
        // With -displayfd, Xvfb picks a free display number itself and writes it to the descriptor
        // given here. The child keeps the pipe's write end, because only the read end is closed in
        // it.
        const std::string fd = std::to_string(pipeEnds[1]);
        // -noreset: the server would otherwise restart whenever its last client leaves.
        const char* argv[] = {"Xvfb",   "-displayfd", fd.c_str(), "-screen",  "0", "1024x768x24",
                              "-nolisten", "tcp",     "-noreset", nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child closes its copy of the read end, so this process is the only reader.
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        // The server starts with no signal held, whatever this thread holds.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
        // The spawn and the registration of its pid share one held section. Without it, a signal
        // landing between the two would end this process and leave the server running.
        int spawned = 0;
        {
            // A signal that ends this process stops the server too.
            const InterruptsHeld held;
            spawned = posix_spawnp(&pid_, "Xvfb", &actions, &attributes, const_cast<char**>(argv), environ);
            if (spawned == 0) stopOnInterrupt_.stopProcessOnInterrupt(pid_);
        }
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
        // Once our copy of the write end is closed, a server that exits without writing a number
        // makes read return end-of-file, so the loop below cannot wait forever.
        close(pipeEnds[1]);
        if (spawned != 0) {
            // With pid_ at -1, the destructor neither signals nor waits on a process that never
            // started.
            pid_ = -1;
            close(pipeEnds[0]);
            return;
        }
        // Xvfb writes its display number once it accepts connections.
        std::string number;
        char c = 0;
        // Reads one byte at a time up to a newline or end-of-file. For example, "1\n" gives the
        // name ":1".
        while (read(pipeEnds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(pipeEnds[0]);
        if (!number.empty())
            name_ = ":" + number;
    }
    ~PrivateDisplay() {
        if (pid_ > 0) {
            // The entry is cleared before the kill, so the handler cannot signal this pid after
            // waitpid has reaped it. waitpid keeps the stopped server from lingering as a zombie.
            stopOnInterrupt_.clear();
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
    InterruptCleanupEntry stopOnInterrupt_;
};

// The host's run loop as the plug-in sees it through the frame. Like
// Ardour's, its reference counting does nothing.
class RunLoop : public Linux::IRunLoop {
public:
    virtual ~RunLoop() = default;
    // Answers no interface to any query. The plug-in reaches this object only through
    // Frame::queryInterface.
    tresult queryInterface(const TUID, void** obj) override {
        if (obj != nullptr) *obj = nullptr;
        return kNoInterface;
    }
    uint32 addRef() override { return 1; }
    uint32 release() override { return 1; }
    // Keeps a reference on each handler it stores, and unregistering gives it back. A handler
    // registered twice gets two entries, and each unregister removes only the first match.
    tresult registerEventHandler(Linux::IEventHandler* handler, Linux::FileDescriptor fd) override {
        if (handler == nullptr || fd < 0) return kInvalidArgument;
        handler->addRef();
        handlers.push_back({handler, fd});
        return kResultOk;
    }
    tresult unregisterEventHandler(Linux::IEventHandler* handler) override {
        for (auto it = handlers.begin(); it != handlers.end(); ++it)
            if (it->handler == handler) {
                it->handler->release();
                handlers.erase(it);
                return kResultOk;
            }
        return kInvalidArgument;
    }
    // A zero interval is refused. Every registered timer fires on every turn whatever its own
    // interval, and only the first one's interval sets the sleep.
    tresult registerTimer(Linux::ITimerHandler* handler, Linux::TimerInterval milliseconds) override {
        if (handler == nullptr || milliseconds == 0) return kInvalidArgument;
        handler->addRef();
        timers.push_back({handler, milliseconds});
        return kResultOk;
    }
    tresult unregisterTimer(Linux::ITimerHandler* handler) override {
        for (auto it = timers.begin(); it != timers.end(); ++it)
            if (it->handler == handler) {
                it->handler->release();
                timers.erase(it);
                return kResultOk;
            }
        return kInvalidArgument;
    }

    // One round: every readable descriptor's handler, then every timer.
    void turn() {
        // Iterates over copies, because a handler may register or unregister handlers during its
        // callback, which would invalidate iteration over the member vectors.
        for (const auto& watch : std::vector(handlers)) {
            // A timeout of 0 checks readiness without waiting, so a quiet descriptor does not
            // stall the turn.
            pollfd p{watch.fd, POLLIN, 0};
            if (poll(&p, 1, 0) > 0) watch.handler->onFDIsSet(watch.fd);
        }
        for (const auto& timer : std::vector(timers)) timer.handler->onTimer();
    }
    // About 30 turns a second without timers. Otherwise it is the first registered timer's period:
    // with timers of 16 and 50 ms, each tick sleeps 16 ms.
    Linux::TimerInterval interval() const { return timers.empty() ? 33 : timers.front().milliseconds; }

    struct Watch {
        Linux::IEventHandler* handler;
        int fd;
    };
    struct Timer {
        Linux::ITimerHandler* handler;
        Linux::TimerInterval milliseconds;
    };
    std::vector<Watch> handlers;
    std::vector<Timer> timers;
};

class Frame : public FObject, public IPlugFrame {
public:
    explicit Frame(RunLoop& loop) : loop_(loop) {}
    // A null obj is refused. IPlugFrame is answered by this object and IRunLoop by the loop, with
    // no reference added because the loop's counting does nothing. Anything else goes to FObject.
    tresult queryInterface(const TUID iid, void** obj) override {
        if (obj == nullptr) return kInvalidArgument;
        if (answerInterface<IPlugFrame>(iid, this, obj)) return kResultOk;
        if (iidEqual(iid, Linux::IRunLoop::iid)) {
            *obj = static_cast<Linux::IRunLoop*>(&loop_);
            return kResultOk;
        }
        return FObject::queryInterface(iid, obj);
    }
    uint32 addRef() override { return FObject::addRef(); }
    uint32 release() override { return FObject::release(); }
    // Passes the requested size straight back to the view's onSize. The host window and the size
    // captured stay as they were at opening.
    tresult resizeView(IPlugView* view, ViewRect* size) override { return view->onSize(size); }

private:
    RunLoop& loop_;
};

struct ConnectionCloser {
    void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
};
using Connection = std::unique_ptr<xcb_connection_t, ConnectionCloser>;

// A $DISPLAY that is set but cannot be connected falls through to a private server, and the failed
// connection is closed when c leaves scope. privateDisplay is filled through the reference, so its
// owner keeps the server alive.
Connection connectDisplay(std::unique_ptr<PrivateDisplay>& privateDisplay) {
    const char* display = std::getenv("DISPLAY");
    if (display != nullptr && *display != '\0') {
        Connection c(xcb_connect(nullptr, nullptr));
        if (xcb_connection_has_error(c.get()) == 0) return c;
    }
    privateDisplay = std::make_unique<PrivateDisplay>();
    if (privateDisplay->name().empty())
        throw Failure(kExitFile, "no X display, and Xvfb cannot be started for one");
    // The plug-in opens its own connection from the environment, as in a host.
    setenv("DISPLAY", privateDisplay->name().c_str(), 1);
    // The value 1 passed to setenv overwrites an existing DISPLAY. This connection and the
    // plug-in's own both reach the private server.
    Connection c(xcb_connect(nullptr, nullptr));
    if (xcb_connection_has_error(c.get()) != 0) throw Failure(kExitFile, "cannot open the private X display");
    return c;
}

// The window's pixels, 0x00RRGGBB, width x height.
std::vector<std::uint32_t> capture(xcb_connection_t* c, xcb_window_t window, int width, int height) {
    // Requests the whole window in Z-pixmap format with every plane (mask ~0). The reply is freed
    // with std::free, as xcb replies are.
    xcb_get_image_reply_t* image = xcb_get_image_reply(
        c,
        xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, static_cast<std::uint16_t>(width),
                      static_cast<std::uint16_t>(height), ~0u),
        nullptr);
    if (image == nullptr) throw Failure(kExitFile, "cannot read the editor window's pixels");
    // The copy is bounded by both the reply's length and the buffer's byte count. A short reply
    // leaves the remaining pixels zero, and a long one cannot overrun the buffer.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    const int length = xcb_get_image_data_length(image);
    std::memcpy(pixels.data(), xcb_get_image_data(image),
                std::min<std::size_t>(static_cast<std::size_t>(length), pixels.size() * 4));
    std::free(image);
    return pixels;
}

// The plug-in's view open in a top-level window of ours, as a host shows it;
// closed (removed, frame cleared, released) when this ends.
class OpenEditor {
public:
    // privateDisplay_ is declared before connection_. It is therefore built first (connectDisplay
    // fills it) and destroyed after the connection to it closes.
    explicit OpenEditor(PluginInstance& plugin) : connection_(connectDisplay(privateDisplay_)) {
        xcb_connection_t* c = connection_.get();
        view_ = plugin.controller().createView("editor");
        if (view_ == nullptr) throw Failure(kExitPlugin, "the plug-in has no editor view");
        frame_ = new Frame(loop_);
        view_->setFrame(frame_);
        // The view is released by hand before throwing, because the destructor does not run for an
        // object whose constructor throws.
        if (view_->isPlatformTypeSupported(kPlatformTypeX11EmbedWindowID) != kResultOk ||
            view_->getSize(&size_) != kResultOk || size_.getWidth() <= 0 || size_.getHeight() <= 0) {
            release();
            throw Failure(kExitPlugin, "the plug-in's editor cannot be shown in an X11 window");
        }
        // Our window, as a host's: a plain top-level window of the editor's size.
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        // The window is mapped and flushed before attaching. The plug-in then finds it on the
        // server when it uses the window through its own connection.
        window_ = xcb_generate_id(c);
        xcb_create_window(c, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0,
                          static_cast<std::uint16_t>(size_.getWidth()), static_cast<std::uint16_t>(size_.getHeight()),
                          0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        xcb_map_window(c, window_);
        xcb_flush(c);
        // The window id travels as a pointer-sized integer, which is the form the X11EmbedWindowID
        // platform type takes.
        if (view_->attached(reinterpret_cast<void*>(static_cast<std::uintptr_t>(window_)),
                            kPlatformTypeX11EmbedWindowID) != kResultOk) {
            release();
            throw Failure(kExitPlugin, "the plug-in's view refused the X11 window");
        }
        // Set only once attaching succeeds, so release() calls removed() only for a view that was
        // attached.
        attached_ = true;
    }
    ~OpenEditor() { release(); }
    OpenEditor(const OpenEditor&) = delete;
    OpenEditor& operator=(const OpenEditor&) = delete;

    // One turn of the host's run loop, then a sleep of the view's timer period.
    void tick() {
        loop_.turn();
        std::this_thread::sleep_for(std::chrono::milliseconds(loop_.interval()));
    }

    std::vector<std::uint32_t> pixels() {
        // The plug-in's drawing went through its own connection: let the server
        // take it in before reading the screen through ours.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        xcb_connection_t* c = connection_.get();
        // A reply to this request means the server has handled every earlier request on our
        // connection. Only the round trip matters, so the reply is freed unread.
        free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
        return capture(c, window_, size_.getWidth(), size_.getHeight());
    }
    int width() const { return size_.getWidth(); }
    int height() const { return size_.getHeight(); }

private:
    // Order matters here: the view is detached and loses its frame before it and then the frame
    // are released, and the window goes last. Setting view_ to null makes a second call do
    // nothing. An early failure leaves window_ at 0, so no window is destroyed.
    void release() {
        if (view_ == nullptr) return;
        if (attached_) view_->removed();
        view_->setFrame(nullptr);
        view_->release();
        frame_->release();
        view_ = nullptr;
        if (window_ != 0) {
            xcb_destroy_window(connection_.get(), window_);
            xcb_flush(connection_.get());
        }
    }

    std::unique_ptr<PrivateDisplay> privateDisplay_; // outlives the connection to it
    Connection connection_;
    RunLoop loop_;
    IPlugView* view_ = nullptr;
    Frame* frame_ = nullptr;
    ViewRect size_{};
    xcb_window_t window_ = 0;
    bool attached_ = false;
};

// User plus system time of every thread, in seconds. For example, 2 s and 500000 µs make 2.5.
double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

} // namespace

void snapshotEditor(PluginInstance& plugin, int pngDescriptor, const std::string& shownName, int ticks) {
    std::vector<std::uint32_t> pixels;
    int width = 0, height = 0;
    {
        // The editor closes at the end of this block, before the PNG is written. The view is
        // detached and any private server stopped even when writing fails.
        OpenEditor editor(plugin);
        // With the default 30 ticks and no timer of the plug-in's, that is about one second of run
        // loop.
        for (int tick = 0; tick < ticks; ++tick) editor.tick();
        pixels = editor.pixels();
        width = editor.width();
        height = editor.height();
    }
    writeRgbPng(pngDescriptor, shownName, pixels, width, height);
}

IdleCost measureEditorIdle(PluginInstance& plugin, double seconds) {
    OpenEditor editor(plugin);
    // The first second draws the whole editor once: not idle yet.
    for (int tick = 0; tick < 30; ++tick) editor.tick();
    IdleCost cost;
    const double cpuBefore = processCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    // A do-while runs at least one tick even when seconds is zero or negative, so wallSeconds ends
    // above zero. For example, 0.1 s of CPU over 5 s of wall time is 2 % of one core.
    do {
        editor.tick();
        ++cost.ticks;
        cost.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    } while (cost.wallSeconds < seconds);
    cost.cpuSeconds = processCpuSeconds() - cpuBefore;
    return cost;
}

} // namespace render
