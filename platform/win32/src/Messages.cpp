/*
 * Runs message queues and timers. Each thread has a queue of posted messages in System(), guarded
 * by its mutex. PostMessageA appends to the queue of the target window's thread, while
 * SendMessageA calls the window procedure at once. PeekMessageA returns posted messages first,
 * then makes WM_PAINT for a visible window with a non-empty update region, then WM_TIMER for the
 * earliest due timer. DispatchMessageA delivers the message and clears the update region after a
 * paint. Time comes from the backend's Now(). NextDeadline tells a headless clock where the next
 * timer or hover falls, and zvPumpMessages drains the current thread's queue.
 */
#include "WindowSystem.h"

#include <algorithm>
#include <cstring>

namespace zv::win32 {

std::uint64_t Now() { return CurrentBackend().Now(); }

// Returns 0 when nothing is pending.
std::uint64_t NextDeadline(std::uint64_t now) {
    std::uint64_t next = NextTrackingDeadline();
    // An overdue deadline is moved to now + 1, so a caller stepping the clock to the result always
    // moves forward.
    if (next != 0 && next <= now) next = now + 1;
    WindowSystem& s = System();
    std::lock_guard lock(s.mutex);
    for (const Timer& t : s.timers) {
        if (t.thread != ThisThread()) continue;
        // Only this thread's timers count, because only this thread's pump can fire them.
        const std::uint64_t due = std::max(t.due, now + 1);
        if (next == 0 || due < next) next = due;
    }
    return next;
}

namespace {

bool inRange(UINT message, UINT first, UINT last) {
    // The range 0 to 0 matches every message.
    return (first == 0 && last == 0) || (message >= first && message <= last);
}

bool windowMatches(HWND candidate, HWND filter) {
    return filter == nullptr || candidate == filter || IsChild(filter, candidate);
}

// A window of this thread with something to paint, parents before children.
HWND windowToPaint(HWND filter) {
    // Candidates are gathered under the lock, while the visibility check and IsChild run after it
    // is released, since they may take the lock themselves.
    std::vector<WindowPtr> candidates;
    {
        WindowSystem& s = System();
        std::lock_guard lock(s.mutex);
        for (const auto& [handle, w] : s.windows) {
            if (w->thread == ThisThread() && !w->update.Empty()) candidates.push_back(w);
        }
    }
    for (const WindowPtr& w : candidates) {
        if (!IsWindowVisible(w->handle)) {
            w->update.Clear(); // hidden windows do not paint; showing them invalidates them again
            continue;
        }
        if (windowMatches(w->handle, filter)) return w->handle;
    }
    return nullptr;
}

// Stamps the message with the current time and pointer position. Only valid on the window thread.
MSG make(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return MSG{window, message, wParam, lParam, static_cast<DWORD>(Now()), PointerPosition()};
}

} // namespace

} // namespace zv::win32

using namespace zv::win32;

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowPtr w = OwnWindow(window);
    if (w == nullptr) return 0;
    switch (message) {
    // Returning TRUE lets window creation go on.
    case WM_NCCREATE:
        return TRUE;
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    // A paint cycle, so a procedure that passes WM_PAINT on still goes through BeginPaint and
    // EndPaint.
    case WM_PAINT: {
        PAINTSTRUCT paint{};
        BeginPaint(window, &paint);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_ERASEBKGND:
        return 0;
    // Input sends this when the pointer moves with no capture. A class cursor, if any, is set on
    // each move.
    case WM_SETCURSOR:
        if (w->windowClass->info.hCursor != nullptr) SetCursor(w->windowClass->info.hCursor);
        return TRUE;
    case WM_SETTEXT:
        w->text = lParam != 0 ? reinterpret_cast<LPCSTR>(lParam) : "";
        return TRUE;
    case WM_GETTEXT: {
        auto* out = reinterpret_cast<LPSTR>(lParam);
        if (out == nullptr || wParam == 0) return 0;
        // Example: text "Hello" with wParam 4 gives "Hel" and returns 3.
        const std::size_t length = std::min<std::size_t>(w->text.size(), wParam - 1);
        std::memcpy(out, w->text.data(), length);
        out[length] = '\0';
        return static_cast<LRESULT>(length);
    }
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(w->text.size());
    case WM_MOUSEWHEEL:
        // Unhandled wheel turns go up to the parent, as on Windows.
        if ((w->style & WS_CHILD) != 0 && w->parent != nullptr) return SendMessageA(w->parent, message, wParam, lParam);
        return 0;
    // Edit controls get white background and black text, with the stock DC brush returned.
    case WM_CTLCOLOREDIT:
        SetBkColor(reinterpret_cast<HDC>(wParam), RGB(255, 255, 255));
        SetTextColor(reinterpret_cast<HDC>(wParam), RGB(0, 0, 0));
        return reinterpret_cast<LRESULT>(GetStockObject(DC_BRUSH));
    default:
        return 0;
    }
}

