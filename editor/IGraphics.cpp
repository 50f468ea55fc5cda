#include "IGraphics.h"

IGraphics::IGraphics(IEffectBase* plugin, std::int32_t width, std::int32_t height, std::int32_t frameRate)
    : plugin_(plugin), width_(width), height_(height), frameRate_(frameRate > 0 ? frameRate : 30) {}

IGraphics::~IGraphics() = default;
