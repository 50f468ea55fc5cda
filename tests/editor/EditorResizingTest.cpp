// A small plug-in that installs the editor-resize component, and its editor
// resized by dragging the edge handles through the headless driver.
#include <gtest/gtest.h>

#include <memory>

#include "EditorResizing.h"
#include "EditorTestSupport.h"
#include "IGraphicsWin.h"
#include "IStateChunk.h"
#include "win32/HeadlessDriver.h"

namespace {

// The test plug-in: 23 parameters, a resizable editor of 200 x 150 editor
// units, 100 to 400 wide and 80 to 300 high.
class ResizablePlugin : public EditorTestEffect {
public:
    // The component is installed in the constructor, so EditorResize() already exists when
    // MakeEditor attaches an editor.
    explicit ResizablePlugin(EditorResizingSetup setup = Setup()) : setup_(setup) { InstallResizing(); }

    // The tests derive their expected rectangles from these numbers. The bottom handle spans 150 -
    // 6 = 144 to 150, the right handle 200 - 6 = 194 to 200, and the grip 200 - 12 = 188 by 150 -
    // 12 = 138.
    static EditorResizingSetup Setup() {
        EditorResizingSetup setup;
        setup.width = 200;
        setup.height = 150;
        setup.minimumWidths = {100};
        setup.maximumWidths = {400};
        setup.minimumHeights = {80};
        setup.maximumHeights = {300};
        setup.edgeThickness = 6;
        setup.cornerSize = 12;
        setup.minimumCornerSize = 8;
        return setup;
    }

    // The plug-in hands over the newly made component. The first test shows that it goes away
    // together with the editor.
    void InstallResizing() { SetEditorResize(new EditorResizing(this, setup_)); }

    // The editor factory: backdrop, a control, and the window layer's editor.
    IGraphicsWin* MakeEditor(std::vector<std::string>* log) {
        // The editor is 200 x 150, the same as the setup's width and height, so the scale starts
        // at 1.
        auto* editor = new IGraphicsWin(this, 200, 150, 0);
        editor->SetModuleInstance(zvThisModule());
        // The backdrop takes index 0 and the knob index 1. When the editor is attached, the
        // component adds the bottom handle at 2, the right handle at 3 and the grip at 4. The
        // backdrop colour 0x202020 is the colour checked later in the window's pixels.
        editor->AppendControl(new LoggingControl(this, IBounds{0, 0, 200, 150}, -1, log, "backdrop", 0x202020));
        editor->AppendControl(new LoggingControl(this, IBounds{10, 10, 50, 30}, 0, log, "knob", 0x808080));
        AttachEditor(editor);
        return editor;
    }

    // Every resize reported by the editor window is recorded, and hostSizes records each size
    // requested from the host.
    void EditorWindowResized(std::int32_t viewMode, double width, double height) override {
        resized.push_back({viewMode, width, height});
    }
    void ResizeEditor(std::int32_t width, std::int32_t height) override { hostSizes.push_back({width, height}); }

    struct Resized {
        std::int32_t viewMode;
        double width, height;
    };
    std::vector<Resized> resized;
    std::vector<std::pair<std::int32_t, std::int32_t>> hostSizes;

private:
    EditorResizingSetup setup_;
};

class Resizing : public ::testing::Test {
protected:
    // The state is forgotten both before and after each test because the default layouts are kept
    // for the whole process. Without this, checks such as DefaultLayouts().size() == 1 would
    // depend on which tests ran earlier.
    void SetUp() override { EditorResizing::ForgetProcessState(); }
    void TearDown() override {
        EditorResizing::ForgetProcessState();
        // The class is unregistered so the next test's HostView registers it again. The return
        // value of RegisterClassA is not checked.
        UnregisterClassA("HostView", zvThisModule());
    }
    // Creates a visible 800 x 600 top-level window with the default window procedure, which serves
    // as the parent of the editor window.
    HWND HostView() {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = zvThisModule();
        windowClass.lpszClassName = "HostView";
        RegisterClassA(&windowClass);
        return CreateWindowExA(0, "HostView", "", WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr, zvThisModule(), nullptr);
    }

