#pragma once
// The AAX effect as aax-host hosts it: the loaded module and one instance of
// its first effect for the source's channel count (mono or stereo stems).
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "aaxlayer/hosting/AaxInstance.h"
#include "aaxlayer/hosting/AaxModule.h"

namespace aaxrender {

struct AaxParameterDescription {
    std::string id;
    std::string name;
    std::string defaultText;
    std::int32_t steps;
    bool automatable;
};

class AaxPlugin {
public:
    // Loads the module, registers it and instantiates its first effect for
    // channels in and out at rate. Throws render::Failure(kExitPlugin).
    AaxPlugin(const std::string& pluginPath, int channels, float rate);
    AaxPlugin(const AaxPlugin&) = delete;
    AaxPlugin& operator=(const AaxPlugin&) = delete;

    aaxhost::AaxInstance& instance() const { return *instance_; }
    AAX_IEffectParameters& effect() const { return instance_->Effect(); }
    const std::string& effectName() const { return effectName_; }
    const std::string& binaryPath() const { return module_->BinaryPath(); }

    std::vector<AaxParameterDescription> parameters() const;
    // Host chunk of index 0; throws render::Failure(kExitPlugin) when refused.
    std::vector<unsigned char> saveState();
    void restoreState(const std::vector<unsigned char>& bytes);

private:
    // Declared first so it is destroyed last: the module outlives its instance.
    std::unique_ptr<aaxhost::AaxModule> module_;
    std::unique_ptr<aaxhost::AaxInstance> instance_;
    std::string effectName_;
};

// One line per parameter: identifier, name, default text, steps, automatable.
void printAaxParameterList(const AaxPlugin& plugin, std::ostream& out);

} // namespace aaxrender
