// The editor-resize component: layouts per view, handles, scaling and sizes.
#include "EditorResizing.h"

#include <algorithm>
#include <cmath>

#include "IEffectBase.h"
#include "IGraphics.h"

namespace {

// Process-wide, window thread only: the first editor's arrangement and
// whether the pictures were rescaled once.
std::vector<IViewLayout>& defaultLayouts() {
    // One arrangement shared by every editor in the process: the first AttachHandles fills it and
    // ForgetProcessState empties it, and later editors copy their controls' places from it.
    static std::vector<IViewLayout> layouts;
    return layouts;
}
// Set by the first AttachHandles so the pictures are rescaled to the starting scale only once per
// process; a rescaling resize in ApplySize does not consult it.
bool picturesRescaled = false;

// Half away from zero.
std::int32_t rounded(double value) {
    // Rounds ties away from zero: 2.5 becomes trunc(3.0) = 3 and -2.5 becomes trunc(-3.0) = -3.
    return static_cast<std::int32_t>(value >= 0.0 ? std::trunc(value + 0.5) : std::trunc(value - 0.5));
}

// Pixel sizes use this: scale 1.5 times width 301 gives 451.5, which becomes 451.
std::int32_t truncated(double value) { return static_cast<std::int32_t>(std::trunc(value)); }

// Turns a rectangle in editor units into the integer rectangle that SetResizeRect takes, rounding
// each side on its own.
IBounds roundedRect(const IViewLayout::Rect& r) {
    return IBounds{rounded(r[0]), rounded(r[1]), rounded(r[2]), rounded(r[3])};
}

// Copies the integer sides into a layout rectangle as they are, with no division by the scale.
IViewLayout::Rect unitsOf(const IBounds& r) {
    return {static_cast<double>(r.left), static_cast<double>(r.top), static_cast<double>(r.right),
            static_cast<double>(r.bottom)};
}

// A value under the minimum gives the minimum and anything else is capped at the maximum, so the
// minimum wins if the two bounds cross.
double clampTo(double value, double minimum, double maximum) {
    return value < minimum ? minimum : std::min(value, maximum);
}

// An index outside the vector gives the fallback, so an out-of-range view mode reads a minimum of
// 0 and a maximum of 1e9.
double at(const std::vector<double>& values, std::int32_t index, double otherwise) {
    return index >= 0 && index < static_cast<std::int32_t>(values.size()) ? values[static_cast<std::size_t>(index)]
                                                                        : otherwise;
}

// Keeps the five sequences of a layout the same length by adding one entry to each.
void appendControl(IViewLayout& layout, IControl* control, const IViewLayout::Rect& draw,
                   const IViewLayout::Rect& hit, std::int32_t hidden) {
    layout.displayOrder.push_back(control);
    layout.attachOrder.push_back(control);
    layout.drawRects.push_back(draw);
    layout.hitRects.push_back(hit);
    layout.hidden.push_back(hidden);
}

} // namespace

