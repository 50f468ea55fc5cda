// The editor glue: size, the host's window and the resize request.
#include "AAX_CEffectGUI_IEFFECT.h"
#include "AaxPluginFixture.h"
#include "IGraphics.h"
#include "ModuleEntry.h"

namespace {

using namespace aaxtest;

// An editor with a draw bitmap and nothing else.
class SizedEditor final : public IGraphics {
public:
    SizedEditor(IEffectBase* plugin, std::int32_t width, std::int32_t height) : IGraphics(plugin, width, height, 30) {}
    void CreateDrawSurfaces() override { pixels_.assign(static_cast<std::size_t>(DrawRowSpan() * height_), 0); }
    void PushParamValue(std::int32_t, double, bool) override {}
    std::uint32_t* DrawPixels() override { return pixels_.empty() ? nullptr : pixels_.data(); }
    std::int32_t DrawRowSpan() const override { return (width_ + 3) / 4 * 4; }

private:
    std::vector<std::uint32_t> pixels_;
};

class HostWindow final : public AAX_IViewContainer {
public:
    AAX_EViewContainer_Type GetType() noexcept override { return AAX_eViewContainer_Type_HWND; }
    void* GetPtr() noexcept override { return window; }
    AAX_Result SetViewSize(AAX_Point& size) noexcept override {
        requests.push_back(size);
        return AAX_SUCCESS;
    }
    AAX_Result HandleParameterMouseDown(AAX_CParamID, std::uint32_t) noexcept override { return -1; }

    void* window = this;
    std::vector<AAX_Point> requests;
};

TEST_F(AaxPluginTest, GlueWithoutAnEditorKeepsThePointAndOpensNothing) {
    auto instance = Make(AAX_eStemFormat_Stereo);
    std::unique_ptr<AAX_IEffectGUI> glue(CreateAaxEffectGUI());
    ASSERT_NE(glue, nullptr);
    EXPECT_EQ(glue->Initialize(nullptr), AAX_ERROR_NULL_OBJECT);
    ASSERT_EQ(glue->Initialize(&instance->Effect()), AAX_SUCCESS);
    AAX_Point size{1.0f, 2.0f};
    EXPECT_EQ(glue->GetViewSize(&size), AAX_SUCCESS);
    EXPECT_EQ(size.vert, 1.0f);
    EXPECT_EQ(size.horz, 2.0f);
    HostWindow window;
    EXPECT_EQ(glue->SetViewContainer(&window), AAX_SUCCESS);
    EXPECT_EQ(Plugin(*instance).EditorViewContainer(), nullptr);
    EXPECT_EQ(glue->SetViewContainer(nullptr), AAX_SUCCESS);
}

TEST_F(AaxPluginTest, GlueReportsTheEditorSizeAndResizeGoesThroughTheContainer) {
    auto instance = Make(AAX_eStemFormat_Stereo);
    ZarvikVeltaro& plugin = Plugin(*instance);
    plugin.AttachEditor(new SizedEditor(&plugin, 700, 600));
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
    glue.SetViewContainer(&noWindow);
    EXPECT_EQ(plugin.EditorViewContainer(), nullptr);
    HostWindow window;
    glue.SetViewContainer(&window);
    EXPECT_EQ(plugin.EditorViewContainer(), &window);
    plugin.ResizeEditor(800, 500);
    ASSERT_EQ(window.requests.size(), 1u);
    EXPECT_EQ(window.requests[0].vert, 500.0f);
    EXPECT_EQ(window.requests[0].horz, 800.0f);
    glue.SetViewContainer(nullptr);
    glue.Uninitialize();
}

} // namespace
