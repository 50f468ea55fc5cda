// The editor window driven through the headless backend as a user would.
#include "WinEditorTestSupport.h"

#include <atomic>
#include <thread>

#include "CritLock.h"
#include "IParameter.h"
#include "PixKit.h"

namespace {

using zv::win32::MouseButton;
using EditorWindow = WinEditorTest;

TEST_F(EditorWindow, OpensInTheParentAndTheFirstPaintDrawsEveryControl) {
    EXPECT_EQ(GetParent(window), view);
    // The style is exactly a visible child, with no other bits set.
    EXPECT_EQ(GetWindowLongPtrA(window, GWL_STYLE), static_cast<LONG_PTR>(WS_CHILD | WS_VISIBLE));
    char name[32];
    GetClassNameA(window, name, sizeof name);
    EXPECT_STREQ(name, "IEffectWndClass");
    EXPECT_TRUE(editor->HasWindow());
    EXPECT_STREQ(editor->DrawingBackendName(), "Windows GDI");
    EXPECT_EQ(IGraphicsWin::OpenWindowCount(), 1);
    RECT screen{};
    GetWindowRect(window, &screen);
    // The window starts at screen x 110, the left edge of the host view it sits in.
    EXPECT_EQ(screen.left, 110);
    EXPECT_EQ(screen.right - screen.left, 200);

    // Pumping delivers the first paint, which draws every control.
    driver.Pump();
    EXPECT_TRUE(Logged("backdrop:Draw"));
    EXPECT_TRUE(Logged("pad:Draw"));
    EXPECT_EQ(Shown(0, 0), kBackdrop);
    EXPECT_EQ(Shown(30, 30), ShadeKnob::ShadeOf(knob->Value()));
    EXPECT_EQ(Shown(120, 40), kPad);
    // And the host's view shows the editor over its own pixels.
    EXPECT_EQ(driver.ComposedPixels(view)[30 * 300 + 120], kPad);
}

TEST_F(EditorWindow, TheTimerTicksEvery33Milliseconds) {
    // 30 frames per second gives a tick every 33 ms.
    EXPECT_EQ(IGraphicsWin::TimerFrameRate(), 30.0);
    driver.Advance(100);
    log.clear();
    pad->SetValue(0.5);
    pad->FlagDirty(false);
    // This moves to one millisecond before the next multiple of 33. For example, from Now 100 (100
    // % 33 = 1) it advances 31 to 131, and the tick at 132 draws the pad.
    driver.Advance(32 - driver.Now() % 33);
    EXPECT_FALSE(Logged("pad:Draw"));
    driver.Advance(1);
    EXPECT_TRUE(Logged("pad:Draw"));
}

TEST_F(EditorWindow, DraggingTheKnobReachesTheHostAndRepaintsOnlyTheKnob) {
    Ticks(3); // everything drawn twice and clean
    driver.ForgetPresentedAreas();
    log.clear();
    const double before = knob->Value();
    // Dragging upward from y 50 to y 30 in four steps raises the knob. It opens and closes exactly
    // one gesture for parameter 0.
    driver.Drag(window, 40, 50, 40, 30, 4);
    EXPECT_EQ(effect.begun, std::vector<std::int32_t>{0});
    EXPECT_EQ(effect.ended, std::vector<std::int32_t>{0});
    ASSERT_FALSE(effect.informed.empty());
    EXPECT_EQ(effect.informed.back().index, 0);
    EXPECT_GT(knob->Value(), before);
    EXPECT_NEAR(effect.informed.back().normalised, knob->Value(), 1e-9);

    // The changed area, and only it, is repainted on the next two ticks.
    Ticks(1);
    ASSERT_EQ(driver.PresentedAreas().size(), 1u);
    EXPECT_EQ(driver.PresentedAreas()[0].area.left, kKnobRect.left);
    EXPECT_EQ(driver.PresentedAreas()[0].area.bottom, kKnobRect.bottom);
    EXPECT_FALSE(Logged("pad:Draw"));
    EXPECT_EQ(Shown(30, 30), ShadeKnob::ShadeOf(knob->Value()));
    // The knob's area is presented once more on the second tick, and the two ticks after it
    // present nothing new.
    Ticks(1);
    EXPECT_EQ(driver.PresentedAreas().size(), 2u);
    Ticks(2);
    EXPECT_EQ(driver.PresentedAreas().size(), 2u);
}

TEST_F(EditorWindow, WheelNotchesAreWholeDeltasOf120) {
    driver.MoveMouse(window, 30, 30);
    const double start = knob->Value();
    // One whole notch of 120 moves the knob by 0.01, and -120 moves it back.
    driver.Wheel(window, 30, 30, 120);
    EXPECT_NEAR(knob->Value(), start + 0.01, 1e-12);
    driver.Wheel(window, 30, 30, -120);
    EXPECT_NEAR(knob->Value(), start, 1e-12);
    driver.Wheel(window, 30, 30, 60); // no whole notch: no change, still dispatched
    EXPECT_NEAR(knob->Value(), start, 1e-12);
    log.clear();
    driver.Wheel(window, 110, 30, 60);
    // The wheel's screen position is turned back into editor coordinates for the pad.
    EXPECT_TRUE(Logged("pad:Wheel@110,30")); // editor coordinates from the screen position
}

TEST_F(EditorWindow, KeysGoToTheControlUnderThePointerOrOnToTheHost) {
    driver.Click(window, 110, 30); // the click takes the focus
    ASSERT_EQ(GetFocus(), window);
    log.clear();
    pad->takesKeys = true;
    // 'A' reaches the pad as key code 15 and, once taken, is not passed on as a key-down.
    driver.Key('A', 'a');
    EXPECT_TRUE(Logged("pad:Key@15,0"));
    EXPECT_EQ(HostKeyDowns(), 0);
    EXPECT_EQ(HostKeyDowns(WM_KEYUP), 1); // key releases always go on to the host

    // A key the control does not take, and keys that are no key number, go to the root window.
    pad->takesKeys = false;
    driver.Key('7', '7');
    // '7' becomes code 12 (digits start at 5). The pad does not take it, so it goes on to the
    // host.
    EXPECT_TRUE(Logged("pad:Key@12,0"));
    EXPECT_EQ(HostKeyDowns(), 1);
    log.clear();
    for (int key : {VK_F1, VK_NUMPAD0, VK_RETURN}) driver.Key(key);
    // F1, numpad 0 and Return have no key code, so all three go to the host without calling a
    // control, making four host key-downs.
    EXPECT_EQ(HostKeyDowns(), 4);
    EXPECT_TRUE(log.empty());
    struct Mapped {
        int key;
        IKeyCode code;
    } mapped[] = {{VK_SPACE, 0}, {VK_UP, 1}, {VK_DOWN, 2}, {VK_LEFT, 3}, {VK_RIGHT, 4}, {'0', 5}, {'9', 14}, {'Z', 40}};
    for (const Mapped& m : mapped) {
        log.clear();
        driver.Key(m.key);
        EXPECT_TRUE(Logged("pad:Key@" + std::to_string(m.code) + ",0")) << m.key;
    }
}

TEST_F(EditorWindow, DoubleClicksAndRightDoubleClicks) {
    driver.DoubleClick(window, 110, 30);
    EXPECT_TRUE(Logged("pad:DoubleClick@110,30"));
    // Advancing a second keeps the right double-click from joining the left one.
    driver.Advance(1000);
    log.clear();
    driver.DoubleClick(window, 110, 30, MouseButton::Right);
    // The second right press reaches no control (under VST 3 a right press on
    // a parameter's control asks the host for its menu); both releases do.
    EXPECT_EQ(effect.hostMenus.size(), 1u);
    EXPECT_EQ(std::count(log.begin(), log.end(), "pad:MouseUp@110,30"), 2);
}

TEST_F(EditorWindow, MouseOverAndLeave) {
    driver.MoveMouse(window, 110, 30);
    EXPECT_TRUE(Logged("pad:Over@110,30"));
    // Moving into the host's view outside the editor sends Out and resets the hovered control to
    // -1.
    driver.MoveMouse(view, 290, 190); // in the host's view, outside the editor
    EXPECT_TRUE(Logged("pad:Out"));
    EXPECT_EQ(editor->MouseOverControl(), -1);
}

TEST_F(EditorWindow, TwoEditorsShareTheWindowClass) {
    EditorTestEffect second;
    // A second editor with its own effect and host view shares the registered window class.
    auto* other = new IGraphicsWin(&second, 100, 100, 60);
    other->SetModuleInstance(zvThisModule());
    second.AttachEditor(other);
    HWND otherView = MakeHostView(frame, 320, 20, 60, 60);
    ASSERT_NE(other->CreateEditorWindow(otherView), nullptr);
    EXPECT_EQ(IGraphicsWin::OpenWindowCount(), 2);
    WNDCLASSA info{};
    editor->DestroyEditorWindow();
    // The class stays registered while one editor window is still open. It is unregistered after
    // the last window closes.
    EXPECT_TRUE(GetClassInfoA(zvThisModule(), "IEffectWndClass", &info));
    other->DestroyEditorWindow();
    EXPECT_FALSE(GetClassInfoA(zvThisModule(), "IEffectWndClass", &info));
    EXPECT_EQ(IGraphicsWin::OpenWindowCount(), 0);
}

TEST_F(EditorWindow, MovingAnOpenEditorToANewParentKeepsItsOffsetAndSize) {
    SetWindowPos(window, nullptr, 5, 7, 180, 140, SWP_NOZORDER);
    HWND newView = MakeHostView(frame, 50, 60, 300, 200);
    // Creating the window under a new parent destroys the old one but keeps its screen position
    // and size. The open count stays at 1.
    HWND moved = editor->CreateEditorWindow(newView);
    ASSERT_NE(moved, nullptr);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(GetParent(moved), newView);
    RECT screen{};
    GetWindowRect(moved, &screen);
    // The old window was 5,7 inside a view at 110,120: 115,127 on the screen,
    // which is -35,-33 from the new view's corner at 150,160.
    EXPECT_EQ(screen.left - 150, -35);
    EXPECT_EQ(screen.top - 160, -33);
    EXPECT_EQ(screen.right - screen.left, 180);
    EXPECT_EQ(screen.bottom - screen.top, 140);
    EXPECT_EQ(IGraphicsWin::OpenWindowCount(), 1);
    EXPECT_EQ(editor->ParentWindow(), newView);
}

TEST_F(EditorWindow, ClosingTheWindowEndsItsTimer) {
    // WM_CLOSE tears the window down and ends its timer, so later ticks draw nothing even with the
    // pad dirty.
    SendMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(editor->HasWindow());
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(IGraphicsWin::OpenWindowCount(), 0);
    log.clear();
    pad->FlagDirty(false);
    Ticks(3);
    EXPECT_TRUE(log.empty());
    editor->DestroyEditorWindow(); // nothing open: nothing happens
    EXPECT_EQ(IGraphicsWin::OpenWindowCount(), 0);
}

TEST_F(EditorWindow, CursorShapesAndThePointer) {
    struct Case {
        ICursorShape shape;
        int cursor;
    } cases[] = {{0, 32512}, {1, 32513}, {7, 32644}, {8, 32645}, {10, 32648}, {13, 32651}, {14, 32512}, {-1, 32512}};
    for (const Case& c : cases) {
        editor->SetCursorShape(c.shape);
        EXPECT_EQ(driver.CursorNumber(), c.cursor) << c.shape;
    }
    driver.MoveMouse(window, 10, 10);
    POINT first{};
    GetCursorPos(&first);
    editor->ConcealPointer();
    EXPECT_EQ(driver.CursorNumber(), 0);
    driver.MoveMouse(window, 50, 50);
    // A second conceal keeps the position saved by the first.
    editor->ConcealPointer(); // already hidden: the first position stays remembered
    // Revealing moves the pointer back to where it was when first concealed.
    editor->RevealPointer();
    POINT back{};
    GetCursorPos(&back);
    EXPECT_EQ(back.x, first.x);
    EXPECT_EQ(back.y, first.y);
    EXPECT_NE(driver.CursorNumber(), 0);
    editor->RevealPointer(); // shown already: nothing
    // ShowCursor(TRUE) returning 1 shows the display count was 0 before the call, so the cursor
    // was shown exactly once. The next line restores it.
    EXPECT_EQ(ShowCursor(TRUE), 1);
    ShowCursor(FALSE);
}

TEST_F(EditorWindow, DisplayScaleFromTheScreensPixelsPerInch) {
    EXPECT_EQ(editor->GetDisplayScale(), 1.0);
    driver.SetDotsPerInch(144);
    // 144 pixels per inch over the usual 96 gives a scale of 1.5.
    EXPECT_EQ(editor->GetDisplayScale(), 1.5);
}

TEST_F(EditorWindow, PicturesLoadOnlyFromPngNames) {
    struct Case {
        std::int32_t id;
        const char* name;
        bool loads;
    } cases[] = {{101, "knob-bkg.png", true},   {101, "KNOB.PNG", true},  {101, "knob.bmp", false},
                 {101, "png", false},           {101, "xpng", true},      {999, "missing.png", false},
                 {101, "a.b.png", true},        {101, "", false},         {101, nullptr, false}};
    for (const Case& c : cases) {
        PixKit_MemBitmap* bitmap = editor->LoadPlatformBitmap(c.id, c.name);
        EXPECT_EQ(bitmap != nullptr, c.loads) << (c.name != nullptr ? c.name : "null");
        // The caller owns the loaded bitmap and frees it.
        delete bitmap;
    }
}

TEST_F(EditorWindow, TheAudioThreadPushesValuesWhileTheWindowTicks) {
    std::atomic<bool> stop{false};
    std::atomic<int> pushes{0};
    // The audio thread pushes parameters 0 and 3 under the effect's lock while this thread ticks
    // and drags the knob on every tenth iteration.
    std::thread audio([&] {
        double value = 0.0;
        while (!stop.load()) {
            CritLockGuard guard(&effect.Lock());
            editor->PushParamValue(0, value, true);
            editor->PushParamValue(3, 1.0 - value, true);
            // The pushed value cycles from 0 up past 1 in steps of 0.01 and then restarts at 0.
            value = value >= 1.0 ? 0.0 : value + 0.01;
            pushes.fetch_add(1);
        }
    });
    for (int i = 0; i < 100; ++i) {
        Ticks(1);
        if (i % 10 == 0)
            driver.Drag(window, 40, 50, 40, 45, 2);
    }
    // Waiting for at least 100 pushes makes sure the two threads really overlapped before the
    // audio thread is stopped.
    while (pushes.load() < 100)
        std::this_thread::yield();
    stop.store(true);
    audio.join();
    // Two more ticks paint the knob's final value.
    Ticks(2);
    EXPECT_EQ(Shown(30, 30), ShadeKnob::ShadeOf(knob->Value()));
}

class EditorWindowAax : public WinEditorTest {
protected:
    EditorWindowAax() : WinEditorTest(FormatApi::Aax) {}
};

TEST_F(EditorWindow, ResizingUnderVst3GrowsTheEditorWindowOnly) {
    // Under this fixture only the editor window grows, and the host view stays 300 wide.
    editor->SetEditorSize(260, 170);
    RECT own{};
    RECT parent{};
    GetWindowRect(window, &own);
    GetWindowRect(view, &parent);
    EXPECT_EQ(own.right - own.left, 260);
    EXPECT_EQ(own.bottom - own.top, 170);
    EXPECT_EQ(parent.right - parent.left, 300);
    EXPECT_EQ(editor->Width(), 260);
}

TEST_F(EditorWindowAax, ResizingUnderAaxGrowsTheParentAndGrandparent) {
    // Under AAX the editor window keeps its 200-pixel width. The view and the frame each grow by
    // the 60-pixel difference, giving a 360 × 220 view and a 460-wide frame.
    editor->SetEditorSize(260, 170);
    RECT own{};
    RECT parent{};
    RECT grandparent{};
    GetWindowRect(window, &own);
    GetWindowRect(view, &parent);
    GetWindowRect(frame, &grandparent);
    EXPECT_EQ(own.right - own.left, 200);
    EXPECT_EQ(parent.right - parent.left, 360);
    EXPECT_EQ(parent.bottom - parent.top, 220);
    EXPECT_EQ(grandparent.right - grandparent.left, 460);
    // The same size again does nothing.
    editor->SetEditorSize(260, 170);
    GetWindowRect(view, &parent);
    EXPECT_EQ(parent.right - parent.left, 360);
}

} // namespace