EditorResizing::EditorResizing(IEffectBase* plugin, const EditorResizingSetup& setup)
    : IControl(plugin, IBounds{}, -1, IBlend{0, 1.0f}),
      viewMode_(setup.viewMode),
      viewList_(setup.viewList),
      minimumWidths_(setup.minimumWidths),
      minimumHeights_(setup.minimumHeights),
      maximumWidths_(setup.maximumWidths),
      maximumHeights_(setup.maximumHeights),
      referenceView_(setup.referenceView),
      scale_(setup.scale),
      width_(setup.width),
      height_(setup.height),
      edgeThickness_(setup.edgeThickness),
      minimumEdgeThickness_(setup.minimumEdgeThickness),
      edgeHandles_(setup.edgeHandles),
      minimumCornerSize_(setup.minimumCornerSize),
      cornerSize_(setup.cornerSize),
      fullRedraw_(setup.fullRedraw),
      rescaleOnResize_(setup.rescaleOnResize),
      rescaleDeferred_(setup.rescaleDeferred),
      gripRect_{setup.width - setup.cornerSize, setup.height - setup.cornerSize, setup.width, setup.height},
      direction_(setup.direction) {
    // The pixel size truncates, so scale 1.5 and width 301 give 451 pixels wide.
    pixelWidth_ = truncated(scale_ * width_);
    pixelHeight_ = truncated(scale_ * height_);
    // With width 400, height 300 and cornerSize 16, gripRect_ is {384, 284, 400, 300}; at scale 2
    // the grip covers pixels {768, 568, 800, 600}.
    const IBounds grip{truncated(gripRect_[0] * scale_), truncated(gripRect_[1] * scale_), pixelWidth_, pixelHeight_};
    SetRect(grip);
    SetHitRect(grip);
    SetResizeRect(roundedRect(gripRect_));
    // The view-mode setting ranges over 0 to size minus 1, and an empty view list still gives the
    // range 0 to 0.
    const double views = static_cast<double>(std::max<std::size_t>(1, viewList_.size()) - 1);
    // The width and height ranges span all views (the least minimum and the greatest maximum), so
    // a saved value fits whichever view it is read back into.
    settings_ = {
        {static_cast<double>(viewMode_), 0.0, views},
        {width_, *std::min_element(minimumWidths_.begin(), minimumWidths_.end()),
         *std::max_element(maximumWidths_.begin(), maximumWidths_.end())},
        {height_, *std::min_element(minimumHeights_.begin(), minimumHeights_.end()),
         *std::max_element(maximumHeights_.begin(), maximumHeights_.end())},
    };
}

EditorResizing::~EditorResizing() {
    // Clears the plug-in's pointer only while it still names this object, so a component installed
    // after this one keeps its place.
    if (plugin_ != nullptr && plugin_->EditorResize() == this)
        plugin_->SetEditorResize(nullptr);
}

const std::vector<IViewLayout>& EditorResizing::DefaultLayouts() { return defaultLayouts(); }

// Both pieces of state are static; clearing them makes the next AttachHandles record a fresh
// default arrangement and rescale the pictures again.
void EditorResizing::ForgetProcessState() {
    defaultLayouts().clear();
    picturesRescaled = false;
}

double EditorResizing::MinimumWidth() const { return at(minimumWidths_, viewMode_, 0.0); }
double EditorResizing::MaximumWidth() const { return at(maximumWidths_, viewMode_, 1e9); }
double EditorResizing::MinimumHeight() const { return at(minimumHeights_, viewMode_, 0.0); }
double EditorResizing::MaximumHeight() const { return at(maximumHeights_, viewMode_, 1e9); }

std::int32_t EditorResizing::SettingCount() const { return static_cast<std::int32_t>(settings_.size()); }

EditorResizing::Setting* EditorResizing::SettingAt(std::int32_t index) {
    if (index < 0 || index >= SettingCount())
        return nullptr;
    return &settings_[static_cast<std::size_t>(index)];
}

// Null when the view mode has no layout, which also covers the time before AttachHandles fills
// layouts_ and an empty view list.
IViewLayout* EditorResizing::CurrentLayout() {
    if (viewMode_ < 0 || viewMode_ >= static_cast<std::int32_t>(layouts_.size()))
        return nullptr;
    return &layouts_[static_cast<std::size_t>(viewMode_)];
}

std::int32_t EditorResizing::EntryOf(const IControl* control) const {
    if (viewMode_ < 0 || viewMode_ >= static_cast<std::int32_t>(layouts_.size()))
        return -1;
    const auto& order = layouts_[static_cast<std::size_t>(viewMode_)].displayOrder;
    const auto found = std::find(order.begin(), order.end(), control);
    return found != order.end() ? static_cast<std::int32_t>(found - order.begin()) : -1;
}

bool EditorResizing::Draw(IGraphics*) { return true; }

