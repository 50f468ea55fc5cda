// The editor glue: size, the host's window and the resize request.
#include <algorithm>
#include <climits>

#include "AAX_CEffectGUI_IEFFECT.h"
#include "AaxPluginFixture.h"
#include "IGraphicsHeadless.h"
#include "ModuleEntry.h"

namespace {

using namespace aaxtest;

// A headless editor that records the windows it is asked to open and close.
class WindowedEditor final : public IGraphicsHeadless {
public:
    using IGraphicsHeadless::IGraphicsHeadless;
    // Records each parent and opens nothing real, so the test can count openings and see which
    // host window each went under.
    HWND CreateEditorWindow(HWND parent) override {
        parents.push_back(parent);
        open = true;
        return nullptr;
    }
    void DestroyEditorWindow() override { open = false; }
    // Records the index before forwarding, so a restore can be checked to reach a control of every
    // parameter.
    void PushParamValue(std::int32_t index, double value, bool normalised) override {
        pushed.push_back(index);
        IGraphicsHeadless::PushParamValue(index, value, normalised);
    }

    std::vector<HWND> parents;
    bool open = false;
    std::vector<std::int32_t> pushed;
};

class HostWindow final : public AAX_IViewContainer {
public:
    AAX_EViewContainer_Type GetType() noexcept override { return AAX_eViewContainer_Type_HWND; }
    void* GetPtr() noexcept override { return window; }
    AAX_Result SetViewSize(AAX_Point& size) noexcept override {
        requests.push_back(size);
        return AAX_SUCCESS;
    }
    AAX_Result HandleParameterMouseDown(AAX_CParamID id, std::uint32_t modifiers) noexcept override {
        presses.emplace_back(id, modifiers);
        return AAX_SUCCESS;
    }

