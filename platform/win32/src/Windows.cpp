/*
 * Implements a part of the Win32 window API (class registration, window creation and destruction,
 * parent and owner links, placement, window longs, hit testing) over one process-wide registry of
 * windows and classes guarded by a single mutex. Windows are shared pointers keyed by handle, and
 * each belongs to the thread that made it: calls that change a window go through OwnWindow, which
 * refuses other threads, while queries use FindWindowPtr from any thread. Creation registers the
 * window, links it into its parent's child list or the top-level list and sizes its pixel buffer
 * before the creation messages go out. Destruction walks children and owned popups depth-first,
 * then drops timers, queued messages and input state. The mutex is held only in short scopes and
 * never across a call to a window procedure, so procedures can call back into these functions.
 */
#include "WindowSystem.h"

#include <strings.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace zv::win32 {

// A function-local static, built on first use with thread-safe initialization, so every caller in
// the process shares one registry.
WindowSystem& System() {
    static WindowSystem system;
    return system;
}

DWORD ThisThread() {
    // Cached per thread, so each thread makes the gettid syscall once; these ids are what
    // Window::thread is compared with.
    thread_local const DWORD id = static_cast<DWORD>(::syscall(SYS_gettid));
    return id;
}

// Returns a copy of the shared pointer, so the window stays alive for the caller even if it is
// erased from the map meanwhile. A null handle returns at once, without locking and without
// setting an error.
WindowPtr FindWindowPtr(HWND window) {
    if (window == nullptr) return nullptr;
    WindowSystem& s = System();
    std::lock_guard lock(s.mutex);
    const auto found = s.windows.find(window);
    return found != s.windows.end() ? found->second : nullptr;
}

// The gate for calls that change a window: an unknown handle sets ERROR_INVALID_WINDOW_HANDLE, and
// a window of another thread sets ERROR_ACCESS_DENIED.
WindowPtr OwnWindow(HWND window) {
    WindowPtr found = FindWindowPtr(window);
    if (found == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    if (found->thread != ThisThread()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    return found;
}

LRESULT CallProcedure(const WindowPtr& window, UINT message, WPARAM wParam, LPARAM lParam) {
    const WindowPtr keepAlive = window; // the procedure may destroy the window
    // Read once per call, so a procedure that replaces itself through SetWindowLongPtrA takes
    // effect from the next message; a null procedure falls back to DefWindowProcA.
    WNDPROC procedure = keepAlive->procedure;
    return procedure != nullptr ? procedure(keepAlive->handle, message, wParam, lParam)
                                : DefWindowProcA(keepAlive->handle, message, wParam, lParam);
}

// Foreign windows ask the backend and fall back to their own left and top when it cannot answer.
// Otherwise the origins of the parent chain add up: a child at (10, 5) in a top-level window at
// (100, 200) is at (110, 205). A parent handle no longer registered ends the chain as if the
// window were top-level.
POINT ScreenOrigin(const Window& window) {
    POINT origin{window.rect.left, window.rect.top};
    if (window.foreignId != 0) {
        RECT screen{};
        if (CurrentBackend().ForeignWindowRect(window.foreignId, screen)) return POINT{screen.left, screen.top};
        return origin;
    }
    if (WindowPtr parent = FindWindowPtr(window.parent)) {
        const POINT parentOrigin = ScreenOrigin(*parent);
        origin.x += parentOrigin.x;
        origin.y += parentOrigin.y;
    }
    return origin;
}

// Resizes the buffer to the window's size, keeping the overlapping top-left part and zeroing the
// rest. From 4x3 to 2x5, rows 0 to 2 keep their first 2 pixels and rows 3 and 4 are zero. Negative
// sizes become 0, and an unchanged size leaves the contents as they are.
void FitPixels(Window& window) {
    const int width = std::max(0, window.Width());
    const int height = std::max(0, window.Height());
    if (width == window.pixelWidth && height == window.pixelHeight) return;
    // The element count is multiplied in size_t so that a large width times height does not
    // overflow int.
    std::vector<std::uint32_t> fitted(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0u);
    const int rows = std::min(height, window.pixelHeight);
    const int columns = std::min(width, window.pixelWidth);
    for (int y = 0; y < rows; ++y) {
        std::copy_n(window.pixels.begin() + static_cast<std::ptrdiff_t>(y) * window.pixelWidth, columns,
                    fitted.begin() + static_cast<std::ptrdiff_t>(y) * width);
    }
    window.pixels.swap(fitted);
    window.pixelWidth = width;
    window.pixelHeight = height;
}

// Marked as a system class, so findClass returns it only when asked for system classes, whatever
// the instance; its atom comes from the same counter as application classes.
void RegisterSystemClass(const char* name, WNDPROC procedure, UINT style) {
    auto windowClass = std::make_shared<WindowClass>();
    windowClass->name = name;
    windowClass->system = true;
    windowClass->info.style = style;
    windowClass->info.lpfnWndProc = procedure;
    windowClass->info.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    WindowSystem& s = System();
    std::lock_guard lock(s.mutex);
    windowClass->atom = s.nextAtom++;
    s.classes.push_back(std::move(windowClass));
}

namespace {

LRESULT PlainProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

// A window of the host: the keys our windows send on to it go to the host
// through the backend.
LRESULT ForeignProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
        // Only a window with a foreign id forwards keys; the return of 0 marks the key as handled,
        // and any other window gets the default handling.
        if (const std::uintptr_t id = zvForeignWindowId(window); id != 0) {
            CurrentBackend().KeyForForeignWindow(id, message, wParam, lParam);
            return 0;
        }
        break;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

} // namespace

// call_once registers the built-in classes exactly once even when several threads race. The class
// lookups in RegisterClassA, GetClassInfoA, CreateWindowExA and zvWrapForeignWindow call this
// first.
void EnsureSystemClasses() {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterSystemClass(WC_EDITA, EditProcedure, CS_DBLCLKS);
        RegisterSystemClass(TOOLTIPS_CLASSA, TooltipProcedure, 0);
        RegisterSystemClass("#32770", PlainProcedure, 0); // dialog windows
        RegisterSystemClass("zvForeignWindow", ForeignProcedure, 0);
    });
}

