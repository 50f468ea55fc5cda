// The equaliser's own editor opened by the AAX glue inside a host window of
// our Win32 layer (headless), closed, reopened in another window, and a
// press on a parameter's control offered to the host first.
#include <algorithm>

#include "AAX_CEffectGUI_IEFFECT.h"
#include "AaxPluginFixture.h"
#include "IControl.h"
#include "IGraphics.h"
#include "win32/HeadlessDriver.h"
#include "win32/Modules.h"
#include "win32/Windows.h"

namespace {

using namespace aaxtest;

LRESULT HostProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

// The host's side: a window of its own and the press it is offered.
class HostView final : public AAX_IViewContainer {
public:
    explicit HostView(HWND window) : window_(window) {}
    AAX_EViewContainer_Type GetType() noexcept override { return AAX_eViewContainer_Type_HWND; }
    void* GetPtr() noexcept override { return window_; }
    AAX_Result SetViewSize(AAX_Point&) noexcept override { return AAX_SUCCESS; }
    AAX_Result HandleParameterMouseDown(AAX_CParamID id, std::uint32_t) noexcept override {
        presses.emplace_back(id);
        return AAX_SUCCESS; // the host takes the press
    }
    std::vector<std::string> presses;

private:
    HWND window_;
};

class AaxEditorWindowTest : public AaxPluginTest {
protected:
    void SetUp() override {
        AaxPluginTest::SetUp();
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = HostProcedure;
        windowClass.hInstance = zvThisModule();
        windowClass.lpszClassName = "AaxHostView";
        RegisterClassA(&windowClass);
        // Side by side: input finds the window under the point.
        for (int i = 0; i < 2; ++i)
            windows[i] = CreateWindowExA(0, "AaxHostView", "host", WS_VISIBLE, 900 * i, 0, 800, 700, nullptr, nullptr,
                                         zvThisModule(), nullptr);
    }
    void TearDown() override {
        for (HWND window : windows)
            DestroyWindow(window);
        UnregisterClassA("AaxHostView", zvThisModule());
        driver.Pump();
    }

    zv::win32::HeadlessDriver driver;
    HWND windows[2] = {};
};

TEST_F(AaxEditorWindowTest, OpensClosesAndReopensInsideTheHostsWindow) {
    auto instance = Make(AAX_eStemFormat_Stereo);
    IGraphics* editor = Plugin(*instance).Editor();
    ASSERT_NE(editor, nullptr);
    AAX_CEffectGUI_IEFFECT glue;
    ASSERT_EQ(glue.Initialize(&instance->Effect()), AAX_SUCCESS);

    HostView first(windows[0]);
    glue.SetViewContainer(&first);
    HWND opened = editor->WindowHandle();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(GetParent(opened), windows[0]);
    driver.Advance(100);

    // A press on a control bound to a parameter goes to the host first,
    // under the parameter's identifier (the centre of a parameter control
    // may lie under another control: the first centre the host hears of).
    for (std::int32_t i = 0; i < editor->ControlCount() && first.presses.empty(); ++i) {
        const IControl* control = editor->ControlAt(i);
        if (control->ParamIndex() < 0)
            continue;
        const IBounds& r = control->Rect();
        driver.Press(opened, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        driver.Release(opened, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    ASSERT_FALSE(first.presses.empty());
    const int identifier = std::stoi(first.presses.front());
    EXPECT_GE(identifier, 1);
    EXPECT_LE(identifier, 23);

    glue.SetViewContainer(nullptr);
    EXPECT_FALSE(IsWindow(opened));
    HostView second(windows[1]);
    glue.SetViewContainer(&second);
    ASSERT_NE(editor->WindowHandle(), nullptr);
    EXPECT_EQ(GetParent(editor->WindowHandle()), windows[1]);

    // The host's updates show in the open editor: every control of the
    // parameter takes the host's normalised value.
    std::int32_t parametersShown = 0;
    for (std::int32_t i = 0; i < Plugin(*instance).ParameterCount(); ++i) {
        const std::string id = std::to_string(i + 1);
        bool shown = false;
        for (const double value : {1.0, 0.0}) {
            ASSERT_EQ(instance->Effect().UpdateParameterNormalizedValue(id.c_str(), value, AAX_eUpdateSource_Automation),
                      AAX_SUCCESS);
            for (std::int32_t c = 0; c < editor->ControlCount(); ++c) {
                const IControl* control = editor->ControlAt(c);
                if (control->ParamIndex() != i)
                    continue;
                EXPECT_EQ(control->Value(), value) << "parameter " << i << ", control " << c;
                shown = true;
            }
        }
        parametersShown += shown ? 1 : 0;
    }
    EXPECT_EQ(parametersShown, 23);
    glue.Uninitialize();
    EXPECT_EQ(editor->WindowHandle(), nullptr);
}

} // namespace
