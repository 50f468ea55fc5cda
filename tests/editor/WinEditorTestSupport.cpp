/*
 * Supports the editor-window tests with a knob that paints its clipped rectangle grey by value, a
 * shared log of messages sent to the host's windows, and the fixture around them. SetUp registers
 * both host classes before creating a frame and a child view from them. It then opens an editor in
 * the view with a backdrop, the knob and a pad. TearDown closes the editor window before
 * destroying the frame and unregistering the classes, then pumps the driver.
 */
#include "WinEditorTestSupport.h"

#include <algorithm>

#include "IParameter.h"

bool ShadeKnob::Draw(IGraphics* editor) {
    // Only the part inside the draw area is written, so a paint of another region leaves the rest
    // of the bitmap as it was.
    const IBounds clip = rect_.Overlap(editor->DrawArea());
    for (std::int32_t y = clip.top; y < clip.bottom; ++y)
        for (std::int32_t x = clip.left; x < clip.right; ++x)
            editor->DrawPixels()[y * editor->DrawRowSpan() + x] = ShadeOf(Value());
    return true;
}

std::uint32_t ShadeKnob::ShadeOf(double value) {
    // The value is clamped to 0..1 before scaling, so 0.5 gives grey 127, packed as 0x7F7F7F.
    const auto grey = static_cast<std::uint32_t>(std::clamp(value, 0.0, 1.0) * 255.0);
    return grey << 16 | grey << 8 | grey;
}

std::vector<HostMessage>& HostLog() {
    static std::vector<HostMessage> log;
    return log;
}

namespace {

LRESULT hostProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Each message is logged before default handling, so tests can count what reached the host
    // windows.
    HostLog().push_back({window, message, wParam});
    return DefWindowProcA(window, message, wParam, lParam);
}

void registerHostClass(const char* name) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = hostProcedure;
    windowClass.hInstance = zvThisModule();
    windowClass.lpszClassName = name;
    RegisterClassA(&windowClass);
}

} // namespace

WinEditorTest::WinEditorTest(FormatApi format) : effect(format) {}

void WinEditorTest::SetUp() {
    HostLog().clear();
    registerHostClass("HostFrame");
    registerHostClass("HostView");
    frame = MakeHostFrame(100, 100, 400, 300);
    view = MakeHostView(frame, 10, 20, 300, 200);

    editor = new IGraphicsWin(&effect, 200, 150, 0);
    editor->SetModuleInstance(zvThisModule());
    // The backdrop covers the whole editor and is appended first, so it is drawn beneath the knob
    // and pad.
    editor->AppendControl(new LoggingControl(&effect, IBounds{0, 0, 200, 150}, -1, &log, "backdrop", kBackdrop));
    knob = new ShadeKnob(&effect, kKnobRect, 0);
    knob->SetValueEntryDisabled(false);
    editor->AppendControl(knob);
    pad = new LoggingControl(&effect, kPadRect, 3, &log, "pad", kPad);
    editor->AppendControl(pad);
    editor->EnableMouseOver();
    effect.AttachEditor(editor);
    window = editor->CreateEditorWindow(view);
    ASSERT_NE(window, nullptr);
}

void WinEditorTest::TearDown() {
    if (editor != nullptr)
        editor->DestroyEditorWindow();
    DestroyWindow(frame);
    UnregisterClassA("HostView", zvThisModule());
    UnregisterClassA("HostFrame", zvThisModule());
    // This clears capture and focus left by drag or key tests, and Pump delivers the resulting
    // messages before the next test.
    ReleaseCapture();
    SetFocus(nullptr);
    driver.Pump();
}

HWND WinEditorTest::MakeHostFrame(int x, int y, int width, int height) {
    return CreateWindowExA(0, "HostFrame", "host", WS_VISIBLE, x, y, width, height, nullptr, nullptr, zvThisModule(),
                           nullptr);
}

HWND WinEditorTest::MakeHostView(HWND parentFrame, int x, int y, int width, int height) {
    return CreateWindowExA(0, "HostView", "", WS_CHILD | WS_VISIBLE, x, y, width, height, parentFrame, nullptr,
                           zvThisModule(), nullptr);
}

std::uint32_t WinEditorTest::Shown(int x, int y) {
    const std::vector<std::uint32_t> pixels = driver.Pixels(editor->WindowHandle());
    RECT client{};
    GetClientRect(editor->WindowHandle(), &client);
    // Pixels are read as rows of the client width, so in a 200-wide client (30, 10) is index 2030.
    return pixels.at(static_cast<std::size_t>(y * client.right + x));
}

bool WinEditorTest::Logged(const std::string& entry) const {
    return std::find(log.begin(), log.end(), entry) != log.end();
}

int WinEditorTest::HostKeyDowns(UINT message) const {
    int count = 0;
    for (const HostMessage& m : HostLog())
        count += m.window == frame && m.message == message ? 1 : 0;
    return count;
}
