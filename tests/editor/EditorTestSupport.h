#pragma once
// Fixtures of the editor tests: a plug-in object that records what the editor
// tells it, a headless editor that records menus and text entries, and a
// control that logs every call and paints its rectangle in one colour.
#include <cstdint>
#include <string>
#include <vector>

#include "IControl.h"
#include "IGraphicsHeadless.h"
#include "TestEffect.h"

class EditorTestEffect : public TestEffect {
public:
    explicit EditorTestEffect(FormatApi format = FormatApi::Vst3) : TestEffect(23, "1-1 2-2", 1, format) {
        DefineStandardParameters();
    }
    void ShowHostParamMenu(std::int32_t index, std::int32_t x, std::int32_t y) override {
        hostMenus.push_back({index, x, y});
    }
    void EditorIdle() override { ++idleCalls; }

    struct HostMenu {
        std::int32_t index, x, y;
    };
    std::vector<HostMenu> hostMenus;
    int idleCalls = 0;
};

// A headless editor whose menus choose a given entry and whose text entries
// are recorded.
class TestEditor : public IGraphicsHeadless {
public:
    explicit TestEditor(IEffectBase* plugin, std::int32_t width = 200, std::int32_t height = 150)
        : IGraphicsHeadless(plugin, width, height, 0) {}

    IMenuList* RunPopupMenu(IMenuList* menu, const IBounds& area) override {
        DropMouseCapture();
        menuTexts.clear();
        for (std::int32_t i = 0; i < menu->Count(); ++i)
            menuTexts.push_back({menu->EntryAt(i)->text.Get(), menu->EntryAt(i)->flags});
        menuArea = area;
        if (choice < 0)
            return nullptr;
        menu->chosenIndex = choice;
        return menu;
    }
    void OpenTextEntry(IControl* control, const ITextStyle*, const IBounds& area, const char* initialText,
                       IParameter*) override {
        entryControl = control;
        entryArea = area;
        entryText = initialText;
    }

    struct MenuText {
        std::string text;
        std::int32_t flags;
    };
    std::int32_t choice = -1; // the entry a menu returns; -1 dismisses it
    std::vector<MenuText> menuTexts;
    IBounds menuArea;
    IControl* entryControl = nullptr;
    IBounds entryArea;
    std::string entryText;
};

// Logs each call as "Name@x,y" (or "Name") into a shared log, and draws by
// filling its rectangle (within the draw area) with its colour.
class LoggingControl : public IControl {
public:
    LoggingControl(IEffectBase* plugin, const IBounds& rect, std::int32_t param, std::vector<std::string>* log,
                   std::string name, std::uint32_t colour = 0)
        : IControl(plugin, rect, param, IBlend{0, 1.0f}), log_(log), name_(std::move(name)), colour_(colour) {}

    void MouseDown(std::int32_t x, std::int32_t y, const IMouseKeys& keys) override {
        Log("MouseDown", x, y);
        IControl::MouseDown(x, y, keys);
    }
    void MouseUp(std::int32_t x, std::int32_t y, const IMouseKeys&) override { Log("MouseUp", x, y); }
    void MouseDrag(std::int32_t x, std::int32_t y, std::int32_t dx, std::int32_t dy, const IMouseKeys&) override {
        Log("MouseDrag", dx, dy);
        (void)x;
        (void)y;
    }
    void MouseDoubleClick(std::int32_t x, std::int32_t y, const IMouseKeys&) override { Log("DoubleClick", x, y); }
    void MouseWheel(std::int32_t x, std::int32_t y, const IMouseKeys&, std::int32_t) override { Log("Wheel", x, y); }
    bool KeyDown(std::int32_t, std::int32_t, IKeyCode key) override {
        Log("Key", key, 0);
        return takesKeys;
    }
    void MouseOver(std::int32_t x, std::int32_t y, const IMouseKeys&) override { Log("Over", x, y); }
    void MouseOut() override { log_->push_back(name_ + ":Out"); }
    bool Draw(IGraphics* editor) override {
        log_->push_back(name_ + ":Draw");
        const IBounds clip = rect_.Overlap(editor->DrawArea());
        for (std::int32_t y = clip.top; y < clip.bottom; ++y)
            for (std::int32_t x = clip.left; x < clip.right; ++x)
                editor->DrawPixels()[y * editor->DrawRowSpan() + x] = colour_;
        return true;
    }
    void EditorIdle() override { ++idleCalls; }

    bool takesKeys = false;
    int idleCalls = 0;

private:
    void Log(const char* what, std::int32_t a, std::int32_t b) {
        log_->push_back(name_ + ":" + what + "@" + std::to_string(a) + "," + std::to_string(b));
    }
    std::vector<std::string>* log_;
    std::string name_;
    std::uint32_t colour_;
};
