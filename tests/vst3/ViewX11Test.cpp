// The editor view inside a real X11 parent (the test runs under xvfb-run), as
// a Linux host shows it: platform type "X11EmbedWindowID", the editor's window
// (IGraphicsWin on the window layer's X11 backend) driven by the frame's run
// loop, its pixels on the screen, and a parent the host destroys before
// removed().
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "IControl.h"
#include "IGraphics.h"
#include "IGraphicsWin.h"
#include "IEffectVST3View.h"
#include "ViewTestSupport.h"
#include "X11SentEvents.h"

using namespace Steinberg;
using viewtest::FakeFrame;
using viewtest::FakeRunLoop;
using viewtest::ViewTestEffect;

namespace {

// Paints its rectangle in one colour.
class FillControl : public IControl {
public:
    FillControl(IEffectBase* plugin, const IBounds& rect, std::uint32_t colour)
        : IControl(plugin, rect, -1, IBlend{0, 1.0f}), colour_(colour) {}
    // Writes colour_ straight into the editor's pixel buffer, using DrawRowSpan as the row stride.
    // Only the part of the control's rectangle that lies inside DrawArea is written. For example,
    // the square at 100,50 to 140,90 fills 40 by 40 pixels when it is wholly inside.
    bool Draw(IGraphics* editor) override {
        const IBounds clip = rect_.Overlap(editor->DrawArea());
        for (std::int32_t y = clip.top; y < clip.bottom; ++y)
            for (std::int32_t x = clip.left; x < clip.right; ++x)
                editor->DrawPixels()[y * editor->DrawRowSpan() + x] = colour_;
        return true;
    }

private:
    std::uint32_t colour_;
};

// Records the modifiers of every press, drag, release and wheel it gets.
class KeysControl : public FillControl {
public:
    // The final assertion compares Seen with ==, and << prints each entry, so a mismatch shows
    // both the gesture and its modifiers.
    struct Seen {
        std::string gesture;
        bool shift, control, alt;
        bool operator==(const Seen&) const = default;
        friend std::ostream& operator<<(std::ostream& out, const Seen& s) {
            return out << s.gesture << (s.shift ? " shift" : "") << (s.control ? " control" : "")
                       << (s.alt ? " alt" : "");
        }
    };
    KeysControl(IEffectBase* plugin, const IBounds& rect) : FillControl(plugin, rect, 0x202020) {}
    void MouseDown(std::int32_t, std::int32_t, const IMouseKeys& k) override { Record("press", k); }
    void MouseDrag(std::int32_t, std::int32_t, std::int32_t, std::int32_t, const IMouseKeys& k) override {
        Record("drag", k);
    }
    void MouseUp(std::int32_t, std::int32_t, const IMouseKeys& k) override { Record("release", k); }
    void MouseWheel(std::int32_t, std::int32_t, const IMouseKeys& k, std::int32_t) override { Record("wheel", k); }
    std::vector<Seen> seen;

private:
    // Each gesture appends one entry in the order it arrives, so the expected list must follow
    // press, drag, release, wheel.
    void Record(const char* gesture, const IMouseKeys& k) { seen.push_back({gesture, k.shift, k.control, k.alt}); }
};

// Deleter that lets unique_ptr close the test's own X connection.
struct Disconnect {
    void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
};

// Fixture acting as the host. Its own X connection creates a mapped 320 by 240 parent on the root
// window. The plug-in gets an IGraphicsWin editor with two fill controls, whose colours the tests
// read back from the screen.
class ViewInX11 : public ::testing::Test {
protected:
    void SetUp() override {
        // The connection was already made when the fixture was built, so its error state is
        // checked only after the skip for a missing DISPLAY.
        if (std::getenv("DISPLAY") == nullptr)
            GTEST_SKIP() << "no X display (run under xvfb-run)";
        ASSERT_EQ(xcb_connection_has_error(host.get()), 0);
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(host.get())).data;
        parent = xcb_generate_id(host.get());
        xcb_create_window(host.get(), XCB_COPY_FROM_PARENT, parent, screen->root, 0, 0, 320, 240, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        xcb_map_window(host.get(), parent);
        // Waits until the server has handled the create and map, so the parent exists before the
        // plug-in is given it.
        Sync();
        plugin = new ViewTestEffect();
        editor = new IGraphicsWin(plugin, 320, 240, 0);
        // A full-size background, then a small square over it. Their colours are what PixelAt
        // expects at 10,10 and at 120,70.
        editor->AppendControl(new FillControl(plugin, {0, 0, 320, 240}, 0x336699));
        editor->AppendControl(new FillControl(plugin, {100, 50, 140, 90}, 0xFFCD43));
        plugin->AttachEditor(editor);
        // Only the frame offers the run loop. Each test's setFrame hands it to the view.
        frame->runLoop = &loop;
    }
    // plugin is still null if SetUp skipped before creating it. The frame exists from
    // construction, so TearDown releases it either way.
    void TearDown() override {
        if (plugin != nullptr)
            plugin->release();
        frame->release();
    }
    // A round trip: the input-focus reply comes only after the server has handled every earlier
    // request on this connection. So windows and drawing are settled before anything is read.
    void Sync() { std::free(xcb_get_input_focus_reply(host.get(), xcb_get_input_focus(host.get()), nullptr)); }
    // Runs the host's timer for about count ticks.
    void Ticks(int count) {
        // Stops early once the view has unregistered its timer. Each tick calls onTimer as a host
        // loop would, then waits the registered interval.
        for (int i = 0; i < count && loop.timer != nullptr; ++i) {
            loop.timer->onTimer();
            std::this_thread::sleep_for(std::chrono::milliseconds(loop.interval));
        }
    }
    // Returns 0 unless the parent has exactly one child, so both no child and several children
    // read as 0.
    xcb_window_t OnlyChild() {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(host.get(), xcb_query_tree(host.get(), parent), nullptr);
        xcb_window_t child = 0;
        if (tree != nullptr && xcb_query_tree_children_length(tree) == 1)
            child = xcb_query_tree_children(tree)[0];
        std::free(tree);
        return child;
    }
    // Reads one pixel as a Z pixmap with all planes and keeps the low 24 bits for comparison with
    // the fill colours. A failed read returns 0xFFFFFFFF, which no masked value can equal.
    std::uint32_t PixelAt(xcb_window_t window, int x, int y) {
        Sync();
        xcb_get_image_reply_t* image = xcb_get_image_reply(
            host.get(), xcb_get_image(host.get(), XCB_IMAGE_FORMAT_Z_PIXMAP, window, static_cast<std::int16_t>(x),
                                      static_cast<std::int16_t>(y), 1, 1, ~0u),
            nullptr);
        std::uint32_t pixel = 0xFFFFFFFF;
        if (image != nullptr) {
            std::memcpy(&pixel, xcb_get_image_data(image), 4);
            pixel &= 0xFFFFFFu;
            std::free(image);
        }
        return pixel;
    }