void EditorResizing::MouseDown(std::int32_t, std::int32_t, const IMouseKeys&) {
    // Shape 5 is the NW-SE sizing arrow.
    if (editor_ != nullptr)
        editor_->SetCursorShape(5);
}

void EditorResizing::MouseOver(std::int32_t, std::int32_t, const IMouseKeys&) {
    if (editor_ != nullptr)
        editor_->SetCursorShape(5);
}

void EditorResizing::MouseOut() {
    if (editor_ != nullptr)
        editor_->SetCursorShape(0);
}

void EditorResizing::MouseDrag(std::int32_t x, std::int32_t y, std::int32_t, std::int32_t, const IMouseKeys&) {
    // Mouse pixels divided by the scale give editor units: x 900 at scale 1.5 is 600, then clamped
    // to the current view's limits before the whole resize runs.
    width_ = clampTo(x / scale_, MinimumWidth(), MaximumWidth());
    height_ = clampTo(y / scale_, MinimumHeight(), MaximumHeight());
    ApplySize();
}

void EditorResizing::RedrawEditor(IGraphics* editor, const IBounds& area) {
    // Flags every control clean, hidden ones and those outside the area included, while only
    // visible controls meeting the area are drawn.
    for (std::int32_t i = 0; i < editor->ControlCount(); ++i) {
        IControl* control = editor->ControlAt(i);
        if (!control->IsHidden() && area.Meets(control->Rect()))
            control->Draw(editor);
        control->FlagClean();
    }
}

IControl* EditorResizing::AttachHandles() {
    IGraphics* editor = editor_;
    const std::int32_t width = editor->Width();
    const std::int32_t height = editor->Height();
    // The vertical handle is a strip across the bottom and the horizontal one a strip down the
    // right edge, both edgeThickness_ wide in the editor's present pixels.
    auto* vertical = new VerticalResizing(plugin_, IBounds{0, height - edgeThickness_, width, height}, editor);
    auto* horizontal = new HorisontalResizing(plugin_, IBounds{width - edgeThickness_, 0, width, height}, editor);
    editor->EnableMouseOver();
    const std::int32_t verticalIndex = editor->AppendControl(vertical);
    const std::int32_t horizontalIndex = editor->AppendControl(horizontal);
    // The handles are hidden before any layout is recorded: layouts_ is still empty here, so
    // HideControlInView only hides the control, and the recording below picks that up through
    // IsHidden.
    if (!edgeHandles_) {
        HideControlInView(verticalIndex);
        HideControlInView(horizontalIndex);
    } else if (direction_ == 0) {
        HideControlInView(verticalIndex);
    } else if (direction_ == 1) {
        HideControlInView(horizontalIndex);
    }

    std::vector<IViewLayout>& defaults = defaultLayouts();
    // Only the first editor in the process records; its controls' present rectangles are stored,
    // and the grip entry after them comes from gripRect_ in editor units.
    if (defaults.empty()) {
        IViewLayout recorded;
        for (std::int32_t i = 0; i < editor->ControlCount(); ++i) {
            IControl* control = editor->ControlAt(i);
            appendControl(recorded, control, unitsOf(control->Rect()), unitsOf(control->HitRect()), control->IsHidden() ? 1 : 0);
        }
        appendControl(recorded, this, gripRect_, gripRect_, 0);
        defaults.push_back(std::move(recorded));
    }
    // This editor's own list, with the grip last, so the layout has one entry more than the
    // editor's control count at this point.
    IViewLayout first;
    for (std::int32_t i = 0; i < editor->ControlCount(); ++i) {
        IControl* control = editor->ControlAt(i);
        appendControl(first, control, unitsOf(control->Rect()), unitsOf(control->HitRect()), control->IsHidden() ? 1 : 0);
    }
    appendControl(first, this, gripRect_, gripRect_, 0);
    // The default arrangement's places, as far as this editor has controls.
    const IViewLayout& recorded = defaults.front();
    const std::size_t shared = std::min(first.drawRects.size(), recorded.drawRects.size());
    std::copy_n(recorded.drawRects.begin(), shared, first.drawRects.begin());
    std::copy_n(recorded.hitRects.begin(), shared, first.hitRects.begin());
    std::copy_n(recorded.hidden.begin(), shared, first.hidden.begin());
    // Every view starts as a copy of the same arrangement; an empty view list leaves layouts_
    // empty, and CurrentLayout then answers null.
    layouts_.assign(viewList_.size(), first);

    if (!picturesRescaled) {
        editor->RescalePictures(scale_);
        picturesRescaled = true;
    }
    // Every control, then the grip itself, hears the starting scale before the whole editor is
    // invalidated.
    for (std::int32_t i = 0; i < editor->ControlCount(); ++i)
        editor->ControlAt(i)->ScaleChanged(scale_);
    ScaleChanged(scale_);
    editor->InvalidateAllControls();
    return this;
}

