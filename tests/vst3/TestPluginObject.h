#pragma once
// Controls the test's CreatePluginObject.
#include <atomic>
#include <stdexcept>

namespace wrappertest {
enum class CreationMode { Normal, Nothing, OtherFormat, Throw };
extern std::atomic<int> pluginObjectsCreated;
extern std::atomic<CreationMode> creationMode;
} // namespace wrappertest
