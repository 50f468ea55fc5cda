#include "PluginEditorWindow.h"

#include <cstdio>
#include <cstdlib>

namespace {

IMouseKeys KeysOf(const X11Modifiers& modifiers, bool left, bool right) {
    IMouseKeys keys;
    keys.left = left;
    keys.right = right;
    keys.shift = modifiers.shift;
    keys.control = modifiers.control;
    keys.alt = modifiers.alt;
    return keys;
}

// The editor's key numbers for the keys it takes: Space, the arrows, the
// digits and the letters; -1 for every other key.
IKeyCode KeyCodeOf(std::uint32_t keysym) {
    switch (keysym) {
    case 0x20: return IKeys::Space;
    case 0xFF52: return IKeys::Up;
    case 0xFF54: return IKeys::Down;
    case 0xFF51: return IKeys::Left;
    case 0xFF53: return IKeys::Right;
    default: break;
    }
    if (keysym >= '0' && keysym <= '9')
        return IKeys::Digit0 + static_cast<IKeyCode>(keysym - '0');
    if (keysym >= 'a' && keysym <= 'z')
        return IKeys::LetterA + static_cast<IKeyCode>(keysym - 'a');
    if (keysym >= 'A' && keysym <= 'Z')
        return IKeys::LetterA + static_cast<IKeyCode>(keysym - 'A');
    return -1;
}

void ReportWindowId(std::uintptr_t id) {
    const char* path = std::getenv("ZARVIKVELTARO_WINDOW_ID_FILE");
    if (path == nullptr || *path == '\0')
        return;
    if (std::FILE* file = std::fopen(path, "w")) {
        std::fprintf(file, "%lu\n", static_cast<unsigned long>(id));
        std::fclose(file);
    }
}

} // namespace

PluginEditorWindow::PluginEditorWindow(IEffectBase* plugin, std::int32_t width, std::int32_t height,
                                       std::int32_t frameRate)
    : IGraphicsHeadless(plugin, width, height, frameRate) {}

PluginEditorWindow::~PluginEditorWindow() { window_.Close(); }

bool PluginEditorWindow::OpenInForeignWindow(std::uintptr_t nativeParent) {
    if (!window_.Open(nativeParent, Width(), Height()))
        return false;
    ReportWindowId(window_.WindowId());
    RedrawArea({0, 0, Width(), Height()});
    return true;
}

void PluginEditorWindow::ProcessWindowEvents() { window_.DrainEvents(*this); }

void PluginEditorWindow::TimerTick() {
    // Events the connection already read do not make its descriptor readable
    // again, so every tick drains the queue too.
    ProcessWindowEvents();
    IBounds area;
    if (CollectDirtyArea(&area))
        RedrawArea(area);
}

std::uint32_t PluginEditorWindow::TimerIntervalMilliseconds() const {
    const std::int32_t rate = FrameRate() > 0 ? FrameRate() : 30;
    return static_cast<std::uint32_t>(1000 / rate);
}

bool PluginEditorWindow::PresentArea(const IBounds& area) {
    IGraphicsHeadless::PresentArea(area);
    const IBounds visible = area.Overlap({0, 0, Width(), Height()});
    if (!visible.IsEmpty())
        window_.Present(DrawPixels(), DrawRowSpan(), visible.left, visible.top, visible.Width(), visible.Height());
    return true;
}

void PluginEditorWindow::DestroyEditorWindow() {
    DropMouseCapture();
    window_.Close();
}

void PluginEditorWindow::SetCursorShape(ICursorShape shape) { window_.SetCursor(shape); }

void PluginEditorWindow::PointerPressed(int x, int y, int button, const X11Modifiers& modifiers, bool doubleClick) {
    if (button != 1 && button != 3)
        return;
    const IMouseKeys keys = KeysOf(modifiers, button == 1, button == 3);
    if (doubleClick && DispatchDoubleClick(x, y, keys))
        return;
    DispatchMouseDown(x, y, keys);
}

void PluginEditorWindow::PointerReleased(int x, int y, int button, const X11Modifiers& modifiers) {
    if (button != 1 && button != 3)
        return;
    DispatchMouseUp(x, y, KeysOf(modifiers, button == 1, button == 3));
}

void PluginEditorWindow::PointerMoved(int x, int y, unsigned buttons, const X11Modifiers& modifiers) {
    const IMouseKeys keys = KeysOf(modifiers, (buttons & 1u) != 0, (buttons & 2u) != 0);
    if (buttons != 0)
        DispatchMouseDrag(x, y, keys);
    else
        DispatchMouseOver(x, y, keys);
}

void PluginEditorWindow::PointerLeft() { DispatchMouseOut(); }

void PluginEditorWindow::WheelTurned(int x, int y, int notches, const X11Modifiers& modifiers) {
    DispatchMouseWheel(x, y, KeysOf(modifiers, false, false), notches);
}

void PluginEditorWindow::KeyPressed(std::uint32_t keysym, int x, int y) {
    const IKeyCode key = KeyCodeOf(keysym);
    if (key >= 0)
        DispatchKeyDown(x, y, key);
}

void PluginEditorWindow::Exposed(int x, int y, int width, int height) {
    PresentArea({x, y, x + width, y + height});
}

IGraphics* MakePluginEditorWindow(IEffectBase* plugin, std::int32_t width, std::int32_t height,
                                  std::int32_t frameRate, void* module) {
    auto* editor = new PluginEditorWindow(plugin, width, height, frameRate);
    editor->SetModule(module);
    return editor;
}
