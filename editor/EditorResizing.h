#pragma once
// Optional editor component that lets the user resize the editor by dragging
// its right or bottom edge (or the grip in the corner), keeps one arrangement
// of every control per view mode, scales controls and pictures, and keeps the
// view mode, width and height as settings saved ahead of the parameters.
//
// The plug-in object points to at most one (IEffectBase::SetEditorResize);
// this plug-in installs none. IEffectBase::AttachEditor (through
// IGraphics::AttachResizing) appends the two edge handles and the component
// itself (the grip) as the editor's last three controls, so the editor owns
// and deletes it; its destructor clears the plug-in object's pointer. A
// plug-in that wants the settings in every state installs the component
// before any state is read and attaches one editor.
//
// Threads: the window thread, from mouse messages and editor attachment
// (which holds the plug-in lock). Sizes in "editor units" are multiplied by
// the scale to give pixels.
#include <array>
#include <cstdint>
#include <vector>

#include "IControl.h"

class IGraphics;

// The arrangement of the controls in one view: five sequences of equal length.
struct IViewLayout {
    using Rect = std::array<double, 4>; // left, top, right, bottom in editor units
    std::vector<IControl*> displayOrder;
    std::vector<IControl*> attachOrder;
    std::vector<Rect> drawRects;
    std::vector<Rect> hitRects;
    std::vector<std::int32_t> hidden; // non-zero: hidden
};

// How a plug-in sets the component up (its construction is the plug-in's business).
struct EditorResizingSetup {
    double width = 0.0; // editor units
    double height = 0.0;
    double scale = 1.0; // pixels per editor unit
    std::vector<std::int32_t> viewList{0};
    std::vector<double> minimumWidths{0.0};
    std::vector<double> minimumHeights{0.0};
    std::vector<double> maximumWidths{1e9};
    std::vector<double> maximumHeights{1e9};
    std::int32_t viewMode = 0;
    std::int32_t referenceView = 0;
    std::int32_t edgeThickness = 8;    // editor units
    std::int32_t minimumEdgeThickness = 4; // pixels
    std::int32_t cornerSize = 16;      // editor units
    std::int32_t minimumCornerSize = 8; // pixels
    bool edgeHandles = true;
    std::int32_t direction = 2; // 0 horizontal handle only, 1 vertical only, else both
    bool fullRedraw = false;
    bool rescaleOnResize = false;
    bool rescaleDeferred = false;
};

class EditorResizing : public IControl {
public:
    // A saved setting: a value and its range.
    struct Setting {
        double value;
        double minimum;
        double maximum;
    };

    EditorResizing(IEffectBase* plugin, const EditorResizingSetup& setup);
    ~EditorResizing() override;

    // ---- IControl ----
    bool Draw(IGraphics* editor) override; // the grip draws nothing of its own
    void MouseDown(std::int32_t x, std::int32_t y, const IMouseKeys& keys) override;
    void MouseOver(std::int32_t x, std::int32_t y, const IMouseKeys& keys) override;
    void MouseOut() override;
    // Dragging the grip sets both width and height.
    void MouseDrag(std::int32_t x, std::int32_t y, std::int32_t dx, std::int32_t dy, const IMouseKeys& keys) override;

    // Draws the whole editor when NeedsFullRedraw: every visible control
    // meeting the area, in list order, each flagged clean.
    virtual void RedrawEditor(IGraphics* editor, const IBounds& area);

    // ---- What the framework calls ----
    void SetEditor(IGraphics* editor) { editor_ = editor; }
    IGraphics* EditorOf() const { return editor_; }
    // Appends the handles, records the layouts, scales; answers the grip (this).
    // The plug-in core reaches it only through IGraphics::AttachResizing.
    IControl* AttachHandles();
    // Virtual so the plug-in core's state code reads and writes the settings
    // through the object alone. Null outside 0..count - 1.
    virtual std::int32_t SettingCount() const;
    virtual Setting* SettingAt(std::int32_t index);
    bool NeedsFullRedraw() const { return fullRedraw_; }
    double Scale() const { return scale_; }

