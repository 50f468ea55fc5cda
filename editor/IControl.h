#pragma once
// An element of the editor: a rectangle that draws itself, may show the value
// of one plug-in parameter, reacts to the mouse and sends what the user sets
// to the plug-in object.
//
// Threads: the editor calls drawing, mouse and key operations on the host's
// window thread. ValueFromHost and AuxValueFromHost also arrive on the audio
// thread under the plug-in lock (host automation, meters) while the window
// thread reads and writes the same value and flags without that lock; the
// value and the two redraw flags are therefore atomics (relaxed order: each
// is a self-contained fact, and a late redraw is drawn on the next tick).
#include <atomic>
#include <cstdint>

#include "EditorInput.h"
#include "GrowString.h"
#include "HeapBlock.h"
#include "IBounds.h"
#include "ITextStyle.h"

class IEffectBase;
class IGraphics;
class IParameter;
class ICaptionControl;

// One further parameter a control follows.
struct IAuxParam {
    double lastValue = -1.0; // normalised
    std::int32_t paramIndex = -1;
};

class IControl {
public:
    // paramIndex: -1 for none, else the index of an existing parameter.
    IControl(IEffectBase* plugin, const IBounds& rect, std::int32_t paramIndex, IBlend blend);
    IControl(const IControl&) = delete;
    IControl& operator=(const IControl&) = delete;

    // ---- Virtual operations, in interface order ----

    virtual ~IControl();
    // Right button: RequestValueEntry.
    virtual void MouseDown(std::int32_t x, std::int32_t y, const IMouseKeys& keys);
    virtual void MouseUp(std::int32_t x, std::int32_t y, const IMouseKeys& keys);
    virtual void MouseDrag(std::int32_t x, std::int32_t y, std::int32_t dx, std::int32_t dy, const IMouseKeys& keys);
    // Back to the default value, once one is known.
    virtual void MouseDoubleClick(std::int32_t x, std::int32_t y, const IMouseKeys& keys);
    virtual void MouseWheel(std::int32_t x, std::int32_t y, const IMouseKeys& keys, std::int32_t notches);
    virtual bool KeyDown(std::int32_t x, std::int32_t y, IKeyCode key);
    virtual void MouseOver(std::int32_t x, std::int32_t y, const IMouseKeys& keys);
    virtual void MouseOut();
    virtual bool Draw(IGraphics* editor) = 0;
    virtual void ScaleChanged(double scale);
    // A normalised value from the host or the plug-in. The first one only sets
    // the value and the default; a later different one flags the control.
    virtual void ValueFromHost(double value);
    // A normalised value the user set (menu, text entry): flags the control
    // and sends the value to the plug-in when it differs.
    virtual void ValueFromUser(double value);
    // Text committed in a value entry opened for a control without parameter.
    virtual void TextEntered(const char* text);
    virtual void SetHidden(bool hidden);
    virtual void SetGrayed(bool greyed);
    virtual bool HitTest(std::int32_t x, std::int32_t y);
    // Clamps the value, marks the control for two redraws, and with push sends
    // the value to the plug-in (and the captions); every control of the same
    // parameter is then given the value through the editor.
    virtual void FlagDirty(bool push);
    // After a redraw: dirty := redraw-again, redraw-again := false.
    virtual void FlagClean();
    virtual bool NeedsRedraw();
    virtual void EditorIdle();
    virtual void AuxValueFromHost(std::int32_t entry, double value);
    // Keeps the size; the hit rectangle follows, the resize rectangle stays.
    virtual void MoveTo(std::int32_t x, std::int32_t y);

    // ---- Other operations ----

    // Position of the first auxiliary entry bound to paramIndex, -1 when none.
    std::int32_t FindAuxEntry(std::int32_t paramIndex) const;
    // Adds an auxiliary parameter (nothing in the plug-in adds one).
    void AddAuxParam(std::int32_t paramIndex);
    std::int32_t AuxParamCount() const;
    // Opens the value prompt (a menu of display texts or a text entry).
    void RequestValueEntry();

    // ---- Fields read by the editor and by derived controls ----

