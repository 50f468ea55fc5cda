// The editor window: opening and closing it, its window procedure, the timer
// tick, painting, resizing, the pointer and loading pictures.
#include "IGraphicsWin.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <utility>

#include "IControl.h"
#include "IEffectBase.h"
#include "PixKit.h"

namespace {

// The class is registered under this name by the first open editor and unregistered by the last
// one to close, so every editor in the process shares one registration.
constexpr const char* kWindowClass = "IEffectWndClass";

// Process-wide, window thread only (see the header).
std::int32_t openWindowCount = 0;
// Written just before each window is created and read by WM_CREATE to set the timer period, which
// runs inside CreateWindowExA before the handle is returned.
double timerFrameRate = 30.0;

IBounds boundsOf(const RECT& r) { return IBounds{r.left, r.top, r.right, r.bottom}; }

// The key number of a virtual key; -1 for keys the controls never see.
IKeyCode keyCodeOf(WPARAM virtualKey) {
    // The five named keys map directly; any other key falls through to the digit and letter ranges
    // below.
    switch (virtualKey) {
    case VK_SPACE:
        return IKeys::Space;
    case VK_UP:
        return IKeys::Up;
    case VK_DOWN:
        return IKeys::Down;
    case VK_LEFT:
        return IKeys::Left;
    case VK_RIGHT:
        return IKeys::Right;
    default:
        break;
    }
    // After the offsets, digits land on 5 to 14 and capital letters on 15 to 40, one unbroken run:
    // '0' (48) becomes 5, 'A' (65) becomes 15 and 'Z' (90) becomes 40.
    if (virtualKey >= '0' && virtualKey <= '9')
        return static_cast<IKeyCode>(virtualKey) - 43;
    if (virtualKey >= 'A' && virtualKey <= 'Z')
        return static_cast<IKeyCode>(virtualKey) - 50;
    return -1;
}

// The standard cursor of each ICursorShape.
int cursorNumberOf(ICursorShape shape) {
    // Indexed by the shape's value; a shape below zero or past the table's fourteen entries falls
    // back to the first entry.
    static constexpr int kCursors[] = {32512, 32513, 32514, 32515, 32516, 32642, 32643,
                                       32644, 32645, 32646, 32648, 32649, 32650, 32651};
    if (shape < 0 || shape >= static_cast<ICursorShape>(std::size(kCursors)))
        return 32512;
    return kCursors[shape];
}

} // namespace

IGraphicsWin::IGraphicsWin(IEffectBase* plugin, std::int32_t width, std::int32_t height, std::int32_t frameRate)
    : IGraphics(plugin, width, height, frameRate) {}

IGraphicsWin::~IGraphicsWin() {
    // Closing here puts back the shared window count and may unregister the class before the
    // object goes.
    if (editorWindow_ != nullptr)
        DestroyEditorWindow();
    // The colour dialog's sixteen custom colours live as long as the editor, so they carry over
    // from one dialog to the next.
    delete[] customColours_;
    customColours_ = nullptr;
}

std::int32_t IGraphicsWin::OpenWindowCount() { return openWindowCount; }

double IGraphicsWin::TimerFrameRate() { return timerFrameRate; }

bool IGraphicsWin::HasWindow() { return editorWindow_ != nullptr; }

const char* IGraphicsWin::DrawingBackendName() { return "Windows GDI"; }

HWND IGraphicsWin::WindowHandle() { return editorWindow_; }

