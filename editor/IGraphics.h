#pragma once
// The platform-independent half of the plug-in's editor.
//
// It owns the controls in painter's order (index 0 is drawn first and is the
// backdrop; the last is drawn last and is the topmost for the mouse), draws
// them into an off-screen 32-bit draw bitmap, finds on every timer tick the
// area of the controls that changed, routes mouse and key events to the
// controls, turns presses on parameter controls into the host's edit gestures,
// shows parameter values pushed from the plug-in and opens value prompts.
// The window, timer, painting, text entry, menus, desktop services and the
// decoding of pictures are pure operations of the platform's editor.
//
// Threads: everything runs on the host's window thread, except PushParamValue,
// which the audio thread also calls under the plug-in lock (host automation,
// the plug-in's own changes). The editor takes no lock of its own.
#include <cstdint>

#include "EditorInput.h"
#include "EditorPlatform.h"
#include "GrowString.h"
#include "HeapBlock.h"
#include "IBounds.h"
#include "IMenuList.h"
#include "IRgba.h"
#include "ITextStyle.h"
#include "PtrArray.h"

class IEffectBase;
class EditorResizing;
class IControl;
class IParameter;
struct IBitmapRef;

// An entry of the spare list: a heap buffer and two plain lists of heap
// records. Nothing in the plug-in adds one; the editor deletes any it holds.
struct IGraphicsSpare {
    IGraphicsSpare();
    ~IGraphicsSpare();
    IGraphicsSpare(const IGraphicsSpare&) = delete;
    IGraphicsSpare& operator=(const IGraphicsSpare&) = delete;

    HeapBlock buffer{4096};
    PtrArray<HeapBlock> recordsA; // owned
    PtrArray<HeapBlock> recordsB; // owned
};

class IGraphics {
public:
    // frameRate: redraw timer ticks per second; 30 when 0 or less is given.
    IGraphics(IEffectBase* plugin, std::int32_t width, std::int32_t height, std::int32_t frameRate);
    IGraphics(const IGraphics&) = delete;
    IGraphics& operator=(const IGraphics&) = delete;

    // ---- Virtual operations, in interface order ----

    // Copies that area of the draw bitmap to the window during a paint.
    virtual bool PresentArea(const IBounds& area) = 0;
    // Measures text in the style: rewrites rect to the text's box.
    virtual bool ComputeTextBounds(ITextStyle* style, const char* text, IBounds* rect);
    virtual void CancelTextEntry() = 0;
    // Stores the size, makes a new draw bitmap and tells the host. The cairo
    // canvas must be bound again (IEffectBase::RebuildCanvas) before it draws.
    virtual void SetEditorSize(std::int32_t width, std::int32_t height);
    virtual bool HasWindow();
    virtual const char* DrawingBackendName();
    virtual std::int32_t ShowMessageDialog(const char* text, const char* caption, std::int32_t type) = 0;
    // Shows the menu; the list holding the choice, or null when dismissed.
    virtual IMenuList* RunPopupMenu(IMenuList* menu, const IBounds& area) = 0;
    virtual void OpenTextEntry(IControl* control, const ITextStyle* style, const IBounds& area,
                               const char* initialText, IParameter* parameter) = 0;
    virtual void GetHostFolder(GrowString* out) = 0;
    virtual void GetModuleFolder(GrowString* out) = 0;
    virtual void GetDesktopFolder(GrowString* out) = 0;
    virtual void GetDocumentsFolder(GrowString* out) = 0;
    virtual void GetAppDataFolder(GrowString* out, bool allUsers) = 0;
    virtual void GetUserAppDataFolder(GrowString* out) = 0;
    virtual void ChooseFileDialog(GrowString* file, std::int32_t action, GrowString* folder,
                                  const char* extensions) = 0;
    virtual bool ChooseColourDialog(IRgba* colour, const char* prompt) = 0;
    virtual bool OpenWebLink(const char* address, const char* caption, const char* confirmText,
                             const char* errorText) = 0;
    // Nothing calls it; null.
    virtual HWND OpenWindowAlternate(void* a, void* b, void* c, void* d);
    virtual HWND CreateEditorWindow(HWND parent) = 0;
    virtual void ReservedHookA(void* argument);
    virtual void ReservedHookB();
    virtual void DestroyEditorWindow() = 0;
    virtual HWND WindowHandle() = 0;
    virtual bool ReadClipboardText(GrowString* out) = 0;
    virtual void SetHostWindowAlpha(std::int32_t alpha) = 0;
    // Deletes the key catcher, the controls (last first), the spare entries
    // (last first) and the draw bitmap. Pictures are not owned.
    virtual ~IGraphics();
    virtual double GetDisplayScale() = 0;
    virtual void SetCursorShape(ICursorShape shape);
    virtual void ConcealPointer();
    virtual void RevealPointer();
    virtual void ReservedHookC() = 0;
    // Decodes a PNG resource of the module into a new kit memory bitmap; null
    // for a name not ending in "png", a missing resource or a bad picture.
    virtual PixKit_MemBitmap* LoadPlatformBitmap(std::int32_t resourceId, const char* resourceName) = 0;