void EditorResizing::HideControlInView(std::int32_t listIndex) {
    // A list index the editor cannot resolve does nothing; a control absent from the current view
    // is still hidden on screen.
    IControl* control = editor_ != nullptr ? editor_->ControlAt(listIndex) : nullptr;
    if (control == nullptr)
        return;
    if (!layouts_.empty()) {
        const std::int32_t entry = EntryOf(control);
        if (entry >= 0)
            CurrentLayout()->hidden[static_cast<std::size_t>(entry)] = 1;
    }
    control->SetHidden(true);
}

void EditorResizing::NotifyScale(IGraphics* editor) {
    for (std::int32_t i = 0; i < editor->ControlCount(); ++i)
        editor->ControlAt(i)->ScaleChanged(scale_);
    editor->InvalidateAllControls();
}

void EditorResizing::MoveControl(IControl* control, double x, double y, std::int32_t which) {
    const std::int32_t entry = EntryOf(control);
    if (control == nullptr || entry < 0)
        return; // the control has no place in this view
    IViewLayout& layout = *CurrentLayout();
    // Only the origin is scaled: the pixel size keeps the control's present width and height, and
    // the stored units keep their own width and height.
    const double px = scale_ * x;
    const double py = scale_ * y;
    const auto move = [&](const IBounds& present, IViewLayout::Rect& units) {
        // At scale 2 with x 10.3 and a present width of 40 pixels, left is rounded(20.6) = 21 and
        // right is rounded(60.6) = 61.
        const IBounds pixels{rounded(px), rounded(py), rounded(present.Width() + px), rounded(present.Height() + py)};
        units = {x, y, x + (units[2] - units[0]), y + (units[3] - units[1])};
        return pixels;
    };
    // which 0 updates both rectangles, drawing first; other values leave the control untouched.
    if (which == 0 || which == 1) {
        IViewLayout::Rect& units = layout.drawRects[static_cast<std::size_t>(entry)];
        control->SetRect(move(control->Rect(), units));
        control->SetResizeRect(roundedRect(units));
    }
    if (which == 0 || which == 2) {
        IViewLayout::Rect& units = layout.hitRects[static_cast<std::size_t>(entry)];
        control->SetHitRect(move(control->HitRect(), units));
        control->SetResizeRect(roundedRect(units));
    }
}

void EditorResizing::SetControlBottom(IControl* control, double y, std::int32_t which) { SetControlEdge(control, 3, y, which); }

void EditorResizing::SetControlRight(IControl* control, double x, std::int32_t which) { SetControlEdge(control, 2, x, which); }

void EditorResizing::SetControlEdge(IControl* control, std::size_t side, double value, std::int32_t which) {
    const std::int32_t entry = EntryOf(control);
    if (control == nullptr || entry < 0)
        return;
    IViewLayout& layout = *CurrentLayout();
    const auto moveEdge = [&](IBounds pixels, IViewLayout::Rect& units) {
        (side == 2 ? pixels.right : pixels.bottom) = rounded(scale_ * value);
        units[side] = value;
        control->SetResizeRect(roundedRect(units));
        return pixels;
    };
    if (which == 0 || which == 1)
        control->SetRect(moveEdge(control->Rect(), layout.drawRects[static_cast<std::size_t>(entry)]));
    if (which == 0 || which == 2)
        control->SetHitRect(moveEdge(control->HitRect(), layout.hitRects[static_cast<std::size_t>(entry)]));
}

