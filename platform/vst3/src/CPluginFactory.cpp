/*
 * A plug-in class factory. Callers register a class with a PClassInfo, PClassInfo2 or PClassInfoW
 * record plus a create function, and each registration is stored as a ClassEntry holding both an
 * 8-bit and a UTF-16 copy, so each getClassInfo variant only reads the matching copy.
 * createInstance finds the entry by class ID, calls its create function with the stored context
 * and hands out the requested interface. Lifetime follows the reference count, and the destructor
 * clears gPluginFactory when it points here and releases any host context.
 */
#include "vst3layer/helpers/CPluginFactory.h"

#include <cstring>
#include <new>

#include "vst3layer/helpers/FObject.h"
#include "vst3layer/helpers/String16.h"

namespace Steinberg {

// The destructor resets this to null when it still points at the factory being destroyed.
CPluginFactory* gPluginFactory = nullptr;

namespace {

// PClassInfoW texts back to the 8-bit fields of PClassInfo2.
PClassInfo2 narrowed(const PClassInfoW& wide) {
    PClassInfo2 info;
    std::memcpy(info.cid, wide.cid, sizeof(TUID));
    info.cardinality = wide.cardinality;
    // category and subCategories are 8-bit in both records, so they are copied byte for byte; only
    // the texts below need converting.
    std::memcpy(info.category, wide.category, sizeof info.category);
    std::memcpy(info.subCategories, wide.subCategories, sizeof info.subCategories);
    info.classFlags = wide.classFlags;
    // Each wide text is converted to UTF-8, reading at most its unit count, and then written into
    // the 8-bit field bounded by that field's size.
    vst3layer::copyAsciiField(vst3layer::toUtf8(wide.name, PClassInfo::kNameSize).c_str(), info.name, sizeof info.name);
    vst3layer::copyAsciiField(vst3layer::toUtf8(wide.vendor, PClassInfo2::kVendorSize).c_str(), info.vendor,
                              sizeof info.vendor);
    vst3layer::copyAsciiField(vst3layer::toUtf8(wide.version, PClassInfo2::kVersionSize).c_str(), info.version,
                              sizeof info.version);
    vst3layer::copyAsciiField(vst3layer::toUtf8(wide.sdkVersion, PClassInfo2::kVersionSize).c_str(),
                              info.sdkVersion, sizeof info.sdkVersion);
    return info;
}

} // namespace

CPluginFactory::CPluginFactory(const PFactoryInfo& info) : factoryInfo_(info) {}

CPluginFactory::~CPluginFactory() {
    if (gPluginFactory == this) gPluginFactory = nullptr;
    if (hostContext_ != nullptr) hostContext_->release();
}

bool CPluginFactory::registerClass(const PClassInfo* info, CreateFunction create, void* context) {
    if (info == nullptr) return false;
    // Only cid, cardinality, category and name come from the caller; the other PClassInfo2 fields
    // keep what info2's default construction gave them.
    PClassInfo2 info2;
    std::memcpy(info2.cid, info->cid, sizeof(TUID));
    info2.cardinality = info->cardinality;
    std::memcpy(info2.category, info->category, sizeof info2.category);
    std::memcpy(info2.name, info->name, sizeof info2.name);
    // The UTF-16 copy is built from the 8-bit record, so both copies describe the same class.
    return addClass(info2, PClassInfoW(info2), create, context);
}

bool CPluginFactory::registerClass(const PClassInfo2* info, CreateFunction create, void* context) {
    if (info == nullptr) return false;
    return addClass(*info, PClassInfoW(*info), create, context);
}

bool CPluginFactory::registerClass(const PClassInfoW* info, CreateFunction create, void* context) {
    if (info == nullptr) return false;
    return addClass(narrowed(*info), *info, create, context);
}

bool CPluginFactory::addClass(const PClassInfo2& info2, const PClassInfoW& infoW, CreateFunction create,
                              void* context) {
    // A null create function is rejected, and so is a repeated class ID, so the first registration
    // of an ID wins.
    if (create == nullptr || isClassRegistered(info2.cid)) return false;
    classes_.push_back(ClassEntry{info2, infoW, create, context});
    return true;
}

bool CPluginFactory::isClassRegistered(const char8* classId) const {
    for (const auto& entry : classes_) {
        if (iidEqual(entry.info2.cid, classId)) return true;
    }
    return false;
}

// The range check here is shared by the three getClassInfo variants.
const CPluginFactory::ClassEntry* CPluginFactory::entryAt(int32 index) const {
    if (index < 0 || index >= static_cast<int32>(classes_.size())) return nullptr;
    return &classes_[static_cast<std::size_t>(index)];
}

tresult CPluginFactory::queryInterface(const TUID queriedIid, void** obj) {
    return answerInterfaces<FUnknown, IPluginFactory, IPluginFactory2, IPluginFactory3>(queriedIid, this, obj);
}

uint32 CPluginFactory::addRef() { return refCount_.add(); }

// Deletes itself when the count reaches zero, so the caller must not touch the object after the
// last release.
uint32 CPluginFactory::release() {
    const uint32 remaining = refCount_.remove();
    if (remaining == 0) delete this;
    return remaining;
}

tresult CPluginFactory::getFactoryInfo(PFactoryInfo* info) {
    if (info == nullptr) return kInvalidArgument;
    *info = factoryInfo_;
    return kResultOk;
}

int32 CPluginFactory::countClasses() { return static_cast<int32>(classes_.size()); }

tresult CPluginFactory::getClassInfo(int32 index, PClassInfo* info) {
    const ClassEntry* entry = entryAt(index);
    if (info == nullptr || entry == nullptr) return kInvalidArgument;
    std::memcpy(info->cid, entry->info2.cid, sizeof(TUID));
    info->cardinality = entry->info2.cardinality;
    std::memcpy(info->category, entry->info2.category, sizeof info->category);
    std::memcpy(info->name, entry->info2.name, sizeof info->name);
    return kResultOk;
}

tresult CPluginFactory::getClassInfo2(int32 index, PClassInfo2* info) {
    const ClassEntry* entry = entryAt(index);
    if (info == nullptr || entry == nullptr) return kInvalidArgument;
    *info = entry->info2;
    return kResultOk;
}

tresult CPluginFactory::getClassInfoUnicode(int32 index, PClassInfoW* info) {
    const ClassEntry* entry = entryAt(index);
    if (info == nullptr || entry == nullptr) return kInvalidArgument;
    *info = entry->infoW;
    return kResultOk;
}

tresult CPluginFactory::createInstance(FIDString cid, FIDString queriedIid, void** obj) {
    if (obj == nullptr) return kInvalidArgument;
    *obj = nullptr;
    // *obj is already null at this point, so every failure from here on leaves it cleared.
    if (cid == nullptr || queriedIid == nullptr) return kInvalidArgument;
    for (const auto& entry : classes_) {
        if (!iidEqual(entry.info2.cid, cid)) continue;
        FUnknown* instance = nullptr;
        try {
            // Exceptions from the create function stop here: bad_alloc becomes kOutOfMemory and
            // anything else becomes kInternalError.
            instance = entry.create(entry.context);
        } catch (const std::bad_alloc&) {
            return kOutOfMemory;
        } catch (...) {
            return kInternalError;
        }
        if (instance == nullptr) return kOutOfMemory;
        const tresult result = instance->queryInterface(queriedIid, obj);
        // The creation reference is dropped after the query, so on success the object lives on
        // through the reference handed to the caller, and on failure this release can free it.
        instance->release();
        if (result != kResultOk || *obj == nullptr) {
            *obj = nullptr;
            return kNoInterface;
        }
        return kResultOk;
    }
    // No registered class has this ID.
    return kNoInterface;
}

tresult CPluginFactory::setHostContext(FUnknown* context) {
    // addRef runs before release, so passing the current context again cannot free it in between.
    if (context != nullptr) context->addRef();
    if (hostContext_ != nullptr) hostContext_->release();
    hostContext_ = context;
    return kResultOk;
}

} // namespace Steinberg