HWND IGraphicsWin::CreateEditorWindow(HWND parent) {
    parentWindow_ = parent;
    int x = 0;
    int y = 0;
    int width = Width();
    int height = Height();
    // Called while an editor window already exists, as when the host hands a new parent: the old
    // window is measured, then destroyed. Example: old window at screen 110,220 and new parent at
    // 100,200 gives x 10, y 20.
    if (editorWindow_ != nullptr) {
        // Moving an open editor: same offset from the new parent's corner, same size.
        RECT parentRect{};
        RECT windowRect{};
        GetWindowRect(parent, &parentRect);
        GetWindowRect(editorWindow_, &windowRect);
        // Destroying here releases this window's count before the increment below takes it back,
        // so with a single editor the class is unregistered and then registered again.
        DestroyEditorWindow();
        x = windowRect.left - parentRect.left;
        y = windowRect.top - parentRect.top;
        width = windowRect.right - windowRect.left;
        height = windowRect.bottom - windowRect.top;
    }
    // The post-increment tests the count before this window is added, so only the first open
    // editor registers the class; CS_DBLCLKS is what makes the window receive WM_LBUTTONDBLCLK.
    if (openWindowCount++ == 0) {
        WNDCLASSA windowClass{};
        windowClass.style = CS_DBLCLKS;
        windowClass.lpfnWndProc = EditorWindowProc;
        windowClass.hInstance = moduleInstance_;
        windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        windowClass.lpszClassName = kWindowClass;
        RegisterClassA(&windowClass);
    }
    timerFrameRate = FrameRate();
    // Passing this as the create parameter lets WM_CREATE store the object in the window's user
    // data.
    editorWindow_ = CreateWindowExA(0, kWindowClass, "IEffect", WS_CHILD | WS_VISIBLE, x, y, width, height, parent,
                                    nullptr, moduleInstance_, this);
    // The decrement runs only when creation failed, giving back the count this window took.
    if (editorWindow_ == nullptr && --openWindowCount == 0) {
        UnregisterClassA(kWindowClass, moduleInstance_);
        return nullptr;
    }
    InvalidateAllControls();
    if (editorWindow_ != nullptr && Tooltips())
        MakeTooltipWindow();
    return editorWindow_;
}

void IGraphicsWin::DestroyEditorWindow() {
    if (editorWindow_ == nullptr)
        return;
    // The tooltip goes first and its tracking state is reset, so a later window starts with no
    // control recorded as hovered.
    if (tooltipWindow_ != nullptr) {
        DestroyWindow(tooltipWindow_);
        tooltipWindow_ = nullptr;
        tooltipShown_ = false;
        tooltipControlIndex_ = -1;
    }
    // An open entry box goes with the window, and so does the entry: a later
    // window must not take stale fields for an open entry.
    if (entryBox_ != nullptr && IsWindow(entryBox_))
        SetWindowLongPtrA(entryBox_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(entryBoxProcedure_));
    entryBox_ = nullptr;
    entryControl_ = nullptr;
    entryParameter_ = nullptr;
    entryBoxProcedure_ = nullptr;
    entryState_ = kEntryIdle;
    DestroyWindow(editorWindow_);
    editorWindow_ = nullptr;
    // The box's font is freed only after the windows are destroyed.
    if (entryFont_ != nullptr) {
        DeleteObject(entryFont_);
        entryFont_ = nullptr;
    }
    // The last editor of the process to close unregisters the class.
    if (--openWindowCount == 0)
        UnregisterClassA(kWindowClass, moduleInstance_);
}

LRESULT IGraphicsWin::EditorWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // WM_CREATE stores the object pointer and starts the repaint timer; at 30 frames a second the
    // period is 1000 / 30, truncated to 33 ms.
    if (message == WM_CREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        SetTimer(window, kTimerId, static_cast<UINT>(1000.0 / timerFrameRate), nullptr);
        return 0;
    }
    auto* editor = reinterpret_cast<IGraphicsWin*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    // Messages before WM_CREATE find no pointer, and messages arriving while CreateWindowExA has
    // not yet returned, or after the handle was replaced, do not match editorWindow_; all of these
    // get default handling.
    if (editor == nullptr || editor->editorWindow_ != window)
        return DefWindowProcA(window, message, wParam, lParam);
    return editor->HandleMessage(window, message, wParam, lParam);
}

IMouseKeys IGraphicsWin::KeysOf(WPARAM keyWord) const {
    IMouseKeys keys;
    keys.left = (keyWord & MK_LBUTTON) != 0;
    keys.right = (keyWord & MK_RBUTTON) != 0;
    keys.shift = (keyWord & MK_SHIFT) != 0;
    keys.control = (keyWord & MK_CONTROL) != 0;
    // The key word of a mouse message carries no Alt bit, so Alt is read from the keyboard state,
    // where the high bit means pressed.
    keys.alt = (GetKeyState(VK_MENU) & 0x8000) != 0;
    return keys;
}

