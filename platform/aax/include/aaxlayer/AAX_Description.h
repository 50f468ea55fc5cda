#pragma once
// The description interfaces a plug-in fills when the host registers it
// (ACFRegisterPlugin). The host implements them and owns every object they
// hand out; the plug-in keeps none of them after registration.
//
// Threads: registration runs on one host thread before any effect exists.
#include <cstdint>

#include "aaxlayer/AAX.h"

class AAX_IEffectParameters;
class AAX_IEffectGUI;

// The native process procedure of a component: one call renders a batch of
// instances, each given by a pointer to its render context. instancesEnd is
// one past the last context pointer.
using AAX_CProcessProc = void (*)(void* const* instancesBegin, const void* instancesEnd);
using AAX_CInstanceInitProc = AAX_Result (*)(const void* instanceContext, const void* data, std::int32_t action);
using AAX_CBackgroundProc = AAX_Result (*)();
using AAX_CSelector = std::uint32_t;

// Creation procedures, registered with AAX_IEffectDescriptor::AddProcPtr.
using AAX_CProcPtr = void (*)();
using AAX_CreateEffectParametersProc = AAX_IEffectParameters* (*)();
using AAX_CreateEffectGUIProc = AAX_IEffectGUI* (*)();
inline constexpr std::int32_t kAAX_ProcPtrID_Create_EffectParameters = 0;
inline constexpr std::int32_t kAAX_ProcPtrID_Create_EffectGUI = 1;

class AAX_IPropertyMap {
public:
    virtual ~AAX_IPropertyMap() = default;
    virtual AAX_Result AddProperty(AAX_EProperty property, std::int32_t value) noexcept = 0;
    // False when the property was never added.
    virtual bool GetProperty(AAX_EProperty property, std::int32_t* value) const noexcept = 0;
};

// One algorithm component: the fields of its render context and its process
// procedure.
class AAX_IComponentDescriptor {
public:
    virtual ~AAX_IComponentDescriptor() = default;
    // Field holds a pointer to the array of input channel buffers (float samples).
    virtual AAX_Result AddAudioIn(AAX_CFieldIndex field) noexcept = 0;
    virtual AAX_Result AddAudioOut(AAX_CFieldIndex field) noexcept = 0;
    // Field holds a pointer to the block's frame count (int32).
    virtual AAX_Result AddAudioBufferLength(AAX_CFieldIndex field) noexcept = 0;
    // Field holds a pointer to an AAX_IMIDINode of the given type.
    virtual AAX_Result AddMIDINode(AAX_CFieldIndex field, AAX_EMIDINodeType type, const char* name,
                                   std::uint32_t channelMask) noexcept = 0;
    // Field holds a pointer to size bytes that the host owns and the
    // instance fills through ResetFieldData.
    virtual AAX_Result AddPrivateData(AAX_CFieldIndex field, std::int32_t size, std::uint32_t options) noexcept = 0;
    // A new empty map owned by this descriptor; null when none could be made.
    virtual AAX_IPropertyMap* NewPropertyMap() noexcept = 0;
    virtual AAX_Result AddProcessProc_Native(AAX_CProcessProc process, AAX_IPropertyMap* properties,
                                             AAX_CInstanceInitProc instanceInit, AAX_CBackgroundProc background,
                                             AAX_CSelector* procedureId) noexcept = 0;
};

class AAX_IEffectDescriptor {
public:
    virtual ~AAX_IEffectDescriptor() = default;
    virtual AAX_Result AddName(const char* name) noexcept = 0;
    virtual AAX_Result AddCategory(std::uint32_t category) noexcept = 0;
    // A new component descriptor owned by this descriptor; null when none could be made.
    virtual AAX_IComponentDescriptor* NewComponentDescriptor() noexcept = 0;
    virtual AAX_Result AddComponent(AAX_IComponentDescriptor* component) noexcept = 0;
    virtual AAX_Result AddProcPtr(AAX_CProcPtr procedure, std::int32_t procedureId) noexcept = 0;
};

class AAX_ICollection {
public:
    virtual ~AAX_ICollection() = default;
    // A new effect descriptor owned by the collection; null when none could be made.
    virtual AAX_IEffectDescriptor* NewDescriptor() noexcept = 0;
    virtual AAX_Result AddEffect(const char* effectId, AAX_IEffectDescriptor* descriptor) noexcept = 0;
    virtual AAX_Result AddPackageName(const char* name) noexcept = 0;
    virtual AAX_Result SetManufacturerName(const char* name) noexcept = 0;
    // Major in bits 16 and up, minor in bits 8 to 15, patch in bits 0 to 7.
    virtual AAX_Result SetPackageVersion(std::uint32_t version) noexcept = 0;
};
