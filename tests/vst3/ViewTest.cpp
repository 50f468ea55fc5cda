// The editor view through the VST 3 interfaces, as a host drives it: views
// made by name, sizes, resize requests and confirmations, attach and remove
// pairs, the content scale, the host's run loop, and the view's reference to
// its plug-in.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include <cstdlib>

#include "IEffectVST3View.h"
#include "IGraphicsHeadless.h"
#include "TestVst3Effect.h"
#include "ViewTestSupport.h"

using namespace Steinberg;
using viewtest::FakeFrame;
using viewtest::FakeRunLoop;
using viewtest::ViewTestEffect;

namespace {

// A headless editor that counts its window calls.
class CountingEditor : public IGraphicsHeadless {
public:
    // A 320 by 240 headless editor. CreateEditorWindow makes no window and returns null, but it
    // records each parent it gets, so tests count window opens by the size of parents.
    explicit CountingEditor(IEffectBase* plugin) : IGraphicsHeadless(plugin, 320, 240) {}
    HWND CreateEditorWindow(HWND parent) override {
        parents.push_back(parent);
        return nullptr;
    }
    // Counted so that each removed() can be matched with one window destruction.
    void DestroyEditorWindow() override { ++destroyed; }
    std::vector<HWND> parents;
    int destroyed = 0;
};



// Fixture with a plug-in holding one counting editor. The plug-in's destructor sets the deleted
// flag, which tells TearDown whether a test already dropped the last reference.
class EditorView : public ::testing::Test {
protected:
    void SetUp() override {
        plugin = new ViewTestEffect(&deleted);
        editor = new CountingEditor(plugin);
        plugin->AttachEditor(editor);
    }
    // Releasing an object that is already destroyed would touch freed memory, so the flag guards
    // this release.
    void TearDown() override {
        if (!deleted)
            plugin->release();
    }
    IPlugView* MakeView() { return plugin->createView("editor"); }