    // Defaults to the object's own address, a non-null pointer that GetPtr returns as the host
    // window; tests set it to null for a container without a window.
    void* window = this;
    std::vector<AAX_Point> requests;
    std::vector<std::pair<std::string, std::uint32_t>> presses;
};

// AAX_Point puts the vertical first: the editor's 700 by 600 size arrives as horz 700 and vert
// 600.
TEST_F(AaxPluginTest, GlueReportsTheEqualisersEditorSize) {
    auto instance = Make(AAX_eStemFormat_Stereo);
    std::unique_ptr<AAX_IEffectGUI> glue(CreateAaxEffectGUI());
    ASSERT_NE(glue, nullptr);
    // A null effect is refused, and the same glue can still be initialised afterwards with a real
    // one.
    EXPECT_EQ(glue->Initialize(nullptr), AAX_ERROR_NULL_OBJECT);
    ASSERT_EQ(glue->Initialize(&instance->Effect()), AAX_SUCCESS);
    AAX_Point size;
    EXPECT_EQ(glue->GetViewSize(&size), AAX_SUCCESS);
    EXPECT_EQ(size.vert, 600.0f);
    EXPECT_EQ(size.horz, 700.0f);
    EXPECT_EQ(glue->GetViewSize(nullptr), AAX_ERROR_NULL_OBJECT);
}

TEST(AaxGlue, WithoutAnEditorKeepsThePointAndOpensNothing) {
    AAX_CEffectParameters effectWithoutEditor; // not a plug-in object: no editor
    AAX_CEffectGUI_IEFFECT glue;
    ASSERT_EQ(glue.Initialize(&effectWithoutEditor), AAX_SUCCESS);
    EXPECT_EQ(glue.Editor(), nullptr);
    // With no editor, GetViewSize leaves the caller's point untouched, so the preset 1 and 2 come
    // back as they were.
    AAX_Point size{1.0f, 2.0f};
    EXPECT_EQ(glue.GetViewSize(&size), AAX_SUCCESS);
    EXPECT_EQ(size.vert, 1.0f);
    EXPECT_EQ(size.horz, 2.0f);
    HostWindow window;
    EXPECT_EQ(glue.SetViewContainer(&window), AAX_SUCCESS);
    EXPECT_EQ(glue.SetViewContainer(nullptr), AAX_SUCCESS);
    EXPECT_TRUE(window.requests.empty());
}

TEST_F(AaxPluginTest, GlueReportsTheEditorSizeAndResizeGoesThroughTheContainer) {
    auto instance = Make(AAX_eStemFormat_Stereo);
    ZarvikVeltaro& plugin = Plugin(*instance);
    auto* editor = new WindowedEditor(&plugin, 700, 600);
    plugin.AttachEditor(editor);
    plugin.ResizeEditor(800, 500); // before the host gave a window: nothing to ask
    AAX_CEffectGUI_IEFFECT glue;
    ASSERT_EQ(glue.Initialize(&instance->Effect()), AAX_SUCCESS);
    EXPECT_EQ(glue.Editor(), plugin.Editor());
    AAX_Point size;
    glue.GetViewSize(&size);
    EXPECT_EQ(size.vert, 600.0f);
    EXPECT_EQ(size.horz, 700.0f);

    HostWindow noWindow;
    noWindow.window = nullptr;
    // A container whose GetPtr is null is not taken: the editor keeps no container and opens no
    // window.
    glue.SetViewContainer(&noWindow);
    EXPECT_EQ(editor->ViewContainer(), nullptr);
    EXPECT_FALSE(editor->open);
    HostWindow window;
    glue.SetViewContainer(&window);
    EXPECT_EQ(editor->ViewContainer(), &window);
    ASSERT_EQ(editor->parents.size(), 1u);
    EXPECT_EQ(static_cast<void*>(editor->parents[0]), window.GetPtr());
    EXPECT_TRUE(editor->open);
    // Only now, with a container holding a window, does a resize become a SetViewSize request:
    // width 800 and height 500 arrive as horz 800 and vert 500. The resize made before the host
    // gave a window produced none.
    plugin.ResizeEditor(800, 500);
    ASSERT_EQ(window.requests.size(), 1u);
    EXPECT_EQ(window.requests[0].vert, 500.0f);
    EXPECT_EQ(window.requests[0].horz, 800.0f);
    // A press on a parameter control goes to the host under its identifier.
    EXPECT_EQ(AAX_CEffectGUI_IEFFECT::OfferPressToHost(&window, 11, 8), AAX_SUCCESS);
    ASSERT_EQ(window.presses.size(), 1u);
    // Identifiers are index plus one, so index 11 goes out as "12", and the modifier bits 8 pass
    // through unchanged.
    EXPECT_EQ(window.presses[0].first, "12");
    EXPECT_EQ(window.presses[0].second, 8u);
    // The largest index still makes its identifier text (no overflow); it
    // names no parameter of the host's.
    EXPECT_EQ(AAX_CEffectGUI_IEFFECT::OfferPressToHost(&window, INT_MAX, 0), AAX_SUCCESS);
    ASSERT_EQ(window.presses.size(), 2u);
    // INT_MAX plus one, a value beyond int range.
    EXPECT_EQ(window.presses[1].first, "2147483648");
    // Closing and reopening the host's window: the editor's window follows.
    glue.SetViewContainer(nullptr);
    EXPECT_FALSE(editor->open);
    HostWindow other;
    glue.SetViewContainer(&other);
    EXPECT_TRUE(editor->open);
    // Each opening calls CreateEditorWindow once, so two entries mean the window-less container
    // added none.
    EXPECT_EQ(editor->parents.size(), 2u);
    EXPECT_EQ(editor->ViewContainer(), &other);
    // A restored chunk shows every parameter in the editor's controls.
    aaxhost::HostChunk chunk;
    // Clearing pushed after the save leaves only the pushes the restore makes.
    ASSERT_EQ(instance->SaveChunk(0, chunk), AAX_SUCCESS);
    editor->pushed.clear();
    ASSERT_EQ(instance->RestoreChunk(chunk), AAX_SUCCESS);
    for (std::int32_t i = 0; i < plugin.ParameterCount(); ++i)
        EXPECT_NE(std::find(editor->pushed.begin(), editor->pushed.end(), i), editor->pushed.end()) << i;
    glue.Uninitialize();
    // Uninitialize closes the editor's window even while a container is still set.
    EXPECT_FALSE(editor->open);
}

} // namespace