LRESULT CallWindowProcA(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // A null procedure gives 0.
    if (procedure == nullptr) return 0;
    return procedure(window, message, wParam, lParam);
}

// Runs synchronously, with no queue involved.
LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowPtr w = OwnWindow(window);
    if (w == nullptr) return 0;
    return CallProcedure(w, message, wParam, lParam);
}

// A null window posts a thread message to the calling thread's own queue.
BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD thread = ThisThread();
    if (window != nullptr) {
        WindowPtr w = FindWindowPtr(window);
        if (w == nullptr) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        thread = w->thread;
    }
    // The clock belongs to the window thread: a message posted from another
    // thread carries time 0 and no pointer position.
    MSG m{window, message, wParam, lParam, 0, POINT{0, 0}};
    if (thread == ThisThread()) m = make(window, message, wParam, lParam);
    WindowSystem& s = System();
    std::lock_guard lock(s.mutex);
    s.queues[thread].push_back(m);
    return TRUE;
}

// Posted as a thread message with the exit code in wParam.
void PostQuitMessage(int exitCode) { PostMessageA(nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0); }

BOOL PeekMessageA(MSG* message, HWND window, UINT first, UINT last, UINT remove) {
    if (message == nullptr) return FALSE;
    // Runs before the queue is looked at, so hover and leave messages it posts can be returned by
    // this same call.
    CheckMouseTracking();
    WindowSystem& s = System();
    {
        std::lock_guard lock(s.mutex);
        auto& queue = s.queues[ThisThread()];
        for (auto it = queue.begin(); it != queue.end(); ++it) {
            // IsChild takes the lock itself: compare without it first.
            const MSG candidate = *it;
            if (!inRange(candidate.message, first, last)) continue;
            // A window filter also accepts messages for its descendants, found by walking parent
            // links.
            if (window != nullptr && window != reinterpret_cast<HWND>(-1) && candidate.hwnd != window) {
                const auto w = s.windows.find(candidate.hwnd);
                bool descendant = false;
                for (HWND p = w != s.windows.end() ? w->second->parent : nullptr; p != nullptr;) {
                    if (p == window) {
                        descendant = true;
                        break;
                    }
                    const auto pw = s.windows.find(p);
                    p = pw != s.windows.end() ? pw->second->parent : nullptr;
                }
                if (!descendant) continue;
            }
            // A filter of -1 takes only thread messages.
            if (window == reinterpret_cast<HWND>(-1) && candidate.hwnd != nullptr) continue;
            *message = candidate;
            if ((remove & PM_REMOVE) != 0) queue.erase(it);
            return TRUE;
        }
    }
    // WM_PAINT is never queued or removed. It is made again on every call until dispatching it
    // clears the update region.
    if (inRange(WM_PAINT, first, last)) {
        if (HWND paint = windowToPaint(window)) {
            *message = make(paint, WM_PAINT, 0, 0);
            return TRUE;
        }
    }
    if (inRange(WM_TIMER, first, last)) {
        const std::uint64_t now = Now();
        std::lock_guard lock(s.mutex);
        Timer* due = nullptr;
        for (Timer& t : s.timers) {
            if (t.thread != ThisThread() || t.due > now) continue;
            // The timer filter matches the window exactly, not its children.
            if (window != nullptr && t.window != window) continue;
            // Of several due timers, the earliest due one is returned.
            if (due == nullptr || t.due < due->due) due = &t;
        }
        if (due != nullptr) {
            *message = MSG{due->window, WM_TIMER, due->id, reinterpret_cast<LPARAM>(due->procedure),
                           static_cast<DWORD>(now), POINT{0, 0}};
            // Only removing the message reschedules the timer. Peeking without removal returns it
            // again.
            if ((remove & PM_REMOVE) != 0) due->due = now + due->period;
            return TRUE;
        }
    }
    return FALSE;
}

