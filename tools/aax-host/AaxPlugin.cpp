/*
 * Loads an AAX module, checks that it registered, and creates one instance of its first effect
 * with mono or stereo stems. The instance then serves parameter listing and saving and restoring
 * chunk 0. Each failure is thrown as Failure with kExitPlugin and a message naming the binary or
 * the effect.
 */
#include "AaxPlugin.h"

#include "Failure.h"

namespace aaxrender {

using render::Failure;
using render::kExitPlugin;

AaxPlugin::AaxPlugin(const std::string& pluginPath, int channels, float rate) {
    std::string error;
    // A null module means Load failed; its reason is in error.
    module_ = aaxhost::AaxModule::Load(pluginPath, error);
    if (!module_)
        throw Failure(kExitPlugin, error);
    if (module_->RegisterResult() != AAX_SUCCESS)
        throw Failure(kExitPlugin, "ACFRegisterPlugin of " + module_->BinaryPath() + " failed (result " +
                                       std::to_string(module_->RegisterResult()) + ")");
    const aaxhost::HostEffectDescriptor* effect = module_->FirstEffect();
    if (effect == nullptr)
        throw Failure(kExitPlugin, module_->BinaryPath() + " describes no effect");
    // When the descriptor carries no names, the identifier of the collection's first effect is
    // used instead.
    effectName_ = effect->Names().empty() ? module_->Collection().Effects().front().id : effect->Names().front();
    // Any channel count other than 1 gets stereo stems; 2 and 6 both give stereo.
    const AAX_EStemFormat format = channels == 1 ? AAX_eStemFormat_Mono : AAX_eStemFormat_Stereo;
    instance_ = aaxhost::AaxInstance::Create(*effect, format, format, rate, error);
    if (!instance_)
        throw Failure(kExitPlugin, "'" + effectName_ + "': " + error);
}

std::vector<AaxParameterDescription> AaxPlugin::parameters() const {
    std::vector<AaxParameterDescription> result;
    std::int32_t count = 0;
    // The result is not checked, so a failed call leaves count at 0 and the list comes back empty.
    effect().GetNumberOfParameters(&count);
    for (std::int32_t i = 0; i < count; ++i) {
        // Value-initialised, so steps and automatable stay 0 and false when their getters fail.
        AaxParameterDescription p{};
        // A parameter whose identifier cannot be read is dropped, so list positions need not match
        // the effect's indices.
        if (effect().GetParameterIDFromIndex(i, &p.id) != AAX_SUCCESS)
            continue;
        effect().GetParameterName(p.id.c_str(), &p.name);
        // The current value text at the time of listing, at most 32 characters.
        effect().GetParameterValueString(p.id.c_str(), &p.defaultText, 32);
        effect().GetParameterNumberOfSteps(p.id.c_str(), &p.steps);
        effect().GetParameterIsAutomatable(p.id.c_str(), &p.automatable);
        result.push_back(std::move(p));
    }
    return result;
}

std::vector<unsigned char> AaxPlugin::saveState() {
    aaxhost::HostChunk chunk;
    // Only chunk index 0 is saved; restoreState uses the same index.
    const AAX_Result result = instance_->SaveChunk(0, chunk);
    if (result != AAX_SUCCESS)
        throw Failure(kExitPlugin, "saving the chunk of '" + effectName_ + "' failed (result " +
                                       std::to_string(result) + ")");
    return chunk.data;
}

void AaxPlugin::restoreState(const std::vector<unsigned char>& bytes) {
    aaxhost::HostChunk chunk;
    // The bytes are filed under chunk 0's identifier, so data from saveState goes back to the
    // chunk it came from.
    if (effect().GetChunkIDFromIndex(0, &chunk.id) != AAX_SUCCESS)
        throw Failure(kExitPlugin, "'" + effectName_ + "' has no chunk");
    chunk.data = bytes;
    const AAX_Result result = instance_->RestoreChunk(chunk);
    if (result != AAX_SUCCESS)
        throw Failure(kExitPlugin, "'" + effectName_ + "' refused the saved state (result " +
                                       std::to_string(result) + ")");
}

void printAaxParameterList(const AaxPlugin& plugin, std::ostream& out) {
    const auto parameters = plugin.parameters();
    // A header line holds the parameter count and the tab-separated column names.
    out << "# " << plugin.effectName() << " (" << plugin.binaryPath() << "): " << parameters.size()
        << " parameters\n# id\tname\tvalue\tsteps\tautomatable\n";
    for (const AaxParameterDescription& p : parameters)
        out << '"' << p.id << "\"\t" << p.name << '\t' << p.defaultText << '\t' << p.steps << '\t'
            << (p.automatable ? "yes" : "no") << '\n';
}

} // namespace aaxrender