void EditorResizing::PlaceHandles() {
    const std::int32_t count = editor_->ControlCount();
    // Taken from the truncated pixel size, so at scale 1.5 with 451 pixels the handles sit at
    // 300.67 units rather than 301.
    const double w = pixelWidth_ / scale_;
    const double h = pixelHeight_ / scale_;
    // Relies on the last three controls being the vertical handle, the horizontal handle and the
    // grip, in that order.
    if (edgeHandles_ && count >= 3) {
        IControl* horizontal = editor_->ControlAt(count - 2);
        IControl* vertical = editor_->ControlAt(count - 3);
        MoveControl(horizontal, w - edgeThickness_, 0.0, 0);
        SetControlBottom(horizontal, h, 0);
        MoveControl(vertical, 0.0, h - edgeThickness_, 0);
        SetControlRight(vertical, w, 0);
    }
    // The grip keeps its size and is moved so that its bottom-right corner meets the editor's
    // corner.
    MoveControl(editor_->ControlAt(count - 1), w - cornerSize_, h - cornerSize_, 0);
}

void EditorResizing::ReorderControlsForView() {
    IViewLayout* current = CurrentLayout();
    if (current == nullptr || referenceView_ < 0 || referenceView_ >= static_cast<std::int32_t>(layouts_.size()))
        return;
    const IViewLayout& reference = layouts_[static_cast<std::size_t>(referenceView_)];
    // Index 0 is left in place, and the loop runs no further than both the editor's list and the
    // attach order reach.
    const std::int32_t count = std::min<std::int32_t>(editor_->ControlCount(), static_cast<std::int32_t>(current->attachOrder.size()));
    for (std::int32_t i = 1; i < count; ++i) {
        IControl* control = current->attachOrder[static_cast<std::size_t>(i)];
        const auto found = std::find(reference.displayOrder.begin(), reference.displayOrder.end(), control);
        // The control's position in the reference view's display order, or -1 when that view does
        // not list it, is what SwapControlAt receives.
        const std::int32_t position =
            found != reference.displayOrder.end() ? static_cast<std::int32_t>(found - reference.displayOrder.begin()) : -1;
        editor_->SwapControlAt(position, current->displayOrder[static_cast<std::size_t>(i)]);
    }
}

void EditorResizing::SizeBackdrop() {
    // Control 0 is treated as the backdrop; it gets no layout entry applied, and its pixel size
    // truncates the same way as pixelWidth_ and pixelHeight_.
    IControl* backdrop = editor_->ControlAt(0);
    if (backdrop == nullptr)
        return;
    backdrop->SetResizeRect(IBounds{0, 0, rounded(width_), rounded(height_)});
    const IBounds pixels{0, 0, truncated(scale_ * width_), truncated(scale_ * height_)};
    backdrop->SetRect(pixels);
    backdrop->SetHitRect(pixels);
}

