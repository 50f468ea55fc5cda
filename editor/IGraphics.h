#pragma once
// The plug-in's editor: controls drawn into an off-screen 32-bit draw bitmap.
//
// This is the part of the editor that the plug-in object (IEffectBase) calls:
// creating the draw surfaces when the editor is attached, pushing parameter
// values into the controls, and the draw bitmap the cairo canvas is laid over.
// The window, controls and drawing build on this class.
#include <cstdint>

class IEffectBase;

class IGraphics {
public:
    // frameRate: redraw timer ticks per second; 30 when 0 or less is given.
    IGraphics(IEffectBase* plugin, std::int32_t width, std::int32_t height, std::int32_t frameRate);
    virtual ~IGraphics();
    IGraphics(const IGraphics&) = delete;
    IGraphics& operator=(const IGraphics&) = delete;

    // Creates the draw bitmap of Width() x Height() pixels. Called once, by
    // IEffectBase::AttachEditor under the plug-in lock, before anything is drawn.
    virtual void CreateDrawSurfaces() = 0;

    // Shows a parameter's value in every control bound to it; a plain value
    // (normalised false) is normalised through the parameter first. Called on
    // the audio thread under the plug-in lock, on the window thread without it.
    virtual void PushParamValue(std::int32_t index, double value, bool normalised) = 0;

    // The draw bitmap's pixel memory (null before CreateDrawSurfaces): rows top
    // first, DrawRowSpan() 32-bit pixels per row (the width rounded up to a
    // multiple of 4), blue in the lowest byte.
    virtual std::uint32_t* DrawPixels() = 0;
    virtual std::int32_t DrawRowSpan() const = 0;

    IEffectBase* Plugin() const { return plugin_; }
    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    std::int32_t FrameRate() const { return frameRate_; }

protected:
    IEffectBase* plugin_; // not owned: the plug-in object owns the editor
    std::int32_t width_;
    std::int32_t height_;
    std::int32_t frameRate_;
};