    std::atomic<bool> deleted{false};
    ViewTestEffect* plugin = nullptr;
    CountingEditor* editor = nullptr;
};

// Names that differ by case, spacing or spelling, the empty name and null all give no view. Each
// successful call makes a separate view, which the plug-in tracks until it is released, so
// ViewCount goes 2, 1, 0.
TEST_F(EditorView, OnlyTheExactNameEditorMakesAView) {
    for (const char* name : {"Editor", "editor ", "EDITOR", "", "view"})
        EXPECT_EQ(plugin->createView(name), nullptr) << name;
    EXPECT_EQ(plugin->createView(nullptr), nullptr);
    IPlugView* first = MakeView();
    IPlugView* second = MakeView();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(plugin->ViewCount(), 2u);
    first->release();
    EXPECT_EQ(plugin->ViewCount(), 1u);
    second->release();
    EXPECT_EQ(plugin->ViewCount(), 0u);
}

// Before any attach, getSize overwrites the caller's values with the editor's 320 by 240 at the
// origin. Only the HWND and X11 embed types are supported, and resize, wheel, key and focus calls
// are declined.
TEST_F(EditorView, SizeAndPlatformTypesBeforeAttaching) {
    IPlugView* view = MakeView();
    ViewRect size{1, 2, 3, 4};
    EXPECT_EQ(view->getSize(&size), kResultOk);
    EXPECT_EQ(size.left, 0);
    EXPECT_EQ(size.top, 0);
    EXPECT_EQ(size.right, 320);
    EXPECT_EQ(size.bottom, 240);
    EXPECT_EQ(view->getSize(nullptr), kInvalidArgument);
    EXPECT_EQ(view->isPlatformTypeSupported("HWND"), kResultOk);
    EXPECT_EQ(view->isPlatformTypeSupported("X11EmbedWindowID"), kResultOk);
    EXPECT_EQ(view->isPlatformTypeSupported("NSView"), kResultFalse);
    EXPECT_EQ(view->isPlatformTypeSupported(nullptr), kResultFalse);
    EXPECT_EQ(view->canResize(), kResultFalse);
    EXPECT_EQ(view->onWheel(1.0f), kResultFalse);
    EXPECT_EQ(view->onKeyDown(0, 0, 0), kResultFalse);
    EXPECT_EQ(view->onFocus(1), kResultFalse);
    view->release();
}

// onSize counts as a confirmation only after the plug-in asked for that size through ResizeEditor.
// A size nobody asked for, and null, are accepted without confirming.
TEST_F(EditorView, OnSizeConfirmsOnlyAResizeThePlugInAskedFor) {
    IPlugView* view = MakeView();
    auto* frame = new FakeFrame;
    view->setFrame(frame);
    ViewRect rect{0, 0, 500, 400};
    EXPECT_EQ(view->onSize(&rect), kResultOk);
    EXPECT_EQ(plugin->confirmed, 0);
    EXPECT_EQ(view->onSize(nullptr), kResultOk);

    // ResizeEditor goes out through the frame's resizeView, passing this view and the requested
    // rectangle.
    plugin->ResizeEditor(800, 650);
    EXPECT_EQ(frame->resizes, 1);
    EXPECT_EQ(frame->resizedView, view);
    EXPECT_EQ(frame->requested.right, 800);
    EXPECT_EQ(frame->requested.bottom, 650);
    ViewRect confirmed{0, 0, 800, 650};
    // The second identical onSize adds no confirmation, so confirmed stays at 1.
    view->onSize(&confirmed);
    view->onSize(&confirmed);
    EXPECT_EQ(plugin->confirmed, 1);
    EXPECT_EQ(static_cast<IEffectVST3View*>(view)->getRect().right, 800);
    view->setFrame(nullptr);
    view->release();
    frame->release();
}

// Each attached and removed pair opens and closes the editor once. The editor gets the fake parent
// each time and is destroyed each time, and EditorOpened and EditorClosed are each called twice.
TEST_F(EditorView, EachAttachOpensAWindowAndEachRemoveClosesIt) {
    IPlugView* view = MakeView();
    // A fake handle. CountingEditor only stores it, so no real window is ever made for it.
    auto* parent = reinterpret_cast<void*>(0x1234);
    EXPECT_EQ(view->attached(parent, "HWND"), kResultOk);
    EXPECT_EQ(view->removed(), kResultOk);
    EXPECT_EQ(view->attached(parent, "HWND"), kResultOk);
    EXPECT_EQ(view->removed(), kResultOk);
    EXPECT_EQ(editor->parents.size(), 2u);
    EXPECT_EQ(editor->parents[0], static_cast<HWND>(parent));
    EXPECT_EQ(editor->destroyed, 2);
    EXPECT_EQ(plugin->opened, 2);
    EXPECT_EQ(plugin->closed, 2);

    // Another platform type opens nothing but still counts as opened.
    EXPECT_EQ(view->attached(parent, "NSView"), kResultOk);
    // NSView is not supported, so no editor window is made, yet EditorOpened is still called.
    EXPECT_EQ(editor->parents.size(), 2u);
    EXPECT_EQ(plugin->opened, 3);
    view->removed();
    view->release();
}

// A host that attaches again before removed: the open editor stays as it is
// (one window, one EditorOpened), and after removed the view attaches anew.
TEST_F(EditorView, ASecondAttachBeforeRemovedIsRefused) {
    // An HWND first attach opens one window. An NSView first attach opens none.
    struct Case {
        const char* first;
        const char* second;
        std::size_t windowsOpened; // by the first attach
    };
    const Case cases[] = {
        {"HWND", "HWND", 1}, {"HWND", "X11EmbedWindowID", 1}, {"HWND", "NSView", 1},
        {"NSView", "HWND", 0}, {"NSView", "NSView", 0},
    };
    auto* parent = reinterpret_cast<void*>(0x1234);
    auto* otherParent = reinterpret_cast<void*>(0x5678);
    // Each case resets the counters and uses a fresh view, so no count carries over from the case
    // before.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " then " + c.second);
        editor->parents.clear();
        editor->destroyed = 0;
        plugin->opened = plugin->closed = 0;
        IPlugView* view = MakeView();
        EXPECT_EQ(view->attached(parent, c.first), kResultOk);
        // While the view is attached, any further attach is refused: another parent, another type,
        // or the same pair again.
        EXPECT_EQ(view->attached(otherParent, c.second), kResultFalse);
        EXPECT_EQ(view->attached(parent, c.first), kResultFalse);
        EXPECT_EQ(editor->parents.size(), c.windowsOpened);
        EXPECT_EQ(plugin->opened, 1);
        EXPECT_EQ(view->removed(), kResultOk);
        EXPECT_EQ(plugin->closed, 1);
        EXPECT_EQ(editor->destroyed, 1);
        // After removed the view accepts an attach again, so opened reaches 2.
        EXPECT_EQ(view->attached(parent, "HWND"), kResultOk); // removed: free again
        EXPECT_EQ(plugin->opened, 2);
        view->removed();
        view->release();
    }
}

