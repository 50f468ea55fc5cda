// Text drawing and measuring through the kit's pooled fonts.
#include <cstring>
#include <memory>

#include "IGraphics.h"
#include "KitFontPool.h"
#include "PixKit.h"
#include "Win32.h"

namespace {
// The GDI quality for a style's quality: 0 default, 3 ClearType (5),
// 2 antialiased (4), anything else no antialiasing (3).
int FontQuality(std::int32_t quality) {
    switch (quality) {
    case 0: return 0;
    case 3: return 5;
    case 2: return 4;
    default: return 3;
    }
}

// A kit font drawing with the style's GDI font, which it owns; null when the
// GDI font cannot be made.
std::unique_ptr<PixKit_CachedFont> MakeKitFont(const ITextStyle& style) {
    auto font = std::make_unique<PixKit_CachedFont>();
    char face[ITextStyle::kFaceSize];
    std::memcpy(face, style.face, sizeof face);
    face[sizeof face - 1] = '\0';
    // Tenths of a degree; the angle is taken modulo a full turn first so that
    // no orientation can overflow the multiplication.
    const int tenths = style.orientation % 360 * 10;
    HFONT handle = CreateFontA(style.size, 0, tenths, tenths,
                               style.style == 1 ? 700 : 400, style.style == 2 ? 1 : 0, 0, 0, 0, 0, 0,
                               static_cast<DWORD>(FontQuality(style.quality)), 0, face);
    if (handle == nullptr)
        return nullptr;
    if (!font->SetFromHandle(handle, kPixKitFontOwnsHandle | kPixKitFontDrawWithHandle))
        return nullptr; // the kit deleted the handle it owned
    return font;
}
} // namespace

PixKit_CachedFont* IGraphics::ResolveFont(ITextStyle* style) {
    if (style == nullptr)
        return nullptr;
    KitFontPool& pool = KitFontPool::Instance();
    if (PixKit_CachedFont* pooled = pool.Find(*style)) {
        style->resolvedFont = pooled;
        return pooled;
    }
    std::unique_ptr<PixKit_CachedFont> font = MakeKitFont(*style);
    if (font == nullptr)
        return nullptr;
    PixKit_CachedFont* made = font.release();
    if (!pool.Add(*style, made))
        return nullptr;
    style->resolvedFont = made;
    return made;
}

bool IGraphics::RenderText(ITextStyle* style, const char* text, IBounds* rect, bool measure) {
    if (text == nullptr || text[0] == '\0')
        return true;
    if (style == nullptr || rect == nullptr)
        return false;
    PixKit_CachedFont* font = style->resolvedFont != nullptr ? style->resolvedFont : ResolveFont(style);
    if (font == nullptr)
        return false;
    font->SetTextColor(style->textColour.Packed());
    int flags = kPixKitTextSingleLine | kPixKitTextVCenter | kPixKitTextNoClip;
    if ((style->textColour.alpha & 0xFF) != 255)
        flags |= kPixKitTextUseAlpha;
    if (style->alignment == 1)
        flags |= kPixKitTextCenter;
    else if (style->alignment != 0)
        flags |= kPixKitTextRight;
    if (style->bottom == 1)
        flags |= kPixKitTextBottom;
    if (!measure) {
        PixKit_Rect area{rect->left, rect->top, rect->right, rect->bottom};
        if (drawBitmap_ != nullptr)
            font->DrawText(drawBitmap_, text, -1, &area, flags);
        return true;
    }
    PixKit_Rect box{};
    font->DrawText(nullptr, text, -1, &box, flags | kPixKitTextMeasure);
    const std::int32_t w = box.right - box.left;
    const std::int32_t h = box.bottom - box.top;
    rect->bottom = rect->top + h;
    if (style->alignment == 0) {
        rect->right = rect->left + w;
    } else if (style->alignment == 1) {
        rect->left = static_cast<std::int32_t>(static_cast<float>(rect->left + rect->right) * 0.5f) - w / 2;
        rect->right = rect->left + w;
    } else {
        rect->left = rect->right - w;
    }
    return true;
}