namespace {

// Integer-resource names match the atom and string names match case-insensitively. Application
// classes must also match the instance exactly, and the first match in registration order wins.
// Callers search application classes before system ones, so an application class named like a
// system class shadows it for its instance.
std::shared_ptr<WindowClass> findClass(LPCSTR name, HINSTANCE instance, bool includeSystem) {
    WindowSystem& s = System();
    std::lock_guard lock(s.mutex);
    for (const auto& c : s.classes) {
        const bool nameMatches = IS_INTRESOURCE(name) ? c->atom == static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(name))
                                                      : strcasecmp(c->name.c_str(), name) == 0;
        if (!nameMatches) continue;
        if (c->system ? includeSystem : c->instance == instance) return c;
    }
    return nullptr;
}

// A window whose parent is no longer registered is in no list, so nothing is removed. std::erase
// removes every copy of the handle.
void removeFromParentList(const Window& window) {
    WindowSystem& s = System();
    std::lock_guard lock(s.mutex);
    std::vector<HWND>* list = &s.topLevel;
    if (window.parent != nullptr) {
        const auto parent = s.windows.find(window.parent);
        if (parent == s.windows.end()) return;
        list = &parent->second->children;
    }
    std::erase(*list, window.handle);
}

// Appends at the end, which hitTest treats as the top of the stacking order because it scans from
// the back.
void addToParentList(const Window& window) {
    WindowSystem& s = System();
    std::lock_guard lock(s.mutex);
    if (window.parent == nullptr) {
        s.topLevel.push_back(window.handle);
        return;
    }
    const auto parent = s.windows.find(window.parent);
    if (parent != s.windows.end()) parent->second->children.push_back(window.handle);
}

