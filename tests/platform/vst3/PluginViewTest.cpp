// CPluginView: reference counting, the kept frame and system window.
#include <gtest/gtest.h>

#include "vst3layer/helpers/CPluginView.h"
#include "vst3layer/hosting/HostObject.h"

namespace {

using namespace Steinberg;

// A minimal frame that answers no interface queries and counts its references, so the tests can
// see how many the view holds.
class FrameProbe : public IPlugFrame {
public:
    virtual ~FrameProbe() = default;
    tresult queryInterface(const TUID, void** obj) override {
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 addRef() override { return references.add(); }
    uint32 release() override { return references.remove(); }
    tresult resizeView(IPlugView*, ViewRect*) override { return kResultOk; }

    vst3layer::HostReferenceCount references;
};

// Counts the attach and remove hook calls that the base view makes.
class ViewProbe : public CPluginView {
public:
    using CPluginView::CPluginView;
    void attachedToParent() override { ++attachCalls; }
    void removedFromParent() override { ++removeCalls; }
    int attachCalls = 0;
    int removeCalls = 0;
};

TEST(Vst3PluginView, KeepsTheFrameWithAReference) {
    const ViewRect start{0, 0, 700, 600};
    // The view starts with one reference from new; the stack frames outlive it.
    auto* view = new ViewProbe(&start);
    FrameProbe frame;
    FrameProbe other;
    EXPECT_EQ(view->setFrame(&frame), kResultOk);
    EXPECT_EQ(view->getFrame(), &frame);
    EXPECT_EQ(frame.references.outstanding(), 1);
    // Replacing the frame releases the old one and takes a reference on the new one.
    view->setFrame(&other);
    EXPECT_EQ(frame.references.outstanding(), 0);
    EXPECT_EQ(other.references.outstanding(), 1);
    // Dropping the view's only reference destroys it, and destruction returns the frame it held.
    view->release();
    EXPECT_EQ(other.references.outstanding(), 0) << "the frame is given back when the view goes";
}

TEST(Vst3PluginView, AttachedKeepsTheWindowAndRemovedClearsIt) {
    auto* view = new ViewProbe;
    // The int's address serves only as a window handle for identity checks.
    int window = 0;
    // attached stores the window pointer and calls attachedToParent once.
    EXPECT_EQ(view->attached(&window, kPlatformTypeX11EmbedWindowID), kResultOk);
    EXPECT_EQ(view->getSystemWindow(), &window);
    EXPECT_TRUE(view->isAttached());
    // removed clears the stored window and calls removedFromParent once.
    EXPECT_EQ(view->removed(), kResultOk);
    EXPECT_EQ(view->getSystemWindow(), nullptr);
    EXPECT_EQ(view->attachCalls, 1);
    EXPECT_EQ(view->removeCalls, 1);
    view->release();
}

TEST(Vst3PluginView, SizeQueriesAndRefusals) {
    const ViewRect start{0, 0, 700, 600};
    auto* view = new ViewProbe(&start);
    ViewRect size{};
    ASSERT_EQ(view->getSize(&size), kResultOk);
    EXPECT_EQ(size.getWidth(), 700);
    EXPECT_EQ(size.getHeight(), 600);
    // A null rect is refused by getSize.
    EXPECT_EQ(view->getSize(nullptr), kInvalidArgument);
    ViewRect bigger{0, 0, 800, 650};
    EXPECT_EQ(view->onSize(&bigger), kResultOk);
    EXPECT_EQ(view->getRect().right, 800);
    // A null size is accepted but leaves the stored rect unchanged, so the bottom stays at 650.
    EXPECT_EQ(view->onSize(nullptr), kResultOk);
    EXPECT_EQ(view->getRect().bottom, 650);
    // The base view refuses every platform type, resizing, key input and wheel input.
    EXPECT_EQ(view->isPlatformTypeSupported(kPlatformTypeX11EmbedWindowID), kResultFalse);
    EXPECT_EQ(view->canResize(), kResultFalse);
    EXPECT_EQ(view->onKeyDown(u'a', 0, 0), kResultFalse);
    EXPECT_EQ(view->onWheel(1.f), kResultFalse);

    void* obj = nullptr;
    ASSERT_EQ(view->queryInterface(IPlugView::iid, &obj), kResultOk);
    EXPECT_EQ(obj, static_cast<IPlugView*>(view));
    // A successful queryInterface adds a reference, raising the count from 1 to 2.
    EXPECT_EQ(view->getRefCount(), 2u);
    static_cast<IPlugView*>(obj)->release();
    EXPECT_TRUE(view->isTypeOf("FObject"));
    // When false is passed, isTypeOf matches only the view's own class and does not walk to
    // FObject.
    EXPECT_FALSE(view->isTypeOf("FObject", false));
    // The last release returns 0 and deletes the view.
    EXPECT_EQ(view->release(), 0u);
}

} // namespace