    IEffectBase* Plugin() const { return plugin_; }
    // The plug-in's editor, null until attached (or without a plug-in).
    IGraphics* Editor() const;
    // The bound parameter, null for none or an index outside the list.
    IParameter* Parameter() const;
    const IBounds& Rect() const { return rect_; }
    const IBounds& HitRect() const { return hitRect_; }
    const IBounds& ResizeRect() const { return resizeRect_; }
    void SetHitRect(const IBounds& rect) { hitRect_ = rect; }
    // The editor-resize component places controls through these two.
    void SetRect(const IBounds& rect) { rect_ = rect; }
    void SetResizeRect(const IBounds& rect) { resizeRect_ = rect; }
    std::int32_t ParamIndex() const { return paramIndex_; }
    std::int32_t ListIndex() const { return listIndex_; }
    void SetListIndex(std::int32_t index) { listIndex_ = index; }
    double Value() const { return value_.load(std::memory_order_relaxed); }
    void SetValue(double value) { value_.store(value, std::memory_order_relaxed); }
    double DefaultValue() const { return defaultValue_.load(std::memory_order_relaxed); }
    bool IsDirty() const { return dirty_.load(std::memory_order_relaxed); }
    bool IsHidden() const { return hidden_.load(std::memory_order_relaxed); }
    bool IsGreyed() const { return greyed_.load(std::memory_order_relaxed); }
    bool RedrawAgain() const { return redrawAgain_.load(std::memory_order_relaxed); }
    void SetRedrawAgain() { redrawAgain_.store(true, std::memory_order_relaxed); }
    bool ValueEntryDisabled() const { return valueEntryDisabled_; }
    void SetValueEntryDisabled(bool disabled) { valueEntryDisabled_ = disabled; }
    bool DoubleClickActsAsClick() const { return doubleClickAsClick_; }
    void SetDoubleClickActsAsClick(bool on) { doubleClickAsClick_ = on; }
    bool MouseOverWhenGreyed() const { return mouseOverWhenGreyed_; }
    void SetMouseOverWhenGreyed(bool on) { mouseOverWhenGreyed_ = on; }
    IBlend Blend() const { return {blendMethod_, blendWeight_.load(std::memory_order_relaxed)}; }
    ITextStyle& TextStyle() { return textStyle_; }
    std::int32_t TextEntryLength() const { return textEntryLength_; }
    void SetTextEntryLength(std::int32_t length) { textEntryLength_ = length; }
    // Captions are not owned; null for none.
    void SetValueCaption(ICaptionControl* caption) { valueCaption_ = caption; }
    void SetNameCaption(ICaptionControl* caption) { nameCaption_ = caption; }
    const char* Tooltip() const { return tooltip_.Get(); }
    void SetTooltip(const char* text) { tooltip_.Assign(text); }

protected:
    // Atomic read-modify-write helpers for derived controls' value changes.
    void AddToValue(double delta) { value_.fetch_add(delta, std::memory_order_relaxed); }

    std::int32_t textEntryLength_ = 7;
    ITextStyle textStyle_ = DefaultTextStyle;
    IEffectBase* plugin_;
    IBounds rect_;
    IBounds hitRect_;
    IBounds resizeRect_;
    std::int32_t paramIndex_;
    std::int32_t listIndex_ = 0;
    HeapBlock auxParams_{4096}; // IAuxParam entries
    std::atomic<double> value_{0.0};
    std::atomic<double> defaultValue_{-1.0}; // negative: not yet known
    double minimum_ = 0.0;
    double maximum_ = 1.0;
    std::atomic<bool> dirty_{true};
    std::atomic<bool> hidden_{false};
    std::atomic<bool> greyed_{false};
    std::atomic<bool> redrawAgain_{false};
    bool valueEntryDisabled_ = true;
    bool doubleClickAsClick_ = false;
    bool mouseOverWhenGreyed_ = false;
    std::int32_t blendMethod_;         // the blend, split so that the weight
    std::atomic<float> blendWeight_;   // can change while a redraw reads it
    ICaptionControl* valueCaption_ = nullptr;
    ICaptionControl* nameCaption_ = nullptr;
    GrowString tooltip_{128};
};
