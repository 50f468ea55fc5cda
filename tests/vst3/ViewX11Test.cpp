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
#include <thread>

#include "IControl.h"
#include "IGraphics.h"
#include "IGraphicsWin.h"
#include "IEffectVST3View.h"
#include "ViewTestSupport.h"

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

struct Disconnect {
    void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
};

class ViewInX11 : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr)
            GTEST_SKIP() << "no X display (run under xvfb-run)";
        ASSERT_EQ(xcb_connection_has_error(host.get()), 0);
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(host.get())).data;
        parent = xcb_generate_id(host.get());
        xcb_create_window(host.get(), XCB_COPY_FROM_PARENT, parent, screen->root, 0, 0, 320, 240, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        xcb_map_window(host.get(), parent);
        Sync();
        plugin = new ViewTestEffect();
        editor = new IGraphicsWin(plugin, 320, 240, 0);
        editor->AppendControl(new FillControl(plugin, {0, 0, 320, 240}, 0x336699));
        editor->AppendControl(new FillControl(plugin, {100, 50, 140, 90}, 0xFFCD43));
        plugin->AttachEditor(editor);
        frame->runLoop = &loop;
    }
    void TearDown() override {
        if (plugin != nullptr)
            plugin->release();
        frame->release();
    }
    void Sync() { std::free(xcb_get_input_focus_reply(host.get(), xcb_get_input_focus(host.get()), nullptr)); }
    // Runs the host's timer for about count ticks.
    void Ticks(int count) {
        for (int i = 0; i < count && loop.timer != nullptr; ++i) {
            loop.timer->onTimer();
            std::this_thread::sleep_for(std::chrono::milliseconds(loop.interval));
        }
    }
    xcb_window_t OnlyChild() {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(host.get(), xcb_query_tree(host.get(), parent), nullptr);
        xcb_window_t child = 0;
        if (tree != nullptr && xcb_query_tree_children_length(tree) == 1)
            child = xcb_query_tree_children(tree)[0];
        std::free(tree);
        return child;
    }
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

    std::unique_ptr<xcb_connection_t, Disconnect> host{xcb_connect(nullptr, nullptr)};
    xcb_window_t parent = 0;
    ViewTestEffect* plugin = nullptr;
    IGraphicsWin* editor = nullptr;
    FakeRunLoop loop;
    FakeFrame* frame = new FakeFrame;
};

TEST_F(ViewInX11, TheEditorShowsInTheHostsWindowDrivenByItsRunLoop) {
    IPlugView* view = plugin->createView("editor");
    view->setFrame(frame);
    ASSERT_EQ(view->attached(reinterpret_cast<void*>(std::uintptr_t{parent}), "X11EmbedWindowID"), kResultOk);
    EXPECT_EQ(plugin->opened, 1);
    ASSERT_NE(loop.timer, nullptr);
    ASSERT_NE(loop.eventHandler, nullptr);
    EXPECT_EQ(loop.interval, 33u); // 30 redraws a second
    EXPECT_GE(loop.watchedFd, 0);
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
    editor->OpenTextEntry(editor->ControlAt(0), nullptr, IBounds{180, 190, 280, 214}, "123", nullptr);
    ASSERT_NE(editor->EntryBox(), nullptr);
    Ticks(4);
    int changed = 0;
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
    xcb_destroy_window(host.get(), parent);
    Sync();
    Ticks(3); // the run loop keeps calling until removed()
    EXPECT_EQ(view->removed(), kResultOk);
    view->setFrame(nullptr);
    view->release();
}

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

TEST_F(ViewInX11, ABadParentIdOpensNoWindow) {
    IPlugView* view = plugin->createView("editor");
    view->setFrame(frame);
    EXPECT_EQ(view->attached(reinterpret_cast<void*>(std::uintptr_t{0x7FFFFFF}), "X11EmbedWindowID"), kResultOk);
    EXPECT_EQ(plugin->opened, 1);
    Ticks(2);
    EXPECT_EQ(view->removed(), kResultOk);
    view->setFrame(nullptr);
    view->release();
}

} // namespace