    // Kept virtual so a plug-in object's tests can watch what it calls (the
    // draw surfaces made, the values pushed) without a real editor.
    virtual void CreateDrawSurfaces();
    virtual void PushParamValue(std::int32_t index, double value, bool normalised);
    virtual std::uint32_t* DrawPixels();
    virtual std::int32_t DrawRowSpan() const;
    // Makes this editor the resize component's own and appends its edge
    // handles and its grip as the last controls (the editor then owns them).
    // A component already placed in an earlier editor goes with that editor
    // and is left alone; null does nothing. Virtual so the plug-in core
    // attaches the component through the editor object alone and a program of
    // the core needs none of the editor's code.
    virtual void AttachResizing(EditorResizing* resizing);

    // ---- Controls ----

    // Takes ownership; returns the new control's index (its list index).
    std::int32_t AppendControl(IControl* control);
    // Null outside 0..count - 1.
    IControl* ControlAt(std::int32_t index) const;
    std::int32_t ControlCount() const { return controls_.Count(); }
    // Loads the picture (one frame) and puts it, drawn with copy, at index 0.
    void SetBackdrop(std::int32_t resourceId, const char* name);
    // Replaces the control at index (not the backdrop); the replaced one is
    // handed back to the caller's care, neither deleted nor kept.
    void SwapControlAt(std::int32_t index, IControl* control);
    void EnableMouseOver() { mouseOverHandling_ = true; }
    bool MouseOverHandling() const { return mouseOverHandling_; }

    // ---- Drawing ----

    PixKit_SysBitmap* DrawBitmap() const { return drawBitmap_; }
    // Returns true with the union of the dirty controls' rectangles; on two
    // consecutive ticks without a change, tells the plug-in and the controls
    // the editor is idle. Timer tick.
    bool CollectDirtyArea(IBounds* area);
    // Draws every visible control meeting the area, flags all clean, presents.
    bool RedrawArea(const IBounds& area);
    void InvalidateAllControls();
    const IBounds& DrawArea() const { return drawArea_; }

    // ---- Pictures ----

    // The picture of a PNG resource, decoded once per process; every call
    // registers a new record (owned by the process, valid until unload). Null
    // when the picture cannot be loaded.
    IBitmapRef* LoadPicture(std::int32_t resourceId, const char* name, std::int32_t frameCount, bool sideBySide);
    // One frame (counted from 1) clipped to the draw area; a null blend is
    // alpha blend at weight 1. Always true.
    bool DrawPictureFrame(IBitmapRef* picture, const IBounds& rect, std::int32_t frame, const IBlend* blend);
    // Decodes every handed-out picture again, resampled by factor.
    void RescalePictures(double factor);

    // ---- Text ----

    // Draws text in the rectangle, or with measure rewrites the rectangle to
    // the text's box. True for an empty text; false when no font can be made.
    bool RenderText(ITextStyle* style, const char* text, IBounds* rect, bool measure);
    // The pooled kit font for the style (made on first use); null when no font
    // can be made. Needs no editor.
    static PixKit_CachedFont* ResolveFont(ITextStyle* style);

