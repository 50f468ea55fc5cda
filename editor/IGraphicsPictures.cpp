// The draw bitmap, loading and drawing pictures, the backdrop, and what editor
// resizing uses (new size, swapping controls, rescaling pictures).
#include <algorithm>
#include <cmath>

#include "IBitmapControl.h"
#include "IEffectBase.h"
#include "IGraphics.h"
#include "PictureCaches.h"
#include "PixKit.h"

namespace {
// Blend method to the kit's blit mode.
int BlitMode(std::int32_t method) {
    // Method 0 and any unknown value fall to alpha blending; 1 copies, and 2 and 3 add and dodge
    // with alpha.
    switch (method) {
    case 1: return kPixKitBlitCopy;
    case 2: return kPixKitBlitAddAlpha;
    case 3: return kPixKitBlitDodgeAlpha;
    default: return kPixKitBlitAlphaBlend;
    }
}
} // namespace

// Gives the rectangle of one frame at (x, y): a side-by-side strip 300 wide with 3 frames gives
// {x, y, x+100, y+height}. A null picture gives an empty rectangle at the point, and frame counts
// below 1 count as 1.
IBounds IBounds::ForFrame(std::int32_t x, std::int32_t y, const IBitmapRef* picture) {
    if (picture == nullptr)
        return {x, y, x, y};
    const std::int32_t frames = std::max(1, picture->frameCount);
    if (picture->sideBySide)
        return {x, y, x + picture->width / frames, y + picture->height};
    return {x, y, x + picture->width, y + picture->height / frames};
}

void IGraphics::CreateDrawSurfaces() {
    // The old bitmap is deleted, so pointers taken from DrawPixels before this call are no longer
    // valid.
    delete drawBitmap_;
    drawBitmap_ = new PixKit_SysBitmap(width_, height_);
}

// Gives null pixels, and DrawRowSpan a span of 0, while no draw bitmap exists.
std::uint32_t* IGraphics::DrawPixels() { return drawBitmap_ != nullptr ? drawBitmap_->Bits() : nullptr; }

std::int32_t IGraphics::DrawRowSpan() const { return drawBitmap_ != nullptr ? drawBitmap_->RowSpan() : 0; }

void IGraphics::DeleteDrawBitmap() {
    delete drawBitmap_;
    drawBitmap_ = nullptr;
}

void IGraphics::SetEditorSize(std::int32_t width, std::int32_t height) {
    width_ = width;
    height_ = height;
    // The bitmap is remade at the new size before the plug-in is told of it.
    CreateDrawSurfaces();
    if (plugin_ != nullptr)
        plugin_->ResizeEditor(width, height);
}

IBitmapRef* IGraphics::LoadPicture(std::int32_t resourceId, const char* name, std::int32_t frameCount,
                                   bool sideBySide) {
    // Decoded bitmaps are pooled by resource id alone, so the name does not tell two loads apart;
    // each call still makes its own handle that shares the pooled bitmap.
    KitBitmapPool& pool = KitBitmapPool::Instance();
    PixKit_MemBitmap* bitmap = pool.Find(resourceId);
    if (bitmap == nullptr) {
        // Decoded outside any lock; two overlapping loads of one resource
        // would both decode, and the first pooled entry answers later lookups.
        bitmap = LoadPlatformBitmap(resourceId, name);
        if (bitmap == nullptr)
            return nullptr;
        if (!pool.Add(bitmap, resourceId))
            return nullptr;
    }
    auto* picture = new IBitmapRef{bitmap, bitmap->Width(), bitmap->Height(), std::max(1, frameCount), sideBySide};
    PictureHandleList& list = PictureHandleList::Instance();
    if (!list.Add(picture, resourceId, name))
        return nullptr;
    PictureHandleList::Entry* last = list.EntryAt(list.Count() - 1);
    return last != nullptr ? last->picture : nullptr;
}

