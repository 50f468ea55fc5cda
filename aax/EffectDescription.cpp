/*
 * Builds the host's description of the effect from an EffectTexts and registers it with the
 * collection. Each readable channel-configuration item gets one component, taking the next
 * kTypeCodes row for its plug-in IDs, so the order of the items decides which codes each one gets.
 */
#include "EffectDescription.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "AAX_CIEffectParameters.h"
#include "ModuleEntry.h"

namespace aax_description {

namespace {

// Calls visit with each line-feed-ended name of text until an empty one.
template <typename Visit>
void ForEachName(const char* text, Visit visit) {
    // A leading line feed or an empty line ends the walk, so "A\n\nB\n" visits only "A". Text
    // without a final line feed still yields its last name.
    while (text != nullptr && *text != '\0' && *text != '\n') {
        const char* end = std::strchr(text, '\n');
        const std::string name = end != nullptr ? std::string(text, end) : std::string(text);
        visit(name.c_str());
        text = end != nullptr ? end + 1 : nullptr;
    }
}

AAX_Result DescribeComponents(AAX_IEffectDescriptor& descriptor, const EffectTexts& texts) {
    AAX_Result result = AAX_SUCCESS;
    std::int32_t k = 0;
    const std::string configuration = texts.channelConfiguration != nullptr ? texts.channelConfiguration : "";
    std::size_t position = 0;
    while (position < configuration.size()) {
        // find gives npos after the last item, which min turns into the text's end; position then
        // passes the size and the loop stops.
        const std::size_t end = std::min(configuration.find(' ', position), configuration.size());
        const std::string item = configuration.substr(position, end - position);
        position = end + 1;
        int inputs = 0;
        int outputs = 0;
        // Items that do not read as two numbers, such as the empty item between two adjacent
        // blanks, are skipped without using a type-code row.
        if (std::sscanf(item.c_str(), "%d-%d", &inputs, &outputs) != 2)
            continue;
        // An item such as "0-2" is described as mono in, stereo out.
        inputs = std::max(inputs, 1);
        std::printf("***** inputs %d *****\n", inputs);
        if (k >= kTypeCodeRows)
            continue; // no type codes left for it
        IAlgorithmSetup setup;
        setup.inputStemFormat = StemFormatFor(inputs);
        setup.outputStemFormat = StemFormatFor(outputs);
        setup.manufacturerId = texts.manufacturerCode;
        setup.productId = texts.productCode;
        setup.pluginIdNative = kTypeCodes[k].native;
        setup.pluginIdAudioSuite = kTypeCodes[k].audioSuite;
        result |= AAX_CIEffectParameters::DescribeComponent(descriptor, setup);
        // k advances only for described items, so "1-1 x 2-2" uses rows 0 and 1.
        ++k;
    }
    return result;
}

} // namespace

AAX_Result DescribeEffect(AAX_ICollection& collection, const EffectTexts& texts) {
    AAX_IEffectDescriptor* descriptor = collection.NewDescriptor();
    if (descriptor == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    AAX_Result result = AAX_SUCCESS;
    ForEachName(texts.effectNames, [&](const char* name) {
        result |= descriptor->AddName(name);
        collection.AddPackageName(name);
    });
    result |= descriptor->AddCategory(texts.category);
    result |= DescribeComponents(*descriptor, texts);
    result |= descriptor->AddProcPtr(reinterpret_cast<AAX_CProcPtr>(&CreateAaxEffectParameters),
                                     kAAX_ProcPtrID_Create_EffectParameters);
    result |= descriptor->AddProcPtr(reinterpret_cast<AAX_CProcPtr>(&CreateAaxEffectGUI),
                                     kAAX_ProcPtrID_Create_EffectGUI);
    if (result == AAX_SUCCESS)
        result = collection.AddEffect(texts.effectId, descriptor);
    ForEachName(texts.manufacturerNames, [&](const char* name) { collection.SetManufacturerName(name); });
    collection.SetPackageVersion(texts.packageVersion);
    return result;
}

} // namespace aax_description