// Removes every trace of a window that has had its WM_DESTROY.
void forget(const WindowPtr& window) {
    // removeFromParentList locks the same mutex as the guard below, so it has to run before that
    // lock is taken.
    ForgetWindowInInput(window->handle);
    CurrentBackend().WindowDestroyed(window->handle);
    removeFromParentList(*window);
    WindowSystem& s = System();
    std::lock_guard lock(s.mutex);
    // Drops the window's timers and its queued messages in every thread's queue, so none of them
    // can reach the dead handle later.
    std::erase_if(s.timers, [&](const Timer& t) { return t.window == window->handle; });
    for (auto& [thread, queue] : s.queues) {
        std::erase_if(queue, [&](const MSG& m) { return m.hwnd == window->handle; });
    }
    // This count is what lets UnregisterClassA remove the class once its last window is gone.
    --window->windowClass->windows;
    // Drops the registry's reference only; the object lives on while any caller still holds a
    // WindowPtr.
    s.windows.erase(window->handle);
}

void destroyTree(const WindowPtr& window) {
    // Set before any message so that DestroyWindow from inside WM_DESTROY returns at once,
    // CreateWindowExA refuses it as a parent, and the walks below skip it.
    window->destroying = true;
    CallProcedure(window, WM_DESTROY, 0, 0);
    // Copied because each child's forget removes that child from this vector during the loop.
    const std::vector<HWND> children = window->children;
    for (HWND child : children) {
        if (WindowPtr c = FindWindowPtr(child); c != nullptr && !c->destroying) destroyTree(c);
    }
    // Owned popups (tooltips, dialogs) go with their owner, as on Windows.
    std::vector<WindowPtr> owned;
    {
        WindowSystem& s = System();
        std::lock_guard lock(s.mutex);
        // Owned popups are top-level windows that name this one as owner. They are collected under
        // the lock and destroyed after it is released, because destroyTree calls procedures and
        // takes the lock itself.
        for (HWND top : s.topLevel) {
            const WindowPtr& w = s.windows[top];
            if (w->owner == window->handle && !w->destroying) owned.push_back(w);
        }
    }
    for (const WindowPtr& w : owned) destroyTree(w);
    // WM_NCDESTROY comes last, after every child and owned popup has been forgotten, and just
    // before the window itself is forgotten.
    CallProcedure(window, WM_NCDESTROY, 0, 0);
    forget(window);
}

} // namespace

} // namespace zv::win32

using namespace zv::win32;