void EditorResizing::ApplyViewLayout() {
    IViewLayout* layout = CurrentLayout();
    if (layout == nullptr)
        return;
    const auto scaled = [this](const IViewLayout::Rect& r) {
        return IBounds{truncated(r[0] * scale_), truncated(r[1] * scale_), truncated(r[2] * scale_), truncated(r[3] * scale_)};
    };
    // PlaceHandles has just written new units into the current layout, and this turns them back
    // into pixels with truncation, so the handles and grip move with the rest.
    for (std::int32_t i = 1; i < editor_->ControlCount(); ++i) {
        IControl* control = editor_->ControlAt(i);
        const std::int32_t entry = EntryOf(control);
        if (entry < 0)
            continue;
        const auto e = static_cast<std::size_t>(entry);
        control->SetResizeRect(roundedRect(layout->drawRects[e]));
        control->SetRect(scaled(layout->drawRects[e]));
        control->SetHitRect(scaled(layout->hitRects[e]));
        control->SetHidden(layout->hidden[e] != 0);
    }
    const std::int32_t count = editor_->ControlCount();
    if (edgeHandles_ && count >= 3) {
        IControl* horizontal = editor_->ControlAt(count - 2);
        const IBounds hit = horizontal->HitRect();
        // At scale 0.25 an edge of 8 units is 2 pixels wide, below a minimum of 4, so the strip is
        // widened leftward from its right edge to 4 pixels.
        if (hit.Width() < minimumEdgeThickness_) {
            const IBounds widened{hit.right - minimumEdgeThickness_, 0, hit.right, hit.bottom};
            horizontal->SetRect(widened);
            horizontal->SetHitRect(widened);
        }
        IControl* vertical = editor_->ControlAt(count - 3);
        const IBounds low = vertical->HitRect();
        if (low.Height() < minimumEdgeThickness_) {
            const IBounds raised{0, low.bottom - minimumEdgeThickness_, low.right, low.bottom};
            vertical->SetRect(raised);
            vertical->SetHitRect(raised);
        }
    }
    IControl* grip = editor_->ControlAt(count - 1);
    IBounds square = grip->Rect();
    // A grip that is not square shrinks to its shorter side, anchored at its bottom-right corner.
    if (square.Width() != square.Height()) {
        const std::int32_t side = std::min(square.Width(), square.Height());
        square = IBounds{square.right - side, square.bottom - side, square.right, square.bottom};
    }
    // At scale 0.25 a 16-unit corner is 4 pixels, so with a minimum of 8 the grip grows up and
    // left to 8 by 8 pixels.
    if (square.Width() < minimumCornerSize_)
        square = IBounds{square.right - minimumCornerSize_, square.bottom - minimumCornerSize_, square.right, square.bottom};
    grip->SetRect(square);
    grip->SetHitRect(square);
}

void EditorResizing::ApplySize() {
    if (editor_ == nullptr)
        return;
    // The display-scale option would divide the scale by the display scale
    // and multiply it back: nothing changes, so nothing is done.
    editor_->SetScale(scale_);
    const double values[] = {static_cast<double>(viewMode_), width_, height_};
    // The settings hold clamped copies of view mode, width and height in that order, while width_
    // and height_ themselves stay as they were set.
    for (std::size_t i = 0; i < settings_.size() && i < std::size(values); ++i)
        settings_[i].value = clampTo(values[i], settings_[i].minimum, settings_[i].maximum);
    pixelWidth_ = truncated(scale_ * width_);
    pixelHeight_ = truncated(scale_ * height_);
    // Order matters: the views are reordered, the handles and grip are placed in units, the
    // backdrop is sized, and then the layout turns units into pixels.
    ReorderControlsForView();
    PlaceHandles();
    SizeBackdrop();
    ApplyViewLayout();
    if (plugin_ != nullptr)
        plugin_->EditorWindowResized(viewMode_, width_, height_);
    // Without rescaling, the editor is only resized and every control is told the scale.
    if (!rescaleOnResize_) {
        editor_->SetEditorSize(pixelWidth_, pixelHeight_);
        NotifyScale(editor_);
    } else if (!rescaleDeferred_) {
        editor_->RescalePictures(scale_);
        editor_->SetEditorSize(pixelWidth_, pixelHeight_);
        NotifyScale(editor_);
    } else {
        // Deferred rescaling skips the pictures here, and a full-redraw editor is not told the
        // scale at all.
        editor_->SetEditorSize(pixelWidth_, pixelHeight_);
        if (!fullRedraw_)
            NotifyScale(editor_);
    }
    editor_->InvalidateAllControls();
}
