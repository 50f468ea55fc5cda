#pragma once
// Fixtures of the editor-window tests: a host's windows (a top-level frame
// holding a view, both of a recording class), an editor in the view with a
// backdrop, a knob, a pad and a text control, and the headless driver that
// plays the user.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "EditorTestSupport.h"
#include "IGraphicsWin.h"
#include "IKnobControl.h"
#include "win32/HeadlessDriver.h"

// A knob that paints its rectangle in a grey of its value.
class ShadeKnob : public IKnobControl {
public:
    ShadeKnob(IEffectBase* plugin, const IBounds& rect, std::int32_t param)
        : IKnobControl(plugin, rect, param, IKnobControl::Vertical, 1.0) {}
    bool Draw(IGraphics* editor) override;
    static std::uint32_t ShadeOf(double value);
};

// What the host's windows were sent.
struct HostMessage {
    HWND window;
    UINT message;
    WPARAM wParam;
};
std::vector<HostMessage>& HostLog();

class WinEditorTest : public ::testing::Test {
protected:
    static constexpr std::uint32_t kBackdrop = 0x101010;
    static constexpr std::uint32_t kPad = 0x3060C0;
    static inline const IBounds kKnobRect{20, 20, 60, 60};
    static inline const IBounds kPadRect{100, 20, 140, 60};

    explicit WinEditorTest(FormatApi format = FormatApi::Vst3);
    void SetUp() override;
    void TearDown() override;

    // A frame (top-level, class "HostFrame") holding a view (child, "HostView").
    HWND MakeHostFrame(int x, int y, int width, int height);
    HWND MakeHostView(HWND frame, int x, int y, int width, int height);
    // Lets the timer run `ticks` periods.
    void Ticks(int ticks) { driver.Advance(static_cast<std::uint64_t>(33 * ticks)); }
    // The pixel of the editor window as the user sees it.
    std::uint32_t Shown(int x, int y);
    bool Logged(const std::string& entry) const;
    int HostKeyDowns(UINT message = WM_KEYDOWN) const;

    zv::win32::HeadlessDriver driver;
    EditorTestEffect effect;
    IGraphicsWin* editor = nullptr; // owned by the effect once attached
    ShadeKnob* knob = nullptr;
    LoggingControl* pad = nullptr;
    std::vector<std::string> log;
    HWND frame = nullptr;
    HWND view = nullptr;
    HWND window = nullptr;
};