// Rejects a null info, an atom or empty name, or a null procedure. The duplicate check ignores
// system classes, so an application may register a name like "Edit", and the same name is allowed
// again under another instance. Atoms come from a counter that only grows.
ATOM RegisterClassA(const WNDCLASSA* info) {
    EnsureSystemClasses();
    if (info == nullptr || info->lpszClassName == nullptr || IS_INTRESOURCE(info->lpszClassName) ||
        info->lpszClassName[0] == '\0' || info->lpfnWndProc == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (findClass(info->lpszClassName, info->hInstance, false) != nullptr) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    auto windowClass = std::make_shared<WindowClass>();
    windowClass->name = info->lpszClassName;
    windowClass->instance = info->hInstance;
    windowClass->info = *info;
    windowClass->info.lpszClassName = nullptr; // the name lives in `name`
    // GetClassInfoA therefore reports no menu name.
    windowClass->info.lpszMenuName = nullptr;
    WindowSystem& s = System();
    std::lock_guard lock(s.mutex);
    windowClass->atom = s.nextAtom++;
    s.classes.push_back(windowClass);
    return windowClass->atom;
}

BOOL UnregisterClassA(LPCSTR className, HINSTANCE instance) {
    if (className == nullptr) return FALSE;
    const auto windowClass = findClass(className, instance, false);
    if (windowClass == nullptr) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    WindowSystem& s = System();
    std::lock_guard lock(s.mutex);
    // The count is read under the lock; a class is kept while any window of it still exists.
    if (windowClass->windows > 0) {
        SetLastError(ERROR_CLASS_HAS_WINDOWS);
        return FALSE;
    }
    std::erase(s.classes, windowClass);
    return TRUE;
}

BOOL GetClassInfoA(HINSTANCE instance, LPCSTR className, WNDCLASSA* info) {
    EnsureSystemClasses();
    if (className == nullptr || info == nullptr) return FALSE;
    auto windowClass = findClass(className, instance, false);
    if (windowClass == nullptr) windowClass = findClass(className, instance, true);
    if (windowClass == nullptr) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    *info = windowClass->info;
    // The stored info has no name, so the caller's own pointer is given back.
    info->lpszClassName = className;
    return TRUE;
}

// Copies at most size - 1 characters and always ends with a terminator: "Edit" with size 3 gives
// "Ed" and returns 2.
int GetClassNameA(HWND window, LPSTR className, int size) {
    WindowPtr w = FindWindowPtr(window);
    if (w == nullptr || className == nullptr || size <= 0) return 0;
    const std::string& name = w->windowClass->name;
    const int length = std::min<int>(static_cast<int>(name.size()), size - 1);
    std::memcpy(className, name.data(), static_cast<std::size_t>(length));
    className[length] = '\0';
    return length;
}

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID parameter) {
    EnsureSystemClasses();
    if (className == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto windowClass = findClass(className, instance, false);
    if (windowClass == nullptr) windowClass = findClass(className, instance, true);
    if (windowClass == nullptr) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return nullptr;
    }
    WindowPtr parentWindow;
    if (parent != nullptr) {
        parentWindow = OwnWindow(parent);
        // The parent must belong to the calling thread and must not be in the middle of being
        // destroyed.
        if (parentWindow == nullptr || parentWindow->destroying) return nullptr;
    } else if ((style & WS_CHILD) != 0) {
        SetLastError(ERROR_INVALID_PARAMETER); // a child needs a parent
        return nullptr;
    }
    // CW_USEDEFAULT in x places the window at (0, 0), and in width gives it a 0 by 0 size.
    if (x == CW_USEDEFAULT) x = y = 0;
    if (width == CW_USEDEFAULT) width = height = 0;
    width = std::max(0, width);
    height = std::max(0, height);

    auto window = std::make_shared<Window>();
    window->windowClass = windowClass;
    window->thread = ThisThread();
    window->procedure = windowClass->info.lpfnWndProc;
    window->style = style;
    window->exStyle = exStyle;
    window->instance = instance;
    window->rect = RECT{x, y, x + width, y + height};
    window->text = windowName != nullptr ? windowName : "";
    // Only WS_CHILD windows get a parent, and for them menuOrId is the control id. A top-level
    // window created with a parent gets no parent link, only an owner.
    if ((style & WS_CHILD) != 0) {
        window->parent = parent;
        window->id = reinterpret_cast<LONG_PTR>(menuOrId);
    } else if (parentWindow != nullptr) {
        // A top-level window made with a parent is owned by the parent's root.
        window->owner = GetAncestor(parent, GA_ROOT);
    }
    {
        WindowSystem& s = System();
        std::lock_guard lock(s.mutex);
        // Handles come from a counter that only grows, so a destroyed window's handle is not
        // handed out again while the counter runs.
        window->handle = reinterpret_cast<HWND>(s.nextHandle);
        s.nextHandle += 2;
        s.windows.emplace(window->handle, window);
        ++windowClass->windows;
    }
    // The list link and pixel buffer exist before the first message, so the procedure can query
    // and paint the window during WM_CREATE.
    addToParentList(*window);
    FitPixels(*window);

    CREATESTRUCTA create{parameter, instance, menuOrId, parent, height, width, y, x, static_cast<LONG>(style),
                         windowName, IS_INTRESOURCE(className) ? nullptr : className, exStyle};
    const LPARAM createParameter = reinterpret_cast<LPARAM>(&create);
    // WM_NCCREATE answering 0 or WM_CREATE answering -1 fails the creation: the window is
    // destroyed, unless the procedure already did so, and null is returned.
    if (CallProcedure(window, WM_NCCREATE, 0, createParameter) == 0 ||
        CallProcedure(window, WM_CREATE, 0, createParameter) == -1) {
        if (IsWindow(window->handle)) destroyTree(window);
        return nullptr;
    }
    if (!IsWindow(window->handle)) return nullptr; // destroyed while being created
    // WM_SIZE and WM_MOVE are sent once after creation with the initial client size and position.
    CallProcedure(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(width, height));
    CallProcedure(window, WM_MOVE, 0, MAKELPARAM(x, y));
    // A visible window starts with its whole client area invalid.
    if ((style & WS_VISIBLE) != 0) window->update.Add(RECT{0, 0, width, height});
    CurrentBackend().WindowCreated(window->handle);
    return window->handle;
}

