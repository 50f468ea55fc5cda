#pragma once
// The host's side of registration: a collection that records what a module
// describes (effects, their names, categories, components with their fields
// and properties, creation procedures) for the simulated host to read.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "aaxlayer/AAX_Description.h"

namespace aaxhost {

class HostPropertyMap final : public AAX_IPropertyMap {
public:
    AAX_Result AddProperty(AAX_EProperty property, std::int32_t value) noexcept override;
    bool GetProperty(AAX_EProperty property, std::int32_t* value) const noexcept override;
    // The property's value, or fallback when it was never added.
    std::int32_t ValueOr(AAX_EProperty property, std::int32_t fallback) const;
    // Properties in the order they were added (a later add replaces the value in place).
    const std::vector<std::pair<AAX_EProperty, std::int32_t>>& Entries() const { return entries_; }

private:
    std::vector<std::pair<AAX_EProperty, std::int32_t>> entries_;
};

enum class FieldKind { AudioIn, AudioOut, BufferLength, MIDINode, PrivateData };

struct FieldRecord {
    AAX_CFieldIndex index = 0;
    FieldKind kind = FieldKind::PrivateData;
    std::int32_t size = 0;                 // private data only
    AAX_EMIDINodeType nodeType = AAX_eMIDINodeType_LocalInput; // MIDI nodes only
    std::string name;                      // MIDI nodes only
    std::uint32_t channelMask = 0;         // MIDI nodes only
};

class HostComponentDescriptor final : public AAX_IComponentDescriptor {
public:
    // Field indices above this are refused (a render context has this many slots at most).
    static constexpr AAX_CFieldIndex kMaxFieldIndex = 63;

    AAX_Result AddAudioIn(AAX_CFieldIndex field) noexcept override;
    AAX_Result AddAudioOut(AAX_CFieldIndex field) noexcept override;
    AAX_Result AddAudioBufferLength(AAX_CFieldIndex field) noexcept override;
    AAX_Result AddMIDINode(AAX_CFieldIndex field, AAX_EMIDINodeType type, const char* name,
                           std::uint32_t channelMask) noexcept override;
    AAX_Result AddPrivateData(AAX_CFieldIndex field, std::int32_t size, std::uint32_t options) noexcept override;
    AAX_IPropertyMap* NewPropertyMap() noexcept override;
    AAX_Result AddProcessProc_Native(AAX_CProcessProc process, AAX_IPropertyMap* properties,
                                     AAX_CInstanceInitProc instanceInit, AAX_CBackgroundProc background,
                                     AAX_CSelector* procedureId) noexcept override;

    const std::vector<FieldRecord>& Fields() const { return fields_; }
    // The field of that index, or null.
    const FieldRecord* Field(AAX_CFieldIndex index) const;
    // The first field of a kind, or null.
    const FieldRecord* FirstField(FieldKind kind) const;
    AAX_CProcessProc ProcessProc() const { return process_; }
    // The properties given with the process procedure (an empty map when none).
    const HostPropertyMap& Properties() const;
    // One slot per field index up to the highest declared.
    std::int32_t ContextSlotCount() const;

private:
    AAX_Result AddField(FieldRecord field) noexcept;

    std::vector<FieldRecord> fields_;
    std::vector<std::unique_ptr<HostPropertyMap>> maps_;
    const HostPropertyMap* properties_ = nullptr;
    AAX_CProcessProc process_ = nullptr;
};

class HostEffectDescriptor final : public AAX_IEffectDescriptor {
public:
    AAX_Result AddName(const char* name) noexcept override;
    AAX_Result AddCategory(std::uint32_t category) noexcept override;
    AAX_IComponentDescriptor* NewComponentDescriptor() noexcept override;
    // Only descriptors this effect made are accepted, each once.
    AAX_Result AddComponent(AAX_IComponentDescriptor* component) noexcept override;
    AAX_Result AddProcPtr(AAX_CProcPtr procedure, std::int32_t procedureId) noexcept override;

    const std::vector<std::string>& Names() const { return names_; }
    const std::vector<std::uint32_t>& Categories() const { return categories_; }
    const std::vector<const HostComponentDescriptor*>& Components() const { return components_; }
    // Null when no procedure has the id.
    AAX_CProcPtr ProcPtr(std::int32_t procedureId) const;
    // The component whose stem-format properties match, or null.
    const HostComponentDescriptor* ComponentFor(AAX_EStemFormat input, AAX_EStemFormat output) const;

private:
    std::vector<std::string> names_;
    std::vector<std::uint32_t> categories_;
    std::vector<std::unique_ptr<HostComponentDescriptor>> made_;
    std::vector<const HostComponentDescriptor*> components_;
    std::map<std::int32_t, AAX_CProcPtr> procedures_;
};

struct EffectEntry {
    std::string id;
    const HostEffectDescriptor* descriptor;
};

class HostCollection final : public AAX_ICollection {
public:
    AAX_IEffectDescriptor* NewDescriptor() noexcept override;
    AAX_Result AddEffect(const char* effectId, AAX_IEffectDescriptor* descriptor) noexcept override;
    AAX_Result AddPackageName(const char* name) noexcept override;
    AAX_Result SetManufacturerName(const char* name) noexcept override;
    AAX_Result SetPackageVersion(std::uint32_t version) noexcept override;

    const std::vector<EffectEntry>& Effects() const { return effects_; }
    // The effect of that id, or null.
    const HostEffectDescriptor* Effect(const std::string& id) const;
    const std::vector<std::string>& PackageNames() const { return packageNames_; }
    const std::vector<std::string>& ManufacturerNames() const { return manufacturerNames_; }
    std::uint32_t PackageVersion() const { return packageVersion_; }

private:
    std::vector<std::unique_ptr<HostEffectDescriptor>> made_;
    std::vector<EffectEntry> effects_;
    std::vector<std::string> packageNames_;
    std::vector<std::string> manufacturerNames_;
    std::uint32_t packageVersion_ = 0;
};

} // namespace aaxhost