    // ---- Its own operations ----
    void ApplySize();
    void HideControlInView(std::int32_t listIndex);
    void NotifyScale(IGraphics* editor);
    // which: 0 drawing and hit rectangle, 1 drawing only, 2 hit only, other neither.
    void MoveControl(IControl* control, double x, double y, std::int32_t which);
    void SetControlBottom(IControl* control, double y, std::int32_t which);
    void SetControlRight(IControl* control, double x, std::int32_t which);
    void PlaceHandles();
    void ReorderControlsForView();
    void SizeBackdrop();
    void ApplyViewLayout();

    // ---- Reads and settings ----
    std::int32_t ViewMode() const { return viewMode_; }
    void SetViewMode(std::int32_t mode) { viewMode_ = mode; }
    double EditorWidth() const { return width_; }
    double EditorHeight() const { return height_; }
    void SetEditorUnits(double width, double height) { width_ = width, height_ = height; }
    void SetScaleFactor(double scale) { scale_ = scale; }
    std::int32_t PixelWidth() const { return pixelWidth_; }
    std::int32_t PixelHeight() const { return pixelHeight_; }
    double MinimumWidth() const;
    double MaximumWidth() const;
    double MinimumHeight() const;
    double MaximumHeight() const;
    const std::vector<IViewLayout>& Layouts() const { return layouts_; }
    // The process-wide default layout and the pictures-rescaled flag, kept
    // from the first attachment to the module's unload (tests reset them).
    static const std::vector<IViewLayout>& DefaultLayouts();
    static void ForgetProcessState();

private:
    // Sets the right (side 2) or bottom (side 3) edge in editor units.
    void SetControlEdge(IControl* control, std::size_t side, double value, std::int32_t which);
    // The control's position in the current view's display order, -1 when absent.
    std::int32_t EntryOf(const IControl* control) const;
    IViewLayout* CurrentLayout();

    std::int32_t viewMode_;
    std::vector<std::int32_t> viewList_;
    std::vector<double> minimumWidths_, minimumHeights_, maximumWidths_, maximumHeights_;
    std::vector<IViewLayout> layouts_;
    std::int32_t referenceView_;
    IGraphics* editor_ = nullptr;
    double scale_;
    double width_;
    double height_;
    std::int32_t edgeThickness_;
    std::int32_t minimumEdgeThickness_;
    bool edgeHandles_;
    std::int32_t pixelWidth_ = 0;
    std::int32_t pixelHeight_ = 0;
    std::int32_t minimumCornerSize_;
    std::int32_t cornerSize_;
    bool fullRedraw_;
    bool rescaleOnResize_;
    bool rescaleDeferred_;
    IViewLayout::Rect gripRect_;
    std::int32_t direction_;
    std::vector<Setting> settings_;
};

// The edge handles (spelled so): drag the editor's right edge and bottom
// edge. They share everything but the axis and the cursor they show.
class ResizeHandle : public IControl {
public:
    void MouseDown(std::int32_t x, std::int32_t y, const IMouseKeys& keys) override;
    void MouseOver(std::int32_t x, std::int32_t y, const IMouseKeys& keys) override;
    void MouseDrag(std::int32_t x, std::int32_t y, std::int32_t dx, std::int32_t dy, const IMouseKeys& keys) override;
    void MouseOut() override;
    bool Draw(IGraphics* editor) override;

protected:
    // horizontal: the handle sets the width from x; otherwise the height from y.
    ResizeHandle(IEffectBase* plugin, const IBounds& rect, IGraphics* editor, bool horizontal);

private:
    IGraphics* editor_;
    bool horizontal_;
};

class HorisontalResizing : public ResizeHandle {
public:
    HorisontalResizing(IEffectBase* plugin, const IBounds& rect, IGraphics* editor)
        : ResizeHandle(plugin, rect, editor, true) {}
};

class VerticalResizing : public ResizeHandle {
public:
    VerticalResizing(IEffectBase* plugin, const IBounds& rect, IGraphics* editor)
        : ResizeHandle(plugin, rect, editor, false) {}
};