    // ---- Mouse and keys (window thread, editor coordinates) ----

    void DispatchMouseDown(std::int32_t x, std::int32_t y, const IMouseKeys& keys);
    void DispatchMouseUp(std::int32_t x, std::int32_t y, const IMouseKeys& keys);
    void DispatchMouseDrag(std::int32_t x, std::int32_t y, const IMouseKeys& keys);
    bool DispatchDoubleClick(std::int32_t x, std::int32_t y, const IMouseKeys& keys);
    void DispatchMouseWheel(std::int32_t x, std::int32_t y, const IMouseKeys& keys, std::int32_t notches);
    bool DispatchMouseOver(std::int32_t x, std::int32_t y, const IMouseKeys& keys);
    void DispatchMouseOut();
    bool DispatchKeyDown(std::int32_t x, std::int32_t y, IKeyCode key);
    void DropMouseCapture();

    // ---- Values ----

    // The value prompt: a menu of the display texts for an Enum (or a Bool
    // with texts), else a text entry with the formatted value.
    void AskParamValue(IControl* control, IParameter* parameter, const IBounds* area);

    // ---- Plain reads and settings ----

    IEffectBase* Plugin() const { return plugin_; }
    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    std::int32_t FrameRate() const { return frameRate_; }
    std::int32_t CleanTicks() const { return cleanTicks_; }
    std::int32_t CapturedControl() const { return capturedControl_; }
    std::int32_t MouseOverControl() const { return mouseOverControl_; }
    std::int32_t LastMouseX() const { return lastMouseX_; }
    std::int32_t LastMouseY() const { return lastMouseY_; }
    bool Tooltips() const { return tooltips_; }
    void SetTooltips(bool on) { tooltips_ = on; }
    // Takes ownership (deleting one held before).
    void SetKeyCatcher(IControl* control);
    IControl* KeyCatcher() const { return keyCatcher_; }
    bool DisplayScaleOption() const { return displayScaleOption_; }
    void SetDisplayScaleOption(bool on) { displayScaleOption_ = on; }
    double Scale() const { return scale_; }
    void SetScale(double scale) { scale_ = scale; }
    AAX_IViewContainer* ViewContainer() const { return viewContainer_; }
    void SetViewContainer(AAX_IViewContainer* container) { viewContainer_ = container; }

    // The AAX build offers a press on a parameter control to the host first:
    // its glue installs this handler, which answers the host's result code
    // (0: the host took the press). Modifiers are 1 Shift, 8 Control, 4 Alt,
    // 16 right button, combined with the container's own.
    using HostPressHandler = std::int32_t (*)(AAX_IViewContainer* container, std::int32_t paramIndex,
                                              std::int32_t modifiers);
    static void SetHostPressHandler(HostPressHandler handler);

protected:
    // The topmost control under the point that is neither hidden nor greyed;
    // -1 when none.
    std::int32_t ControlIndexAt(std::int32_t x, std::int32_t y) const;
    void WriteListIndexes();
    void DeleteDrawBitmap();

    PtrArray<IControl> controls_;
    PtrArray<IGraphicsSpare> spareList_;
    IEffectBase* plugin_; // not owned: the plug-in object owns the editor
    IBounds drawArea_;
    bool pointerHidden_ = false;
    std::int32_t rememberedPointerX_ = -1;
    std::int32_t rememberedPointerY_ = -1;
    PixKit_SysBitmap* drawBitmap_ = nullptr;
    AAX_IViewContainer* viewContainer_ = nullptr; // not owned; AAX build only
    std::int32_t width_;
    std::int32_t height_;
    std::int32_t frameRate_;
    std::int32_t cleanTicks_ = 0;
    std::int32_t capturedControl_ = -1;
    std::int32_t mouseOverControl_ = -1;
    std::int32_t lastMouseX_ = 0;
    std::int32_t lastMouseY_ = 0;
    bool mouseOverHandling_ = false;
    bool tooltips_ = false;
    IControl* keyCatcher_ = nullptr;
    bool displayScaleOption_ = false;
    double scale_ = 1.0;
};