bool IGraphics::DrawPictureFrame(IBitmapRef* picture, const IBounds& rect, std::int32_t frame, const IBlend* blend) {
    if (picture == nullptr || picture->bitmap == nullptr)
        return true;
    const std::int32_t frames = std::max(1, picture->frameCount);
    // A frame outside 1..N would read beside the picture: it shows the
    // nearest frame instead.
    frame = std::clamp(frame, 1, frames);
    std::int32_t offsetX = 0;
    std::int32_t offsetY = 0;
    // Frames are 1-based: frame N starts (N-1)/N of the way along the strip, rounded. A 300-high
    // strip of 3 frames puts frame 3 at 200.
    if (frames >= 2 && frame >= 2) {
        const double size = picture->sideBySide ? picture->width : picture->height;
        const auto offset = static_cast<std::int32_t>(size * (frame - 1) / frames + 0.5);
        (picture->sideBySide ? offsetX : offsetY) = offset;
    }
    // Drawing is clipped to the area being redrawn, and the source is shifted as far as the clip
    // moved the destination's left and top. True is returned even when nothing is drawn.
    const IBounds clip = rect.Overlap(drawArea_);
    if (clip.IsEmpty())
        return true;
    const int mode = blend != nullptr ? BlitMode(blend->method) : kPixKitBlitAlphaBlend;
    // Without a blend, the picture is alpha-blended at full weight.
    const float weight = blend != nullptr ? blend->weight : 1.0f;
    PixKit_Blit(drawBitmap_, picture->bitmap, clip.left, clip.top, clip.left - rect.left + offsetX,
                clip.top - rect.top + offsetY, clip.Width(), clip.Height(), weight, mode);
    return true;
}

void IGraphics::SetBackdrop(std::int32_t resourceId, const char* name) {
    IBitmapRef* picture = LoadPicture(resourceId, name, 1, false);
    // The backdrop has no parameter (-1) and sits at index 0, so it is drawn first and found last
    // by hit tests.
    auto* backdrop = new IBitmapControl(plugin_, 0, 0, -1, picture, 1);
    const std::int32_t count = controls_.Count();
    controls_.InsertAt(0, backdrop);
    // If the list did not grow, the insert failed and the unused control is deleted.
    if (controls_.Count() == count) {
        delete backdrop;
        return;
    }
    // The insert shifted every index, so the controls' stored indexes are rewritten.
    WriteListIndexes();
}

void IGraphics::SwapControlAt(std::int32_t index, IControl* control) {
    // With an editor-resize component the last three controls (its handles)
    // stay where they are.
    const std::int32_t upper = controls_.Count() - (plugin_ != nullptr && plugin_->EditorResize() != nullptr ? 3 : 0);
    // Index 0 and indexes at or above upper are refused: with 10 controls and a resize component,
    // only indexes 1 to 6 can be swapped.
    if (control == nullptr || index <= 0 || index >= upper)
        return;
    // The list has no slot assignment: it is rebuilt with the new control in
    // place (the one replaced is not deleted).
    PtrArray<IControl> rebuilt;
    for (std::int32_t i = 0; i < controls_.Count(); ++i)
        rebuilt.Append(i == index ? control : controls_.At(i));
    // A short rebuild leaves the list untouched; Clear(false) empties the copy without deleting
    // any control.
    if (rebuilt.Count() != controls_.Count()) {
        rebuilt.Clear(false);
        return;
    }
    controls_.Clear(false);
    for (std::int32_t i = 0; i < rebuilt.Count(); ++i)
        controls_.Append(rebuilt.At(i));
    rebuilt.Clear(false);
    WriteListIndexes();
}

void IGraphics::RescalePictures(double factor) {
    PictureHandleList& list = PictureHandleList::Instance();
    for (std::int32_t i = 0; i < list.Count(); ++i) {
        PictureHandleList::Entry* entry = list.EntryAt(i);
        IBitmapRef* picture = entry->picture;
        // Each picture is decoded afresh from its resource, so scaling starts from the original
        // and not from an earlier rescale.
        PixKit_MemBitmap* source = LoadPlatformBitmap(entry->resourceId, entry->resourceName);
        if (source == nullptr || picture->bitmap == nullptr) {
            delete source;
            continue;
        }
        const auto w = static_cast<std::int32_t>(source->Width() * factor);
        const auto h = static_cast<std::int32_t>(source->Height() * factor);
        const std::int32_t frames = std::max(1, picture->frameCount);
        const bool several = frames >= 2;
        // A strip gets one extra pixel per frame along its length: a source 300 wide at factor 1.5
        // with 3 side-by-side frames gives 453 by the scaled height.
        PixKit_MemBitmap scaled(several && picture->sideBySide ? w + frames : w,
                                several && !picture->sideBySide ? h + frames : h);
        ResampleFrames(source, &scaled, frames, picture->sideBySide);
        // The new pixels are copied into the existing bitmap so every handle keeps its pointer;
        // width and height are read back from the result.
        PixKit_Copy(picture->bitmap, &scaled);
        picture->width = picture->bitmap->Width();
        picture->height = picture->bitmap->Height();
        delete source;
    }
}