    zv::win32::HeadlessDriver driver;
    std::vector<std::string> log;
};

TEST_F(Resizing, AttachingAddsTheHandlesAndTheGripLast) {
    ResizablePlugin plugin;
    IGraphicsWin* editor = plugin.MakeEditor(&log);
    // The count is 5: the two controls from MakeEditor, then the vertical handle, the horizontal
    // handle and the grip.
    ASSERT_EQ(editor->ControlCount(), 5);
    EditorResizing* resizing = plugin.EditorResize();
    EXPECT_NE(dynamic_cast<VerticalResizing*>(editor->ControlAt(2)), nullptr);
    EXPECT_NE(dynamic_cast<HorisontalResizing*>(editor->ControlAt(3)), nullptr);
    EXPECT_EQ(editor->ControlAt(4), resizing);
    EXPECT_EQ(editor->ControlAt(2)->Rect(), (IBounds{0, 144, 200, 150}));
    EXPECT_EQ(editor->ControlAt(3)->Rect(), (IBounds{194, 0, 200, 150}));
    EXPECT_EQ(resizing->Rect(), (IBounds{188, 138, 200, 150}));
    EXPECT_TRUE(editor->MouseOverHandling());
    // One default layout is recorded, listing all 5 controls in display order.
    ASSERT_EQ(EditorResizing::DefaultLayouts().size(), 1u);
    EXPECT_EQ(EditorResizing::DefaultLayouts()[0].displayOrder.size(), 5u);
    EXPECT_EQ(resizing->Layouts().size(), 1u);
    EXPECT_FALSE(editor->ControlAt(2)->IsHidden());
    EXPECT_FALSE(editor->ControlAt(3)->IsHidden());
    // The editor owns the component: deleting it clears the plug-in's pointer.
    plugin.AttachEditor(new IGraphicsWin(&plugin, 10, 10, 0));
    EXPECT_EQ(plugin.EditorResize(), nullptr);
}

TEST_F(Resizing, EdgeHandlesOffOrOneDirection) {
    EditorResizingSetup off = ResizablePlugin::Setup();
    off.edgeHandles = false;
    // With edgeHandles off, both handles are still present at indices 2 and 3 but hidden. The grip
    // stays visible.
    ResizablePlugin noEdges(off);
    IGraphicsWin* editor = noEdges.MakeEditor(&log);
    EXPECT_TRUE(editor->ControlAt(2)->IsHidden());
    EXPECT_TRUE(editor->ControlAt(3)->IsHidden());
    EXPECT_FALSE(editor->ControlAt(4)->IsHidden());

    EditorResizingSetup vertical = ResizablePlugin::Setup();
    // With direction 1, only the bottom handle at index 2 stays visible, and the right handle is
    // hidden.
    vertical.direction = 1;
    ResizablePlugin onlyVertical(vertical);
    editor = onlyVertical.MakeEditor(&log);
    EXPECT_FALSE(editor->ControlAt(2)->IsHidden());
    EXPECT_TRUE(editor->ControlAt(3)->IsHidden());
}

TEST_F(Resizing, DraggingTheRightEdgeResizesTheEditorWindow) {
    ResizablePlugin plugin;
    IGraphicsWin* editor = plugin.MakeEditor(&log);
    HWND view = HostView();
    HWND window = editor->CreateEditorWindow(view);
    ASSERT_NE(window, nullptr);
    driver.Advance(100);
    // x = 197 lies inside the right handle (194 to 200). The drag in 3 steps to x = 260 gives
    // width 260, and at scale 1 pixels and editor units are equal.
    driver.Drag(window, 197, 50, 260, 50, 3);
    EXPECT_EQ(editor->Width(), 260);
    EXPECT_EQ(editor->Height(), 150);
    RECT screen{};
    GetWindowRect(window, &screen);
    EXPECT_EQ(screen.right - screen.left, 260);
    ASSERT_FALSE(plugin.resized.empty());
    EXPECT_EQ(plugin.resized.back().width, 260.0);
    EXPECT_EQ(plugin.hostSizes.back(), (std::pair<std::int32_t, std::int32_t>{260, 150}));
    // The handles and the grip follow the new edge; the backdrop fills the editor.
    EXPECT_EQ(editor->ControlAt(3)->Rect(), (IBounds{254, 0, 260, 150}));
    EXPECT_EQ(editor->ControlAt(2)->Rect(), (IBounds{0, 144, 260, 150}));
    EXPECT_EQ(editor->ControlAt(4)->Rect(), (IBounds{248, 138, 260, 150}));
    EXPECT_EQ(editor->ControlAt(0)->Rect(), (IBounds{0, 0, 260, 150}));
    // Setting 1 holds the width; the settings test below shows setting 2 holding the height.
    EXPECT_EQ(plugin.EditorResize()->SettingAt(1)->value, 260.0);
    // Past the maximum the width stops there; the bottom handle works the same way.
    driver.Drag(window, 257, 50, 700, 50, 2);
    EXPECT_EQ(editor->Width(), 400);
    // y = 147 lies inside the bottom handle (144 to 150). Dragging to y = 10 asks for a height
    // below the minimum of 80.
    driver.Drag(window, 100, 147, 100, 10, 2);
    EXPECT_EQ(editor->Height(), 80);
    EXPECT_EQ(driver.CursorNumber(), 32645); // north-south arrows over the bottom handle
    // The whole window is drawn at its new size.
    driver.Advance(100);
    const std::vector<std::uint32_t> pixels = driver.Pixels(window);
    // The window now holds 400 x 80 pixels. Its bottom-right pixel has the backdrop's colour
    // because the backdrop was stretched to the new size.
    EXPECT_EQ(pixels.size(), 400u * 80u);
    EXPECT_EQ(pixels[79 * 400 + 399], 0x202020u);
    editor->DestroyEditorWindow();
    DestroyWindow(view);
}

TEST_F(Resizing, TheHandlesDragClampsInEditorUnits) {
    ResizablePlugin plugin;
    IGraphicsWin* editor = plugin.MakeEditor(&log);
    EditorResizing* resizing = plugin.EditorResize();
    // At scale 1.5, every editor unit is 1.5 pixels, and the handles read mouse positions in
    // pixels.
    resizing->SetScaleFactor(1.5);
    // x = 900 at scale 1.5 is 600 editor units, clamped to the maximum of 400.
    editor->ControlAt(3)->MouseDrag(900, 0, 0, 0, IMouseKeys{});
    EXPECT_EQ(resizing->EditorWidth(), 400.0);
    EXPECT_EQ(resizing->PixelWidth(), 600);
    EXPECT_EQ(editor->Width(), 600);
    EXPECT_EQ(editor->Scale(), 1.5);
    editor->ControlAt(2)->MouseDrag(0, 30, 0, 0, IMouseKeys{});
    EXPECT_EQ(resizing->EditorHeight(), 80.0); // 20 units: raised to the minimum
    // 80 editor units at scale 1.5 give 120 pixel rows.
    EXPECT_EQ(editor->Height(), 120);
}

TEST_F(Resizing, TheGripStaysSquareAndLargeEnough) {
    struct Case {
        std::int32_t minimumCorner;
        IBounds expected;
    } cases[] = {{8, IBounds{188, 138, 200, 150}}, {16, IBounds{184, 134, 200, 150}}};
    for (const Case& c : cases) {
        EditorResizingSetup setup = ResizablePlugin::Setup();
        setup.minimumCornerSize = c.minimumCorner;
        ResizablePlugin plugin(setup);
        plugin.MakeEditor(&log);
        EditorResizing* grip = plugin.EditorResize();
        // Its layout made 20 x 12: the square of the smaller side at the
        // bottom-right corner, or of the minimum corner size when larger.
        grip->MoveControl(grip, 180, 138, 0);
        grip->SetControlRight(grip, 200, 0);
        grip->ApplyViewLayout();
        EXPECT_EQ(grip->Rect(), c.expected) << c.minimumCorner;
        // The hit rectangle is squared as well, so only the square responds to the mouse.
        EXPECT_EQ(grip->HitRect(), c.expected);
    }
}

TEST_F(Resizing, MovingRoundsHalfAwayFromZero) {
    ResizablePlugin plugin;
    IGraphicsWin* editor = plugin.MakeEditor(&log);
    EditorResizing* resizing = plugin.EditorResize();
    IControl* knob = editor->ControlAt(1);
    // The knob starts at 10,10,50,30. The left edge becomes round(-0.5) = -1 and the top
    // round(2.5) = 3, both rounded away from zero.
    resizing->MoveControl(knob, -0.5, 2.5, 0);
    // Width 40 and height 20 in pixels: right = round(40 - 0.5) = 40, bottom = round(20 + 2.5) = 23.
    EXPECT_EQ(knob->Rect(), (IBounds{-1, 3, 40, 23}));
    EXPECT_EQ(knob->HitRect(), (IBounds{-1, 3, 40, 23}));
    EXPECT_EQ(knob->ResizeRect(), (IBounds{-1, 3, 40, 23}));
    // Mode 1 moves only the drawing rectangle, so the hit rectangle keeps its left edge of -1.
    resizing->MoveControl(knob, 5, 5, 1); // drawing rectangle only
    EXPECT_EQ(knob->Rect().left, 5);
    EXPECT_EQ(knob->HitRect().left, -1);
}

TEST_F(Resizing, ASecondEditorReusesTheDefaultLayout) {
    ResizablePlugin first;
    // The first editor records the default layout; the second editor reuses it instead of adding
    // another.
    first.MakeEditor(&log);
    ResizablePlugin second;
    IGraphicsWin* editor = second.MakeEditor(&log);
    EXPECT_EQ(EditorResizing::DefaultLayouts().size(), 1u);
    // The second editor's layout holds its own controls at the recorded places.
    const IViewLayout& layout = second.EditorResize()->Layouts()[0];
    EXPECT_EQ(layout.displayOrder[1], editor->ControlAt(1));
    // drawRects[1] is the knob's rectangle as built in MakeEditor.
    EXPECT_EQ(layout.drawRects[1], (IViewLayout::Rect{10, 10, 50, 30}));
}

TEST_F(Resizing, TheSettingsTravelAheadOfTheParameters) {
    ResizablePlugin plugin;
    plugin.MakeEditor(&log);
    EditorResizing* resizing = plugin.EditorResize();
    // There are three settings, and SettingAt(3) returns null below.
    ASSERT_EQ(resizing->SettingCount(), 3);
    // ApplySize runs before serializing so the stored width is 321.
    resizing->SetEditorUnits(321, 123);
    resizing->ApplySize();
    IStateChunk chunk;
    ASSERT_TRUE(plugin.SerializeParams(chunk));
    // The chunk is a 4-byte head, then 8 bytes for each of the 3 settings and the 23 parameters: 4
    // + 208 = 212 bytes.
    EXPECT_EQ(chunk.Length(), 4 + 8 * (3 + 23));
    double stored = 0.0;
    // Offset 4 + 8 skips the head and setting 0, so this reads setting 1, the width.
    chunk.ReadDouble(stored, 4 + 8);
    EXPECT_EQ(stored, 321.0);

    // Read back, each clamped into its own range; the parameters follow.
    IStateChunk changed;
    // The chunk is written in the same layout that SerializeParams produces: an int32 head, three
    // setting doubles, then 23 parameter doubles.
    changed.WriteInt32(23);
    changed.WriteDouble(0.0);
    changed.WriteDouble(9999.0);   // width above 400
    // Because the value is rejected, the height keeps the 123 it already had.
    changed.WriteDouble(-1.0 / 0.0); // not finite: kept out
    for (int i = 0; i < 23; ++i) changed.WriteDouble(i == 0 ? 7.0 : 0.0);
    // Returning the chunk's length means every byte, settings and parameters alike, was read.
    EXPECT_EQ(plugin.UnserializeParams(changed, 0), changed.Length());
    EXPECT_EQ(resizing->SettingAt(1)->value, 400.0);
    EXPECT_EQ(resizing->SettingAt(2)->value, 123.0);
    EXPECT_EQ(plugin.ParameterAt(0)->Value(), 7.0);
    EXPECT_EQ(resizing->SettingAt(3), nullptr);
}

TEST_F(Resizing, TheDirtyAreaIsTakenInEditorUnitsAndScaled) {
    ResizablePlugin plugin;
    IGraphicsWin* editor = plugin.MakeEditor(&log);
    // Collecting and flagging every control clean, done three times, clears whatever dirty state
    // the editor began with, so only the knob is dirty below.
    for (int i = 0; i < 3; ++i) {
        IBounds area;
        editor->CollectDirtyArea(&area);
        for (std::int32_t c = 0; c < editor->ControlCount(); ++c) editor->ControlAt(c)->FlagClean();
    }
    plugin.EditorResize()->SetScaleFactor(1.5);
    IControl* knob = editor->ControlAt(1);
    // 10..21 units at scale 1.5 become 15..31.5 pixels, and the far edge ends at 32.
    knob->SetResizeRect(IBounds{10, 10, 21, 21});
    knob->FlagDirty(false);
    IBounds area{500, 500, 600, 600}; // whatever came in is not part of it
    ASSERT_TRUE(editor->CollectDirtyArea(&area));
    EXPECT_EQ(area, (IBounds{15, 15, 32, 32}));
}

TEST_F(Resizing, AFullRedrawDrawsEverythingThroughTheComponent) {
    EditorResizingSetup setup = ResizablePlugin::Setup();
    // With fullRedraw on, a single dirty control redraws the whole editor through the component.
    setup.fullRedraw = true;
    ResizablePlugin plugin(setup);
    IGraphicsWin* editor = plugin.MakeEditor(&log);
    HWND view = HostView();
    HWND window = editor->CreateEditorWindow(view);
    driver.Advance(100);
    // The log and presented areas are cleared after the first paint, so the checks below see only
    // the next frame.
    log.clear();
    driver.ForgetPresentedAreas();
    // Only the knob is flagged, yet the backdrop draws and the presented area reaches 200 by 150.
    editor->ControlAt(1)->FlagDirty(false);
    driver.Advance(33);
    EXPECT_NE(std::find(log.begin(), log.end(), "backdrop:Draw"), log.end());
    ASSERT_FALSE(driver.PresentedAreas().empty());
    EXPECT_EQ(driver.PresentedAreas()[0].area.right, 200);
    EXPECT_EQ(driver.PresentedAreas()[0].area.bottom, 150);
    // Swapping never touches the last three controls.
    auto* spare = new LoggingControl(&plugin, IBounds{0, 0, 1, 1}, -1, &log, "spare");
    editor->SwapControlAt(4, spare);
    EXPECT_EQ(editor->ControlAt(4), plugin.EditorResize());
    // The editor left the grip at index 4 and did not take spare, so the test deletes it.
    delete spare;
    editor->DestroyEditorWindow();
    DestroyWindow(window);
    DestroyWindow(view);
}

} // namespace