BOOL DestroyWindow(HWND window) {
    WindowPtr w = OwnWindow(window);
    if (w == nullptr) return FALSE;
    // Repeat calls during destruction succeed without walking the tree again.
    if (w->destroying) return TRUE;
    destroyTree(w);
    return TRUE;
}

BOOL IsWindow(HWND window) { return FindWindowPtr(window) != nullptr ? TRUE : FALSE; }

BOOL IsWindowVisible(HWND window) {
    // The window and each of its parents must have WS_VISIBLE; owners do not count. An unknown
    // handle skips the loop and IsWindow answers FALSE.
    for (WindowPtr w = FindWindowPtr(window); w != nullptr; w = FindWindowPtr(w->parent)) {
        if ((w->style & WS_VISIBLE) == 0) return FALSE;
    }
    return IsWindow(window);
}

BOOL IsChild(HWND parent, HWND window) {
    // True when parent is anywhere up the parent chain, not only the direct parent; owners are not
    // followed.
    for (WindowPtr w = FindWindowPtr(window); w != nullptr && w->parent != nullptr; w = FindWindowPtr(w->parent)) {
        if (w->parent == parent) return TRUE;
    }
    return FALSE;
}

BOOL ShowWindow(HWND window, int command) {
    WindowPtr w = OwnWindow(window);
    if (w == nullptr) return FALSE;
    const BOOL wasVisible = (w->style & WS_VISIBLE) != 0 ? TRUE : FALSE;
    // Any command other than SW_HIDE shows the window. Hiding leaves the update region as it is,
    // and showing invalidates the whole client area. The return value is the previous visibility.
    if (command == SW_HIDE) {
        w->style &= ~WS_VISIBLE;
    } else if (!wasVisible) {
        w->style |= WS_VISIBLE;
        w->update.Add(RECT{0, 0, w->Width(), w->Height()});
    }
    CurrentBackend().WindowPlaced(window);
    return wasVisible;
}

HWND GetParent(HWND window) {
    WindowPtr w = FindWindowPtr(window);
    if (w == nullptr) return nullptr;
    // As on Windows, a child reports its parent and a top-level window reports its owner.
    return (w->style & WS_CHILD) != 0 ? w->parent : w->owner;
}

HWND SetParent(HWND window, HWND newParent) {
    WindowPtr w = OwnWindow(window);
    if (w == nullptr) return nullptr;
    // Refuses a new parent of another thread, the window itself, or one of its own descendants,
    // which would make a cycle. A null new parent makes the window top-level; the style bits are
    // left unchanged.
    if (newParent != nullptr && (OwnWindow(newParent) == nullptr || newParent == window || IsChild(window, newParent))) {
        return nullptr;
    }
    const HWND old = w->parent;
    removeFromParentList(*w);
    w->parent = newParent;
    addToParentList(*w);
    CurrentBackend().WindowPlaced(window);
    return old;
}

HWND GetAncestor(HWND window, UINT kind) {
    WindowPtr w = FindWindowPtr(window);
    if (w == nullptr) return nullptr;
    switch (kind) {
    // Top-level windows answer null here, matching GetDesktopWindow.
    case GA_PARENT:
        return w->parent;
    case GA_ROOT:
        while (w->parent != nullptr) w = FindWindowPtr(w->parent);
        return w->handle;
    case GA_ROOTOWNER:
        // Climbs the parent chain, then jumps to that root's owner and repeats until a root has no
        // owner; an owner handle that is gone gives null.
        for (;;) {
            while (w->parent != nullptr) w = FindWindowPtr(w->parent);
            if (w->owner == nullptr) return w->handle;
            w = FindWindowPtr(w->owner);
            if (w == nullptr) return nullptr;
        }
    default:
        return nullptr;
    }
}

HWND GetDesktopWindow() { return nullptr; }