    // Empty when the query fails, for example for a window that no longer exists.
    std::vector<xcb_window_t> Children(xcb_window_t window) {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(host.get(), xcb_query_tree(host.get(), window), nullptr);
        std::vector<xcb_window_t> children;
        if (tree != nullptr)
            children.assign(xcb_query_tree_children(tree),
                            xcb_query_tree_children(tree) + xcb_query_tree_children_length(tree));
        std::free(tree);
        return children;
    }
    // The first screen's root, the same window SetUp used as the parent's parent.
    xcb_window_t Root() { return xcb_setup_roots_iterator(xcb_get_setup(host.get())).data->root; }
    // A pointer event as the server delivers it to `window` (x, y in it).
    void SendPointer(xcb_window_t window, std::uint8_t type, std::uint8_t button, int x, int y, std::uint16_t state) {
        x11test::SendInput(host.get(), window, type, button, x, y, 0, state);
    }

    // Connected when the fixture is built. A null display name lets the DISPLAY variable choose
    // the server.
    std::unique_ptr<xcb_connection_t, Disconnect> host{xcb_connect(nullptr, nullptr)};
    xcb_window_t parent = 0;
    ViewTestEffect* plugin = nullptr;
    IGraphicsWin* editor = nullptr;
    FakeRunLoop loop;
    // Made for every test and released in TearDown.
    FakeFrame* frame = new FakeFrame;
};

// An X11 attach registers one timer and one file-descriptor handler with the frame's run loop. A
// few ticks let the editor paint both colours into its single child window. removed unregisters
// both and destroys that child.
TEST_F(ViewInX11, TheEditorShowsInTheHostsWindowDrivenByItsRunLoop) {
    IPlugView* view = plugin->createView("editor");
    view->setFrame(frame);
    ASSERT_EQ(view->attached(reinterpret_cast<void*>(std::uintptr_t{parent}), "X11EmbedWindowID"), kResultOk);
    EXPECT_EQ(plugin->opened, 1);
    ASSERT_NE(loop.timer, nullptr);
    ASSERT_NE(loop.eventHandler, nullptr);
    EXPECT_EQ(loop.interval, 33u); // 30 redraws a second
    EXPECT_GE(loop.watchedFd, 0);
    // Six ticks of the registered interval give the editor time to make and paint its window
    // before pixels are read.
    Ticks(6);
    const xcb_window_t child = OnlyChild();
    ASSERT_NE(child, 0u);
    EXPECT_EQ(PixelAt(child, 10, 10), 0x336699u);
    EXPECT_EQ(PixelAt(child, 120, 70), 0xFFCD43u);

    EXPECT_EQ(view->removed(), kResultOk);
    EXPECT_EQ(loop.timer, nullptr);
    EXPECT_EQ(loop.eventHandler, nullptr);
    EXPECT_EQ(OnlyChild(), 0u); // our window went with removed()

    // Attached again: a new window.
    ASSERT_EQ(view->attached(reinterpret_cast<void*>(std::uintptr_t{parent}), "X11EmbedWindowID"), kResultOk);
    // A second attach after removed makes a new child window, and closed reaches 2 after the
    // second removed.
    Ticks(6);
    EXPECT_NE(OnlyChild(), 0u);
    EXPECT_EQ(view->removed(), kResultOk);
    EXPECT_EQ(plugin->closed, 2);
    view->setFrame(nullptr);
    view->release();
}

// The value entry box is a child window of the editor's window: its pixels
// are put into the editor's native window at its place.
TEST_F(ViewInX11, TheValueEntryBoxShowsInsideTheEditorsWindow) {
    IPlugView* view = plugin->createView("editor");
    view->setFrame(frame);
    ASSERT_EQ(view->attached(reinterpret_cast<void*>(std::uintptr_t{parent}), "X11EmbedWindowID"), kResultOk);
    Ticks(3);
    const xcb_window_t child = OnlyChild();
    ASSERT_NE(child, 0u);
    EXPECT_EQ(PixelAt(child, 200, 200), 0x336699u);
    // Opens a value entry over 180,190 to 280,214 for the background control. After more ticks, at
    // least one sampled pixel on row 202 must differ from the background, while the parent keeps
    // the same single child.
    editor->OpenTextEntry(editor->ControlAt(0), nullptr, IBounds{180, 190, 280, 214}, "123", nullptr);
    ASSERT_NE(editor->EntryBox(), nullptr);
    Ticks(4);
    int changed = 0;
    // Samples every fourth pixel, 24 points from 182 to 274, instead of expecting one exact colour
    // from the box.
    for (int x = 182; x < 278; x += 4)
        changed += PixelAt(child, x, 202) != 0x336699u ? 1 : 0;
    EXPECT_GT(changed, 0);
    EXPECT_EQ(OnlyChild(), child); // no native window of its own
    view->removed();
    view->setFrame(nullptr);
    view->release();
}

TEST_F(ViewInX11, AParentTheHostDestroysBeforeRemovedIsSurvived) {
    IPlugView* view = plugin->createView("editor");
    view->setFrame(frame);
    ASSERT_EQ(view->attached(reinterpret_cast<void*>(std::uintptr_t{parent}), "X11EmbedWindowID"), kResultOk);
    Ticks(3);
    // Destroying the parent also destroys the editor's child window on the server. The later ticks
    // and removed must still succeed.
    xcb_destroy_window(host.get(), parent);
    Sync();
    Ticks(3); // the run loop keeps calling until removed()
    EXPECT_EQ(view->removed(), kResultOk);
    view->setFrame(nullptr);
    view->release();
}

// Without a run loop from the frame, attach still opens the child window, but nothing registers
// with a host loop, so DrivenByHostRunLoop is false.
TEST_F(ViewInX11, WithoutARunLoopTheEditorOpensButDoesNotRedrawByItself) {
    frame->runLoop = nullptr;
    IPlugView* view = plugin->createView("editor");
    view->setFrame(frame);
    ASSERT_EQ(view->attached(reinterpret_cast<void*>(std::uintptr_t{parent}), "X11EmbedWindowID"), kResultOk);
    EXPECT_FALSE(static_cast<IEffectVST3View*>(view)->DrivenByHostRunLoop());
    EXPECT_NE(OnlyChild(), 0u);
    EXPECT_EQ(view->removed(), kResultOk);
    view->release();
}

// An id that names no window. attached still succeeds and EditorOpened is called, but no new
// top-level window appears under the root and the parent gets no child.
TEST_F(ViewInX11, ABadParentIdOpensNoWindow) {
    const std::vector<xcb_window_t> topLevelsBefore = Children(Root());
    IPlugView* view = plugin->createView("editor");
    view->setFrame(frame);
    EXPECT_EQ(view->attached(reinterpret_cast<void*>(std::uintptr_t{0x7FFFFFF}), "X11EmbedWindowID"), kResultOk);
    EXPECT_EQ(plugin->opened, 1);
    Ticks(2);
    EXPECT_EQ(Children(Root()), topLevelsBefore); // nothing of ours anywhere on the screen
    EXPECT_TRUE(Children(parent).empty());
    EXPECT_EQ(view->removed(), kResultOk);
    view->setFrame(nullptr);
    view->release();
}

// A host that attaches again without removed: the first window stays, alone,
// with its one timer and handler, and keeps drawing; removed ends them all.
TEST_F(ViewInX11, ASecondAttachKeepsTheFirstWindow) {
    // A second mapped parent at x 400 on the root, so a stray attach to it would show up as a
    // child there.
    xcb_window_t otherParent = xcb_generate_id(host.get());
    xcb_create_window(host.get(), XCB_COPY_FROM_PARENT, otherParent, Root(), 400, 0, 320, 240, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_map_window(host.get(), otherParent);
    Sync();
    IPlugView* view = plugin->createView("editor");
    view->setFrame(frame);
    // Window ids travel as pointer-sized integers in attached's void* parameter.
    const auto x11 = [](xcb_window_t w) { return reinterpret_cast<void*>(std::uintptr_t{w}); };
    ASSERT_EQ(view->attached(x11(parent), "X11EmbedWindowID"), kResultOk);
    Ticks(2);
    const xcb_window_t child = OnlyChild();
    ASSERT_NE(child, 0u);
    EXPECT_EQ(view->attached(x11(parent), "X11EmbedWindowID"), kResultFalse);
    EXPECT_EQ(view->attached(x11(otherParent), "X11EmbedWindowID"), kResultFalse);
    EXPECT_EQ(plugin->opened, 1);
    // Refused attaches register nothing more: the run loop still holds one timer and one handler.
    EXPECT_EQ(loop.timers.size(), 1u);
    EXPECT_EQ(loop.eventHandlers.size(), 1u);
    EXPECT_EQ(Children(parent), std::vector<xcb_window_t>{child});
    EXPECT_TRUE(Children(otherParent).empty());
    Ticks(3);
    // Further ticks still draw the square, so the first window kept working after both refusals.
    EXPECT_EQ(PixelAt(child, 120, 70), 0xFFCD43u); // still the editor, still drawn

    // removed empties both registration lists, removes the child and calls EditorClosed once.
    EXPECT_EQ(view->removed(), kResultOk);
    EXPECT_TRUE(loop.timers.empty());
    EXPECT_TRUE(loop.eventHandlers.empty());
    EXPECT_TRUE(Children(parent).empty());
    EXPECT_EQ(plugin->closed, 1);
    view->setFrame(nullptr);
    view->release();
    // The extra parent belongs to the test and is destroyed here. Sync makes sure the server has
    // handled that before the fixture disconnects.
    xcb_destroy_window(host.get(), otherParent);
    Sync();
}

// Shift, Control and Alt as the X events report them reach the controls with
// every gesture: each row's mask comes with one kind of event only, the
// others come without modifiers, and each gesture must see exactly its own.
TEST_F(ViewInX11, TheModifiersOfEachPointerEventReachTheControls) {
    // Covers the whole editor, so every position the loop below sends lies inside it.
    auto* keys = new KeysControl(plugin, {0, 0, 320, 240});
    editor->AppendControl(keys);
    IPlugView* view = plugin->createView("editor");
    view->setFrame(frame);
    ASSERT_EQ(view->attached(reinterpret_cast<void*>(std::uintptr_t{parent}), "X11EmbedWindowID"), kResultOk);
    Ticks(2);
    const xcb_window_t child = OnlyChild();
    ASSERT_NE(child, 0u);
    ASSERT_NE(loop.eventHandler, nullptr);

    // Each row pairs an X modifier state with the Shift, Control and Alt flags the controls should
    // see. Mod1 maps to Alt, while Lock and Mod2 map to none.
    struct Mask {
        std::uint16_t state;
        bool shift, control, alt;
    };
    const Mask masks[] = {
        {0, false, false, false},
        {XCB_MOD_MASK_SHIFT, true, false, false},
        {XCB_MOD_MASK_CONTROL, false, true, false},
        {XCB_MOD_MASK_1, false, false, true},
        {XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL, true, true, false},
        {XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_1, true, false, true},
        {XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1, true, true, true},
        {XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2, false, false, false}, // Caps Lock and Num Lock are no modifiers
    };
    const char* const gestures[] = {"press", "drag", "release", "wheel"};
    int place = 0;
    for (const Mask& mask : masks) {
        for (const char* gesture : gestures) {
            SCOPED_TRACE(std::string(gesture) + " with state " + std::to_string(mask.state));
            // Only the current gesture's event carries the row's state, and the others carry 0, so
            // a modifier leaking from one event into another shows in the result.
            const auto stateFor = [&](const char* kind) {
                return std::string(kind) == gesture ? mask.state : std::uint16_t{0};
            };
            // A new place each time: presses close together would be double clicks.
            const int x = 10 + 9 * (place % 30), y = 20 + 40 * (place / 30);
            ++place;
            keys->seen.clear();
            SendPointer(child, XCB_BUTTON_PRESS, 1, x, y, stateFor("press"));
            // Motion and release carry button 1 as held, as X reports them during a drag. The
            // press of button 4 is a wheel step.
            SendPointer(child, XCB_MOTION_NOTIFY, 0, x + 3, y + 5, stateFor("drag") | XCB_BUTTON_MASK_1);
            SendPointer(child, XCB_BUTTON_RELEASE, 1, x + 3, y + 5, stateFor("release") | XCB_BUTTON_MASK_1);
            SendPointer(child, XCB_BUTTON_PRESS, 4, x + 3, y + 5, stateFor("wheel"));
            // Acts as the host's run loop, telling the view its connection is readable. It stops
            // once four gestures have arrived, or after 200 rounds of 2 ms.
            for (int round = 0; round < 200 && keys->seen.size() < 4; ++round) {
                loop.eventHandler->onFDIsSet(loop.watchedFd); // the host's run loop: our connection is readable
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            // All four gestures in order, with only the current one carrying the row's modifiers.
            std::vector<KeysControl::Seen> expected;
            for (const char* kind : gestures) {
                const bool own = std::string(kind) == gesture;
                expected.push_back({kind, own && mask.shift, own && mask.control, own && mask.alt});
            }
            ASSERT_EQ(keys->seen, expected);
        }
    }
    view->removed();
    view->setFrame(nullptr);
    view->release();
}

} // namespace
