#include "WindowSystem.h"

#include <atomic>
#include <chrono>

namespace zv::win32 {
namespace {

// In force when no backend is installed: windows live in memory only, on the
// real clock; modal requests are answered "cancelled".
class PlainBackend final : public Backend {
public:
    std::uint64_t Now() override {
        const auto since = std::chrono::steady_clock::now().time_since_epoch();
        return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
    }
};

PlainBackend& plain() {
    static PlainBackend instance;
    return instance;
}

std::atomic<Backend*> installed{nullptr};

} // namespace

Backend* SetBackend(Backend* backend) { return installed.exchange(backend); }

Backend& CurrentBackend() {
    Backend* backend = installed.load();
    return backend != nullptr ? *backend : plain();
}

} // namespace zv::win32