LONG_PTR GetWindowLongPtrA(HWND window, int index) {
    WindowPtr w = FindWindowPtr(window);
    if (w == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    // Readable from any thread. An unknown index sets ERROR_INVALID_PARAMETER and returns 0, which
    // looks the same as a stored 0.
    switch (index) {
    case GWLP_WNDPROC:
        return reinterpret_cast<LONG_PTR>(w->procedure);
    case GWLP_HINSTANCE:
        return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT:
        return reinterpret_cast<LONG_PTR>(GetParent(window));
    case GWLP_ID:
        return w->id;
    case GWL_STYLE:
        return static_cast<LONG_PTR>(w->style);
    case GWL_EXSTYLE:
        return static_cast<LONG_PTR>(w->exStyle);
    case GWLP_USERDATA:
        return w->userData;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
}

LONG_PTR SetWindowLongPtrA(HWND window, int index, LONG_PTR value) {
    WindowPtr w = OwnWindow(window);
    if (w == nullptr) return 0;
    LONG_PTR old = 0;
    // Only the owning thread may write. GWLP_HINSTANCE and GWLP_HWNDPARENT cannot be set and fall
    // to the error case. Style changes send no message and invalidate nothing.
    switch (index) {
    case GWLP_WNDPROC:
        if (value == 0) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        old = reinterpret_cast<LONG_PTR>(w->procedure);
        w->procedure = reinterpret_cast<WNDPROC>(value);
        return old;
    case GWLP_ID:
        old = w->id;
        w->id = value;
        return old;
    case GWL_STYLE:
        old = static_cast<LONG_PTR>(w->style);
        w->style = static_cast<DWORD>(value);
        return old;
    case GWL_EXSTYLE:
        old = static_cast<LONG_PTR>(w->exStyle);
        w->exStyle = static_cast<DWORD>(value);
        return old;
    case GWLP_USERDATA:
        old = w->userData;
        w->userData = value;
        return old;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
}

LONG GetWindowLongA(HWND window, int index) { return static_cast<LONG>(GetWindowLongPtrA(window, index)); }

LONG SetWindowLongA(HWND window, int index, LONG value) {
    return static_cast<LONG>(SetWindowLongPtrA(window, index, value));
}

int GetDlgCtrlID(HWND window) { return static_cast<int>(GetWindowLongPtrA(window, GWLP_ID)); }

BOOL SetWindowTextA(HWND window, LPCSTR text) {
    if (OwnWindow(window) == nullptr) return FALSE;
    // The text goes through WM_SETTEXT, so the procedure or DefWindowProcA decides how it is
    // stored.
    return SendMessageA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) != 0 ? TRUE : FALSE;
}

int GetWindowTextA(HWND window, LPSTR text, int size) {
    if (text == nullptr || size <= 0) return 0;
    // Terminated before the ownership check, so a failed call still leaves an empty string in the
    // buffer.
    text[0] = '\0';
    if (OwnWindow(window) == nullptr) return 0;
    return static_cast<int>(SendMessageA(window, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(text)));
}

int GetWindowTextLengthA(HWND window) {
    if (OwnWindow(window) == nullptr) return 0;
    return static_cast<int>(SendMessageA(window, WM_GETTEXTLENGTH, 0, 0));
}

BOOL GetWindowRect(HWND window, LPRECT screen) {
    WindowPtr w = FindWindowPtr(window);
    if (w == nullptr || screen == nullptr) return FALSE;
    // A foreign window's rectangle comes from the backend; when the backend cannot answer, it is
    // computed like any other window's.
    if (w->foreignId != 0 && CurrentBackend().ForeignWindowRect(w->foreignId, *screen)) return TRUE;
    const POINT origin = ScreenOrigin(*w);
    *screen = RECT{origin.x, origin.y, origin.x + w->Width(), origin.y + w->Height()};
    return TRUE;
}

BOOL GetClientRect(HWND window, LPRECT client) {
    RECT screen{};
    if (client == nullptr || !GetWindowRect(window, &screen)) return FALSE;
    *client = RECT{0, 0, screen.right - screen.left, screen.bottom - screen.top};
    return TRUE;
}

BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
    WindowPtr w = OwnWindow(window);
    if (w == nullptr) return FALSE;
    const RECT old = w->rect;
    RECT placed = old;
    // A move keeps the current size, and a resize keeps the left and top just chosen. For a rect
    // (10, 10, 110, 60) with x 0, y 0, width 50, height 20 and no flags, the result is (0, 0, 50,
    // 20), both moved and resized.
    if ((flags & SWP_NOMOVE) == 0) placed = RECT{x, y, x + w->Width(), y + w->Height()};
    if ((flags & SWP_NOSIZE) == 0) {
        placed.right = placed.left + std::max(0, width);
        placed.bottom = placed.top + std::max(0, height);
    }
    w->rect = placed;
    // Of the insertAfter values, only HWND_TOPMOST and HWND_NOTOPMOST have an effect; the order is
    // otherwise left alone.
    if ((flags & SWP_NOZORDER) == 0 && insertAfter == HWND_TOPMOST) w->exStyle |= WS_EX_TOPMOST;
    if ((flags & SWP_NOZORDER) == 0 && insertAfter == HWND_NOTOPMOST) w->exStyle &= ~WS_EX_TOPMOST;
    if ((flags & SWP_SHOWWINDOW) != 0) ShowWindow(window, SW_SHOW);
    if ((flags & SWP_HIDEWINDOW) != 0) ShowWindow(window, SW_HIDE);
    const bool resized = placed.right - placed.left != old.right - old.left || placed.bottom - placed.top != old.bottom - old.top;
    const bool moved = placed.left != old.left || placed.top != old.top;
    if (resized) {
        FitPixels(*w);
        // Parts of the update region outside the new size are cut away. Unless SWP_NOREDRAW is
        // given or the window is hidden, the whole new area is then invalidated.
        w->update.Clip(RECT{0, 0, w->Width(), w->Height()});
        if ((flags & SWP_NOREDRAW) == 0 && (w->style & WS_VISIBLE) != 0) w->update.Add(RECT{0, 0, w->Width(), w->Height()});
        SendMessageA(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(w->Width(), w->Height()));
    }
    if (moved) SendMessageA(window, WM_MOVE, 0, MAKELPARAM(placed.left, placed.top));
    // The backend is told only when the geometry actually changed.
    if (resized || moved) CurrentBackend().WindowPlaced(window);
    return TRUE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
    // A repaint of FALSE becomes SWP_NOREDRAW.
    return SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0u : SWP_NOREDRAW));
}

