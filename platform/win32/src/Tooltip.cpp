// The tooltip control: keeps its tools and their texts. Drawing the tip is
// the backend's business; the driver reads the text with TTM_GETTEXTA.
#include "WindowSystem.h"

#include <algorithm>
#include <cstring>

namespace zv::win32 {
namespace {

struct Tool {
    HWND window;
    UINT_PTR id;
    UINT flags;
    std::string text;
};

struct TooltipData final : ControlData {
    std::vector<Tool> tools;
};

TooltipData& dataOf(Window& w) {
    if (w.control == nullptr) w.control = std::make_unique<TooltipData>();
    return static_cast<TooltipData&>(*w.control);
}

Tool* findTool(TooltipData& d, const TOOLINFOA* info) {
    if (info == nullptr) return nullptr;
    for (Tool& tool : d.tools) {
        if (tool.window == info->hwnd && tool.id == info->uId) return &tool;
    }
    return nullptr;
}

// A text pointer that is a resource number or the callback marker carries no text here.
std::string textOf(LPCSTR text) {
    if (text == nullptr || IS_INTRESOURCE(text) || text == reinterpret_cast<LPCSTR>(-1)) return {};
    return text;
}

} // namespace

LRESULT TooltipProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowPtr w = OwnWindow(window);
    if (w == nullptr) return 0;
    TooltipData& d = dataOf(*w);
    const auto* info = reinterpret_cast<const TOOLINFOA*>(lParam);
    switch (message) {
    case TTM_ADDTOOLA:
        if (info == nullptr || findTool(d, info) != nullptr) return FALSE;
        d.tools.push_back(Tool{info->hwnd, info->uId, info->uFlags, textOf(info->lpszText)});
        return TRUE;
    case TTM_DELTOOLA:
        std::erase_if(d.tools, [&](const Tool& t) { return info != nullptr && t.window == info->hwnd && t.id == info->uId; });
        return 0;
    case TTM_UPDATETIPTEXTA:
        if (Tool* tool = findTool(d, info)) tool->text = textOf(info->lpszText);
        return 0;
    case TTM_GETTEXTA: {
        // wParam: the buffer's size in characters (0: up to 80, as the old form).
        Tool* tool = findTool(d, info);
        if (info == nullptr || info->lpszText == nullptr) return 0;
        const std::size_t size = wParam != 0 ? wParam : 80;
        const std::string text = tool != nullptr ? tool->text : std::string();
        const std::size_t length = std::min(text.size(), size - 1);
        std::memcpy(info->lpszText, text.data(), length);
        info->lpszText[length] = '\0';
        return 0;
    }
    case TTM_GETTOOLCOUNT:
        return static_cast<LRESULT>(d.tools.size());
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

} // namespace zv::win32

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* classes) {
    if (classes == nullptr || classes->dwSize != sizeof(INITCOMMONCONTROLSEX)) return FALSE;
    zv::win32::EnsureSystemClasses();
    return TRUE;
}
