#pragma once
// The cairo drawing context of a plug-in object: an RGB24 image surface and one
// context laid over the editor's draw bitmap, shared by every cairo-drawn
// control. One per plug-in object, owned by IEffectBase, destroyed after the
// editor.
//
// Threads: bound under the plug-in lock when the editor is attached; drawn on
// the host's window thread.
#include <cstdint>

#include "CairoTypes.h"

class IEffectBase;
class IGraphics;

class zcairo_canvas {
public:
    explicit zcairo_canvas(IEffectBase* plugin);
    // The destructor and the binding calls are virtual so the plug-in
    // core, which owns the canvas and binds it to the editor's pixels,
    // reaches them through the object alone: a program of the core does not
    // link cairo or FreeType (tests/core/core_only).
    virtual ~zcairo_canvas();
    zcairo_canvas(const zcairo_canvas&) = delete;
    zcairo_canvas& operator=(const zcairo_canvas&) = delete;

    // The module whose resources hold the fonts.
    void SetModuleHandle(void* module) { module_ = module; }
    void* ModuleHandle() const { return module_; }

    // Lays the surface and context over the editor's draw bitmap and fills it
    // with the background colour. A surface bound earlier is released first;
    // an editor without pixels leaves the canvas unbound.
    virtual void BindEditorPixels(IGraphics* editor);
    // Destroys the context, then the surface (after the draw bitmap changed).
    virtual void ReleaseSurface();
    // True while a surface and a context lie over the editor's pixels.
    virtual bool Bound() const;

    cairo_surface_t* Surface() const { return surface_; }
    cairo_t* Context() const { return context_; }
    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    IEffectBase* Plugin() const { return plugin_; }

    // Colour components 0 to 1; applied at the next bind.
    void SetBackground(double red, double green, double blue);

    // An optional shared FreeType face for text parts without a font of their
    // own; nothing in this plug-in loads one.
    bool SharedFontLoaded() const { return sharedFontLoaded_; }
    FT_Library SharedLibrary() const { return sharedLibrary_; }
    FT_Face SharedFace() const { return sharedFace_; }

private:
    cairo_surface_t* surface_ = nullptr;
    cairo_t* context_ = nullptr;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    double backgroundRed_ = 0.0;
    double backgroundGreen_ = 0.0;
    double backgroundBlue_ = 0.0;
    IEffectBase* plugin_;
    bool sharedFontLoaded_ = false;
    FT_Library sharedLibrary_ = nullptr;
    FT_Face sharedFace_ = nullptr;
    void* module_ = nullptr;
};