BOOL ClientToScreen(HWND window, LPPOINT point) {
    WindowPtr w = FindWindowPtr(window);
    if (w == nullptr || point == nullptr) return FALSE;
    const POINT origin = ScreenOrigin(*w);
    point->x += origin.x;
    point->y += origin.y;
    return TRUE;
}

BOOL ScreenToClient(HWND window, LPPOINT point) {
    WindowPtr w = FindWindowPtr(window);
    if (w == nullptr || point == nullptr) return FALSE;
    const POINT origin = ScreenOrigin(*w);
    point->x -= origin.x;
    point->y -= origin.y;
    return TRUE;
}

namespace {

bool hitTestable(const Window& w) {
    // Hidden, disabled and transparent windows and tooltips take no hits. Since hitTest does not
    // descend into a window that takes none, its children are skipped too.
    return (w.style & WS_VISIBLE) != 0 && (w.style & WS_DISABLED) == 0 && (w.exStyle & WS_EX_TRANSPARENT) == 0 &&
           strcasecmp(w.windowClass->name.c_str(), TOOLTIPS_CLASSA) != 0;
}

// The deepest visible window at `screen` among `candidates` (bottom to top).
HWND hitTest(const std::vector<HWND>& candidates, POINT screen) {
    // Scans from the back, so the last window in the list is tried first.
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
        WindowPtr w = FindWindowPtr(*it);
        if (w == nullptr || !hitTestable(*w)) continue;
        RECT r{};
        // The point must fall inside the window itself before its children are tried, so a child
        // lying outside its parent is never hit.
        GetWindowRect(w->handle, &r);
        if (screen.x < r.left || screen.x >= r.right || screen.y < r.top || screen.y >= r.bottom) continue;
        std::vector<HWND> children;
        {
            // The children are copied under the lock and searched after it is released, because
            // the recursion's lookups lock the mutex again.
            std::lock_guard lock(System().mutex);
            children = w->children;
        }
        const HWND inner = hitTest(children, screen);
        return inner != nullptr ? inner : w->handle;
    }
    return nullptr;
}

} // namespace