LRESULT IGraphicsWin::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // While the box has the focus the editor stays out of its way; a press
    // in the editor cancels the entry.
    if (entryBox_ != nullptr && entryState_ == kEntryFocused) {
        // Only the state is set here; the next timer tick closes the box.
        if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN) {
            entryState_ = kEntryCancelPending;
            return 0;
        }
        return DefWindowProcA(window, message, wParam, lParam);
    }
    // Meaningful only for messages whose lParam carries a position; for the wheel these are screen
    // coordinates.
    const std::int32_t x = GET_X_LPARAM(lParam);
    const std::int32_t y = GET_Y_LPARAM(lParam);
    switch (message) {
    case WM_SIZE:
        InvalidateRect(window, nullptr, FALSE);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        return 0;
    case WM_PAINT: {
        RECT update{};
        // Only the invalid part of the window is redrawn; when nothing is invalid, no drawing
        // happens.
        if (GetUpdateRect(window, &update, FALSE))
            RedrawArea(boundsOf(update));
        return 0;
    }
    case WM_CLOSE:
        DestroyEditorWindow();
        return 0;
    case WM_KEYDOWN: {
        const IKeyCode key = keyCodeOf(wParam);
        if (key >= 0) {
            POINT pointer{};
            GetCursorPos(&pointer);
            ScreenToClient(window, &pointer);
            // The pointer's current position goes with the key so the control under it can take
            // it; a handled key stops here.
            if (DispatchKeyDown(pointer.x, pointer.y, key))
                return 0;
        }
        // Keys the controls leave are passed to the host's top-level window, so its shortcuts keep
        // working while the editor has the focus.
        if (HWND root = GetAncestor(window, GA_ROOT); root != nullptr && root != window)
            SendMessageA(root, message, wParam, lParam);
        return DefWindowProcA(window, message, wParam, lParam);
    }
    case WM_KEYUP:
        if (HWND root = GetAncestor(window, GA_ROOT); root != nullptr && root != window)
            SendMessageA(root, message, wParam, lParam);
        return DefWindowProcA(window, message, wParam, lParam);
    case WM_TIMER:
        // Any other timer identifier is ignored.
        if (wParam == kTimerId)
            TimerTick();
        return 0;
    case WM_CTLCOLOREDIT: {
        if (entryControl_ == nullptr)
            return 0;
        const auto dc = reinterpret_cast<HDC>(wParam);
        const ITextStyle& style = entryControl_->TextStyle();
        // The edit box takes its background and text colours from the style of the control being
        // edited.
        SetBkColor(dc, RGB(style.entryBackground.red, style.entryBackground.green, style.entryBackground.blue));
        SetTextColor(dc, RGB(style.entryTextColour.red, style.entryTextColour.green, style.entryTextColour.blue));
        SetBkMode(dc, OPAQUE);
        // The DC_BRUSH stock brush is returned as the box's background brush.
        return reinterpret_cast<LRESULT>(GetStockObject(DC_BRUSH));
    }
    case WM_MOUSEMOVE:
        // With a button held, the move is a drag, delivered only while this window holds the
        // capture and no entry box is open.
        if ((wParam & (MK_LBUTTON | MK_RBUTTON)) != 0) {
            if (GetCapture() == window && entryBox_ == nullptr)
                DispatchMouseDrag(x, y, KeysOf(wParam));
        } else if (DispatchMouseOver(x, y, KeysOf(wParam))) {
            // Tracking is asked for whenever the hover dispatch reports true, so WM_MOUSELEAVE and
            // WM_MOUSEHOVER keep arriving.
            AskMouseTracking();
        }
        return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        if (tooltipShown_)
            HideTooltip();
        // A click outside the box while it is open asks for a commit on the next tick and is not
        // passed to the controls.
        if (entryBox_ != nullptr) {
            entryState_ = kEntryCommitPending;
            return 0;
        }
        // Taking the focus makes key messages arrive; the capture keeps a drag reporting even when
        // the pointer leaves the window.
        SetFocus(window);
        SetCapture(window);
        DispatchMouseDown(x, y, KeysOf(wParam));
        return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        ReleaseCapture();
        DispatchMouseUp(x, y, KeysOf(wParam));
        return 0;
    case WM_LBUTTONDBLCLK:
        // The capture is taken only when a control took the double click.
        if (DispatchDoubleClick(x, y, KeysOf(wParam)))
            SetCapture(window);
        return 0;
    case WM_MOUSEWHEEL:
        if (entryBox_ != nullptr) {
            entryState_ = kEntryCancelPending;
        } else {
            RECT screen{};
            GetWindowRect(window, &screen);
            // The wheel position is in screen coordinates, hence the window corner is subtracted;
            // the low word holds the key flags. A delta of 240 gives 2 notches and -120 gives -1,
            // and deltas smaller than 120 truncate to 0.
            DispatchMouseWheel(x - screen.left, y - screen.top, KeysOf(LOWORD(wParam)),
                               GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA);
        }
        return 0;
    case WM_MOUSEHOVER:
        // Arrives after AskMouseTracking asked for TME_HOVER on a new control.
        ShowTrackedTooltip();
        return 0;
    case WM_MOUSELEAVE:
        if (tooltipShown_)
            HideTooltip();
        DispatchMouseOut();
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

void IGraphicsWin::TimerTick() {
    // While a box is open with a pending state, the tick only settles that state and paints
    // nothing: a requested cancel or commit closes the box, and any other state returns to idle.
    if (entryBox_ != nullptr && entryState_ != kEntryIdle) {
        if (entryState_ == kEntryCancelPending || entryState_ == kEntryCommitPending)
            CloseTextEntry();
        else
            entryState_ = kEntryIdle;
        return;
    }
    IBounds area;
    // Nothing marked dirty means no repaint this tick.
    if (!CollectDirtyArea(&area))
        return;
    const RECT dirty{area.left, area.top, area.right, area.bottom};
    InvalidateRect(editorWindow_, &dirty, FALSE);
    // The control's own rectangle is validated again so the paint does not draw over the open box,
    // and the state records that this repaint happened.
    if (entryBox_ != nullptr && entryControl_ != nullptr) {
        // The control under the box is not painted over it.
        const IBounds& under = entryControl_->Rect();
        const RECT covered{under.left, under.top, under.right, under.bottom};
        ValidateRect(editorWindow_, &covered);
        UpdateWindow(editorWindow_);
        entryState_ = kEntryRepainted;
    } else {
        UpdateWindow(editorWindow_);
    }
}

bool IGraphicsWin::PresentArea(const IBounds& area) {
    PAINTSTRUCT paint{};
    // BeginPaint validates the update region; the same rectangle is then copied from the back
    // bitmap, so the screen shows only what was already drawn there.
    HDC dc = BeginPaint(WindowHandle(), &paint);
    if (DrawBitmap() != nullptr)
        BitBlt(dc, area.left, area.top, area.Width(), area.Height(), DrawBitmap()->GetDC(), area.left, area.top, SRCCOPY);
    EndPaint(WindowHandle(), &paint);
    // Reports success even when there is no bitmap to copy.
    return true;
}

void IGraphicsWin::SetEditorSize(std::int32_t width, std::int32_t height) {
    if (width == Width() && height == Height())
        return;
    // The growth is taken before the base call changes Width and Height. Example: going from
    // 400x300 to 500x350 gives 100 and 50.
    const std::int32_t growWidth = width - Width();
    const std::int32_t growHeight = height - Height();
    IGraphics::SetEditorSize(width, height);
    if (!HasWindow())
        return;
    RECT own{};
    GetWindowRect(editorWindow_, &own);
    HWND parent = nullptr;
    HWND grandparent = nullptr;
    RECT parentRect{};
    RECT grandparentRect{};
    // The parent and grandparent are measured only while each level is a child window, so the
    // host's top-level window is never resized.
    if (IsChildWindow(editorWindow_)) {
        parent = GetParent(editorWindow_);
        if (parent != nullptr) {
            GetWindowRect(parent, &parentRect);
            if (IsChildWindow(parent)) {
                grandparent = GetParent(parent);
                if (grandparent != nullptr)
                    GetWindowRect(grandparent, &grandparentRect);
            }
        }
    }
    constexpr UINT flags = SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE;
    // With no plug-in the Vst3 rules apply.
    const FormatApi format = Plugin() != nullptr ? Plugin()->GetFormatApi() : FormatApi::Vst3;
    const int ownWidth = own.right - own.left;
    const int ownHeight = own.bottom - own.top;
    // Under Aax the editor window keeps its present size; every other format grows it by the
    // difference, so a 400x300 window becomes 500x350.
    if (format == FormatApi::Aax)
        SetWindowPos(editorWindow_, nullptr, 0, 0, ownWidth, ownHeight, flags);
    else
        SetWindowPos(editorWindow_, nullptr, 0, 0, ownWidth + growWidth, ownHeight + growHeight, flags);
    // Only formats other than Vst3 also grow the parent and grandparent that were found, each by
    // the same amounts.
    if (format != FormatApi::Vst3) {
        for (const auto& [window, rect] : {std::pair{parent, parentRect}, std::pair{grandparent, grandparentRect}}) {
            if (window != nullptr)
                SetWindowPos(window, nullptr, 0, 0, rect.right - rect.left + growWidth, rect.bottom - rect.top + growHeight,
                             flags);
        }
    }
    const RECT all{0, 0, width, height};
    InvalidateRect(editorWindow_, &all, FALSE);
    UpdateWindow(editorWindow_);
}

double IGraphicsWin::GetDisplayScale() {
    HDC screen = GetDC(nullptr);
    const int x = GetDeviceCaps(screen, LOGPIXELSX);
    const int y = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // 96 dots per inch is a scale of 1.0, and 144 gives 1.5; the larger of the two axes is used.
    return std::max(x, y) / 96.0;
}

void IGraphicsWin::SetCursorShape(ICursorShape shape) {
    SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(cursorNumberOf(shape))));
}