// With a display, tests/vst3/ViewX11Test.cpp (under xvfb-run).
TEST_F(EditorView, WithoutADisplayAnX11ParentOpensNothingButTheViewAnswers) {
    // Saves DISPLAY and removes it, so an X11 parent finds no display. It is restored at the end
    // only if it was set and non-empty.
    const char* display = std::getenv("DISPLAY");
    const std::string kept = display != nullptr ? display : "";
    unsetenv("DISPLAY");
    IPlugView* view = MakeView();
    auto* frame = new FakeFrame;
    FakeRunLoop loop;
    frame->runLoop = &loop;
    view->setFrame(frame);
    // An arbitrary window id. Without a display no editor window is made and no timer is
    // registered with the frame's run loop. Still, attached succeeds and EditorOpened is called.
    EXPECT_EQ(view->attached(reinterpret_cast<void*>(std::uintptr_t{0x2a00007}), "X11EmbedWindowID"), kResultOk);
    EXPECT_TRUE(editor->parents.empty());
    EXPECT_EQ(plugin->opened, 1);
    EXPECT_EQ(loop.timer, nullptr);
    EXPECT_FALSE(static_cast<IEffectVST3View*>(view)->DrivenByHostRunLoop());
    EXPECT_EQ(view->removed(), kResultOk);
    EXPECT_EQ(plugin->closed, 1);
    view->setFrame(nullptr);
    view->release();
    frame->release();
    if (!kept.empty())
        setenv("DISPLAY", kept.c_str(), 1);
}

// The view hands out IPlugViewContentScaleSupport through queryInterface and stores the factor.
// getSize still reports the unscaled 320.
TEST_F(EditorView, ContentScaleIsAcceptedAndKept) {
    IPlugView* view = MakeView();
    void* object = nullptr;
    ASSERT_EQ(view->queryInterface(IPlugViewContentScaleSupport::iid, &object), kResultOk);
    auto* scale = static_cast<IPlugViewContentScaleSupport*>(object);
    EXPECT_EQ(scale->setContentScaleFactor(1.5f), kResultOk);
    EXPECT_FLOAT_EQ(static_cast<IEffectVST3View*>(view)->ContentScaleFactor(), 1.5f);
    ViewRect size{};
    view->getSize(&size);
    EXPECT_EQ(size.right, 320); // the editor does not scale
    // The interface from queryInterface carries a reference of its own, so it is released apart
    // from the view.
    scale->release();
    view->release();
}

// A view keeps its plug-in alive. After the host's release the plug-in survives until the view's
// release drops the last reference.
TEST_F(EditorView, TheLastViewReleaseDeletesThePlugIn) {
    IPlugView* view = MakeView();
    plugin->release(); // the host lets go of the plug-in first
    EXPECT_FALSE(deleted);
    view->release();
    EXPECT_TRUE(deleted);
}

// terminate drops the plug-in's record of its views without releasing them. ViewCount reads 0
// while the host still owns the view, whose later release must still complete.
TEST_F(EditorView, TerminateForgetsTheViewsWithoutReleasingThem) {
    plugin->initialize(nullptr);
    IPlugView* view = MakeView();
    plugin->terminate();
    EXPECT_EQ(plugin->ViewCount(), 0u);
    view->release(); // finds nothing to remove
}

// With no editor attached, the plug-in still makes views. They support no platform type, refuse
// attach and getSize, accept removed, and never call EditorOpened or EditorClosed.
TEST(EditorViewWithoutEditor, RefusesTypesAttachAndSize) {
    std::atomic<bool> deleted{false};
    auto* plugin = new ViewTestEffect(&deleted);
    IPlugView* view = plugin->createView("editor");
    ASSERT_NE(view, nullptr); // made even without an editor
    EXPECT_EQ(view->isPlatformTypeSupported("HWND"), kResultFalse);
    EXPECT_EQ(view->attached(nullptr, "HWND"), kResultFalse);
    ViewRect size{};
    EXPECT_EQ(view->getSize(&size), kResultFalse);
    EXPECT_EQ(view->removed(), kResultOk);
    EXPECT_EQ(plugin->opened + plugin->closed, 0);
    view->release();
    plugin->release();
    EXPECT_TRUE(deleted);
}

} // namespace