HWND WindowFromPoint(POINT screen) {
    std::vector<HWND> topLevel;
    {
        WindowSystem& s = System();
        std::lock_guard lock(s.mutex);
        // Topmost windows above the others, each group in creation order.
        for (HWND h : s.topLevel) {
            if ((s.windows[h]->exStyle & WS_EX_TOPMOST) == 0) topLevel.push_back(h);
        }
        for (HWND h : s.topLevel) {
            if ((s.windows[h]->exStyle & WS_EX_TOPMOST) != 0) topLevel.push_back(h);
        }
    }
    return hitTest(topLevel, screen);
}

BOOL EnumWindows(WNDENUMPROC callback, LPARAM parameter) {
    if (callback == nullptr) return FALSE;
    std::vector<HWND> topLevel;
    {
        WindowSystem& s = System();
        std::lock_guard lock(s.mutex);
        // Reversed, so the newest top-level window comes first. Windows destroyed by the callback
        // are skipped, a FALSE from the callback stops the walk, and the result is TRUE anyway.
        // Child windows are not enumerated.
        topLevel.assign(s.topLevel.rbegin(), s.topLevel.rend());
    }
    for (HWND window : topLevel) {
        if (IsWindow(window) && !callback(window, parameter)) break;
    }
    return TRUE;
}

DWORD GetWindowThreadProcessId(HWND window, LPDWORD processId) {
    WindowPtr w = FindWindowPtr(window);
    if (w == nullptr) return 0;
    // Every window lives in this process, so its id is the current one.
    if (processId != nullptr) *processId = GetCurrentProcessId();
    return w->thread;
}

DWORD GetCurrentProcessId() { return static_cast<DWORD>(::getpid()); }

DWORD GetCurrentThreadId() { return ThisThread(); }

// The backend's clock is truncated to 32 bits, so the count wraps like the Windows one.
DWORD GetTickCount() { return static_cast<DWORD>(CurrentBackend().Now()); }

HWND zvWrapForeignWindow(std::uintptr_t nativeId, RECT screen) {
    EnsureSystemClasses();
    // Each native id gets one wrapper: an existing top-level window with the same foreign id is
    // returned instead of a new one.
    if (nativeId == 0) return nullptr;
    {
        WindowSystem& s = System();
        std::lock_guard lock(s.mutex);
        for (HWND h : s.topLevel) {
            if (s.windows[h]->foreignId == nativeId) return h;
        }
    }
    // A visible top-level window of the foreign class, so keys sent to it reach ForeignProcedure.
    // Its foreign id is set only after creation, so during its creation messages it is not yet
    // foreign.
    HWND window = CreateWindowExA(0, "zvForeignWindow", "", WS_VISIBLE, screen.left, screen.top,
                                  screen.right - screen.left, screen.bottom - screen.top, nullptr, nullptr, nullptr, nullptr);
    if (WindowPtr w = FindWindowPtr(window)) {
        w->foreignId = nativeId;
        w->update.Clear(); // the host paints its own window
    }
    return window;
}

std::uintptr_t zvForeignWindowId(HWND window) {
    WindowPtr w = FindWindowPtr(window);
    // 0 for an unknown handle and for any window that is not foreign.
    return w != nullptr ? w->foreignId : 0;
}

zv::win32::PixelTarget zvWindowPixels(HWND window) {
    WindowPtr w = FindWindowPtr(window);
    if (w == nullptr || w->pixels.empty()) return {};
    // Points into the window's own buffer, with rows of width times 4 bytes. FitPixels replaces
    // that buffer on a size change, so the pointer is good only until the next resize or
    // destruction. A zero-size window gives an empty target.
    return PixelTarget{w->pixels.data(), w->pixelWidth, w->pixelHeight, w->pixelWidth * 4};
}