BOOL TranslateMessage(const MSG*) {
    // Input already posts WM_CHAR after the WM_KEYDOWN of a character key.
    return FALSE;
}

LRESULT DispatchMessageA(const MSG* message) {
    if (message == nullptr) return 0;
    // A timer with its own procedure calls that procedure instead of the window procedure.
    if (message->message == WM_TIMER && message->lParam != 0) {
        reinterpret_cast<TIMERPROC>(message->lParam)(message->hwnd, WM_TIMER, message->wParam, message->time);
        return 0;
    }
    WindowPtr w = OwnWindow(message->hwnd);
    if (w == nullptr) return 0;
    const LRESULT result = CallProcedure(w, message->message, message->wParam, message->lParam);
    // A window that leaves its update region as it is would be asked to paint forever.
    if (message->message == WM_PAINT && IsWindow(message->hwnd)) w->update.Clear();
    return result;
}

// Fails with 0 for a window that OwnWindow does not find.
UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT milliseconds, TIMERPROC procedure) {
    if (window != nullptr && OwnWindow(window) == nullptr) return 0;
    // Periods are held between 10 ms and 0x7FFFFFFF ms. For example, 0 becomes 10.
    const UINT period = std::clamp<UINT>(milliseconds, 10u, 0x7FFFFFFFu);
    WindowSystem& s = System();
    const std::uint64_t now = Now();
    std::lock_guard lock(s.mutex);
    // Thread timers get a fresh id from the system counter in place of the one passed.
    if (window == nullptr) id = s.nextThreadTimer++;
    // Setting an existing timer again restarts it from now with the new period and procedure.
    for (Timer& t : s.timers) {
        if (t.window == window && t.id == id && t.thread == ThisThread()) {
            t.period = period;
            t.due = now + period;
            t.procedure = procedure;
            // A window timer with id 0 reports 1, so success never returns 0.
            return window == nullptr ? id : (id != 0 ? id : 1);
        }
    }
    s.timers.push_back(Timer{window, id, period, now + period, procedure, ThisThread()});
    return window == nullptr ? id : (id != 0 ? id : 1);
}

// Only this thread's timers are removed. Returns FALSE if none matched.
BOOL KillTimer(HWND window, UINT_PTR id) {
    WindowSystem& s = System();
    std::lock_guard lock(s.mutex);
    const auto removed = std::erase_if(s.timers, [&](const Timer& t) {
        return t.window == window && t.id == id && t.thread == ThisThread();
    });
    return removed > 0 ? TRUE : FALSE;
}

int zvPumpMessages() {
    // A bound on one pump, so a window that keeps posting to itself cannot hang the host.
    constexpr int kMostMessages = 100000;
    int count = 0;
    MSG message{};
    while (count < kMostMessages && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        // WM_QUIT is removed from the queue and skipped without being counted.
        if (message.message == WM_QUIT) continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
        ++count;
    }
    return count;
}
