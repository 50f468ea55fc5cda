/*
 * Records what a module describes during registration: effects in a collection, components and
 * procedures in an effect, and fields and properties in a component. Objects handed out by the New
 * methods stay owned by their creator. Add calls accept only pointers that their own container
 * made, which lets the stored pointers keep the concrete host types. Every recording entry point
 * is noexcept and reports allocation failure and bad input as result codes rather than exceptions.
 */
#include "aaxlayer/hosting/HostDescription.h"

#include <algorithm>

namespace aaxhost {

namespace {

// Runs a recording step; memory exhaustion becomes a result code.
template <typename Step>
AAX_Result Record(Step step) noexcept {
    try {
        // Any exception, most likely memory exhaustion from a container insert, becomes
        // AAX_ERROR_NULL_OBJECT.
        step();
        return AAX_SUCCESS;
    } catch (...) {
        return AAX_ERROR_NULL_OBJECT;
    }
}

// A new default object kept in owner; null when memory runs out.
template <typename T>
T* MakeOwned(std::vector<std::unique_ptr<T>>& owner) noexcept {
    try {
        owner.push_back(std::make_unique<T>());
        return owner.back().get();
    } catch (...) {
        return nullptr;
    }
}

// The entry of owner holding object, or owner.end() for one it does not hold.
template <typename T, typename U>
auto FindOwned(const std::vector<std::unique_ptr<T>>& owner, const U* object) {
    // Matches by address only, so a foreign or null pointer yields owner.end().
    return std::find_if(owner.begin(), owner.end(), [&](const auto& held) { return held.get() == object; });
}

} // namespace

AAX_Result HostPropertyMap::AddProperty(AAX_EProperty property, std::int32_t value) noexcept {
    // Adding a property again overwrites its value instead of adding a second entry.
    for (auto& entry : entries_) {
        if (entry.first == property) {
            entry.second = value;
            return AAX_SUCCESS;
        }
    }
    return Record([&] { entries_.emplace_back(property, value); });
}

bool HostPropertyMap::GetProperty(AAX_EProperty property, std::int32_t* value) const noexcept {
    for (const auto& entry : entries_) {
        if (entry.first == property) {
            // A null value turns the call into a presence test.
            if (value != nullptr)
                *value = entry.second;
            return true;
        }
    }
    return false;
}

std::int32_t HostPropertyMap::ValueOr(AAX_EProperty property, std::int32_t fallback) const {
    std::int32_t value = fallback;
    // GetProperty writes only on a hit, so an absent property leaves fallback in place.
    GetProperty(property, &value);
    return value;
}

AAX_Result HostComponentDescriptor::AddField(FieldRecord field) noexcept {
    // Indices must lie in 0..kMaxFieldIndex and be unused, so each slot index belongs to exactly
    // one field.
    if (field.index < 0 || field.index > kMaxFieldIndex || Field(field.index) != nullptr)
        return AAX_ERROR_NULL_OBJECT;
    return Record([&] { fields_.push_back(std::move(field)); });
}

AAX_Result HostComponentDescriptor::AddAudioIn(AAX_CFieldIndex field) noexcept {
    return AddField({field, FieldKind::AudioIn, 0, AAX_eMIDINodeType_LocalInput, {}, 0});
}

AAX_Result HostComponentDescriptor::AddAudioOut(AAX_CFieldIndex field) noexcept {
    return AddField({field, FieldKind::AudioOut, 0, AAX_eMIDINodeType_LocalInput, {}, 0});
}

AAX_Result HostComponentDescriptor::AddAudioBufferLength(AAX_CFieldIndex field) noexcept {
    return AddField({field, FieldKind::BufferLength, 0, AAX_eMIDINodeType_LocalInput, {}, 0});
}

AAX_Result HostComponentDescriptor::AddMIDINode(AAX_CFieldIndex field, AAX_EMIDINodeType type, const char* name,
                                                std::uint32_t channelMask) noexcept {
    // The record is built before AddField runs, so an exception thrown while building it is caught
    // here.
    try {
        return AddField({field, FieldKind::MIDINode, 0, type, name != nullptr ? name : "", channelMask});
    } catch (...) {
        return AAX_ERROR_NULL_OBJECT;
    }
}

AAX_Result HostComponentDescriptor::AddPrivateData(AAX_CFieldIndex field, std::int32_t size, std::uint32_t) noexcept {
    // Sizes run from 0 to 1 << 20 bytes; the third argument is not used.
    if (size < 0 || size > (1 << 20))
        return AAX_ERROR_NULL_OBJECT;
    return AddField({field, FieldKind::PrivateData, size, AAX_eMIDINodeType_LocalInput, {}, 0});
}

AAX_IPropertyMap* HostComponentDescriptor::NewPropertyMap() noexcept { return MakeOwned(maps_); }

AAX_Result HostComponentDescriptor::AddProcessProc_Native(AAX_CProcessProc process, AAX_IPropertyMap* properties,
                                                          AAX_CInstanceInitProc, AAX_CBackgroundProc,
                                                          AAX_CSelector* procedureId) noexcept {
    if (process == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    // Only maps from this descriptor's NewPropertyMap are accepted; a null map is allowed and
    // reads as empty through Properties.
    const auto mine = FindOwned(maps_, properties);
    if (properties != nullptr && mine == maps_.end())
        return AAX_ERROR_NULL_OBJECT; // a map from elsewhere cannot be kept
    // A later call replaces the procedure and map; the init and background procedures are ignored,
    // and procedureId is always 0.
    process_ = process;
    properties_ = properties != nullptr ? mine->get() : nullptr;
    if (procedureId != nullptr)
        *procedureId = 0;
    return AAX_SUCCESS;
}

const FieldRecord* HostComponentDescriptor::Field(AAX_CFieldIndex index) const {
    const auto found = std::find_if(fields_.begin(), fields_.end(), [&](const FieldRecord& f) { return f.index == index; });
    return found != fields_.end() ? &*found : nullptr;
}

const FieldRecord* HostComponentDescriptor::FirstField(FieldKind kind) const {
    const auto found = std::find_if(fields_.begin(), fields_.end(), [&](const FieldRecord& f) { return f.kind == kind; });
    return found != fields_.end() ? &*found : nullptr;
}

const HostPropertyMap& HostComponentDescriptor::Properties() const {
    static const HostPropertyMap empty;
    return properties_ != nullptr ? *properties_ : empty;
}

std::int32_t HostComponentDescriptor::ContextSlotCount() const {
    std::int32_t count = 0;
    // Fields 0 and 3 give 4 slots; no fields give 0.
    for (const FieldRecord& field : fields_)
        count = std::max(count, field.index + 1);
    return count;
}

AAX_Result HostEffectDescriptor::AddName(const char* name) noexcept {
    if (name == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    return Record([&] { names_.emplace_back(name); });
}

AAX_Result HostEffectDescriptor::AddCategory(std::uint32_t category) noexcept {
    return Record([&] { categories_.push_back(category); });
}

AAX_IComponentDescriptor* HostEffectDescriptor::NewComponentDescriptor() noexcept { return MakeOwned(made_); }

AAX_Result HostEffectDescriptor::AddComponent(AAX_IComponentDescriptor* component) noexcept {
    const auto mine = FindOwned(made_, component);
    // The component must come from NewComponentDescriptor on this effect and must not already be
    // added.
    if (component == nullptr || mine == made_.end() ||
        std::find(components_.begin(), components_.end(), mine->get()) != components_.end())
        return AAX_ERROR_NULL_OBJECT;
    // The process procedure is checked here, so it has to be set before the component is added.
    if ((*mine)->ProcessProc() == nullptr)
        return AAX_ERROR_NULL_OBJECT; // a component the host could never render
    return Record([&] { components_.push_back(mine->get()); });
}

AAX_Result HostEffectDescriptor::AddProcPtr(AAX_CProcPtr procedure, std::int32_t procedureId) noexcept {
    if (procedure == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    // Adding a procedure under the same id again replaces the stored pointer.
    return Record([&] { procedures_[procedureId] = procedure; });
}

AAX_CProcPtr HostEffectDescriptor::ProcPtr(std::int32_t procedureId) const {
    const auto found = procedures_.find(procedureId);
    return found != procedures_.end() ? found->second : nullptr;
}

const HostComponentDescriptor* HostEffectDescriptor::ComponentFor(AAX_EStemFormat input, AAX_EStemFormat output) const {
    for (const HostComponentDescriptor* component : components_) {
        const HostPropertyMap& properties = component->Properties();
        std::int32_t in = 0;
        std::int32_t out = 0;
        // Returns the first component in add order whose two stem format properties are both
        // present and equal the request; a component lacking either never matches.
        if (properties.GetProperty(AAX_eProperty_InputStemFormat, &in) &&
            properties.GetProperty(AAX_eProperty_OutputStemFormat, &out) && in == input && out == output)
            return component;
    }
    return nullptr;
}

AAX_IEffectDescriptor* HostCollection::NewDescriptor() noexcept { return MakeOwned(made_); }

AAX_Result HostCollection::AddEffect(const char* effectId, AAX_IEffectDescriptor* descriptor) noexcept {
    const auto mine = FindOwned(made_, descriptor);
    // The effect id must be new, and the descriptor must come from this collection's
    // NewDescriptor.
    if (effectId == nullptr || mine == made_.end() || Effect(effectId) != nullptr)
        return AAX_ERROR_NULL_OBJECT;
    return Record([&] { effects_.push_back({effectId, mine->get()}); });
}

AAX_Result HostCollection::AddPackageName(const char* name) noexcept {
    if (name == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    return Record([&] { packageNames_.emplace_back(name); });
}

AAX_Result HostCollection::SetManufacturerName(const char* name) noexcept {
    if (name == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    // Each call appends another name; earlier ones are kept.
    return Record([&] { manufacturerNames_.emplace_back(name); });
}

AAX_Result HostCollection::SetPackageVersion(std::uint32_t version) noexcept {
    packageVersion_ = version;
    return AAX_SUCCESS;
}

const HostEffectDescriptor* HostCollection::Effect(const std::string& id) const {
    for (const EffectEntry& entry : effects_)
        if (entry.id == id)
            return entry.descriptor;
    return nullptr;
}

} // namespace aaxhost