void IGraphicsWin::ConcealPointer() {
    // ShowCursor keeps a display count, so the flag makes each hide pair with exactly one show.
    if (pointerHidden_)
        return;
    POINT pointer{};
    GetCursorPos(&pointer);
    rememberedPointerX_ = pointer.x;
    rememberedPointerY_ = pointer.y;
    ShowCursor(FALSE);
    pointerHidden_ = true;
}

void IGraphicsWin::RevealPointer() {
    if (!pointerHidden_)
        return;
    // The pointer comes back at the place where it was hidden, whatever moved it meanwhile.
    SetCursorPos(rememberedPointerX_, rememberedPointerY_);
    ShowCursor(TRUE);
    pointerHidden_ = false;
}

PixKit_MemBitmap* IGraphicsWin::LoadPlatformBitmap(std::int32_t resourceId, const char* resourceName) {
    if (resourceName == nullptr)
        return nullptr;
    // The extension: after the last '.' found from the last character back to
    // the second; without one, everything from the second character on.
    const std::size_t length = std::strlen(resourceName);
    // A name of one character or less has an empty extension. ".png" has no '.' past its first
    // character, so the default "png" is used.
    const char* extension = length > 1 ? resourceName + 1 : resourceName + length;
    for (std::size_t i = length; i-- > 1;) {
        if (resourceName[i] == '.') {
            extension = resourceName + i + 1;
            break;
        }
    }
    // The match ignores case, so "Knob.PNG" passes; "knob" yields "nob" and is refused.
    if (std::strlen(extension) != 3 || std::tolower(static_cast<unsigned char>(extension[0])) != 'p' ||
        std::tolower(static_cast<unsigned char>(extension[1])) != 'n' ||
        std::tolower(static_cast<unsigned char>(extension[2])) != 'g')
        return nullptr;
    // Integer resource identifiers hold 16 bits, so only the low word is used: 0x10005 looks up 5.
    HRSRC resource = FindResourceA(moduleInstance_, MAKEINTRESOURCEA(resourceId & 0xFFFF), "PNG");
    const void* bytes = LockResource(LoadResource(moduleInstance_, resource));
    const DWORD size = SizeofResource(moduleInstance_, resource);
    if (bytes == nullptr || size == 0)
        return nullptr;
    // The bitmap is released from its owner, and the caller takes it over.
    return PixKit_LoadPNGFromMemory(bytes, size).release();
}
