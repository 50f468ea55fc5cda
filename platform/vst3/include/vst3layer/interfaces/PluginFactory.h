#pragma once
// The module's factory: vendor information, the class list and instance creation.
#include "vst3layer/interfaces/FUnknown.h"

namespace Steinberg {

// Vendor information of the whole module. Texts are zero-padded 8-bit strings.
struct PFactoryInfo {
    enum FactoryFlags : int32 {
        kNoFlags = 0,
        kClassesDiscardable = 1 << 0,
        kLicenseCheck = 1 << 1,
        kComponentNonDiscardable = 1 << 3,
        kUnicode = 1 << 4,
    };
    enum { kURLSize = 256, kEmailSize = 128, kNameSize = 64 };

    char8 vendor[kNameSize]{};
    char8 url[kURLSize]{};
    char8 email[kEmailSize]{};
    int32 flags{};

    PFactoryInfo() = default;
    PFactoryInfo(const char8* vendorText, const char8* urlText, const char8* emailText, int32 factoryFlags);
};

// One class of the module. cid is the class identifier as it stands in memory.
struct PClassInfo {
    enum ClassCardinality : int32 { kManyInstances = 0x7FFFFFFF };
    enum { kCategorySize = 32, kNameSize = 64 };

    TUID cid{};
    int32 cardinality{};
    char8 category[kCategorySize]{};
    char8 name[kNameSize]{};

    PClassInfo() = default;
    PClassInfo(const char8* classId, int32 classCardinality, const char8* categoryText, const char8* nameText);
};

namespace Vst {
// PClassInfo2::classFlags.
enum ComponentFlags : uint32 {
    kDistributable = 1 << 0,
    kSimpleModeSupported = 1 << 1,
};
constexpr const char8* kVstAudioEffectClass = "Audio Module Class";
constexpr const char8* kVstComponentControllerClass = "Component Controller Class";
} // namespace Vst

// PClassInfo extended by flags, sub-categories ("Fx|EQ"), vendor and versions.
struct PClassInfo2 {
    enum { kVendorSize = 64, kVersionSize = 64, kSubCategoriesSize = 128 };

    TUID cid{};
    int32 cardinality{};
    char8 category[PClassInfo::kCategorySize]{};
    char8 name[PClassInfo::kNameSize]{};
    uint32 classFlags{};
    char8 subCategories[kSubCategoriesSize]{};
    char8 vendor[kVendorSize]{};
    char8 version[kVersionSize]{};
    char8 sdkVersion[kVersionSize]{};

    PClassInfo2() = default;
    PClassInfo2(const char8* classId, int32 classCardinality, const char8* categoryText, const char8* nameText,
                uint32 flags, const char8* subCategoriesText, const char8* vendorText, const char8* versionText,
                const char8* sdkVersionText);
};

// PClassInfo2 with UTF-16 name, vendor and versions.
struct PClassInfoW {
    TUID cid{};
    int32 cardinality{};
    char8 category[PClassInfo::kCategorySize]{};
    char16 name[PClassInfo::kNameSize]{};
    uint32 classFlags{};
    char8 subCategories[PClassInfo2::kSubCategoriesSize]{};
    char16 vendor[PClassInfo2::kVendorSize]{};
    char16 version[PClassInfo2::kVersionSize]{};
    char16 sdkVersion[PClassInfo2::kVersionSize]{};

    PClassInfoW() = default;
    // Same texts widened from UTF-8.
    explicit PClassInfoW(const PClassInfo2& info);
};

class IPluginFactory : public FUnknown {
public:
    virtual tresult getFactoryInfo(PFactoryInfo* info) = 0;
    virtual int32 countClasses() = 0;
    virtual tresult getClassInfo(int32 index, PClassInfo* info) = 0;
    // Creates an instance of class cid and answers its interface queriedIid in *obj.
    virtual tresult createInstance(FIDString cid, FIDString queriedIid, void** obj) = 0;

    static constexpr Uid iid = makeUid(0x7A4D811C, 0x52114A1F, 0xAED9D2EE, 0x0B43BF9F);

protected:
    ~IPluginFactory() = default;
};

class IPluginFactory2 : public IPluginFactory {
public:
    virtual tresult getClassInfo2(int32 index, PClassInfo2* info) = 0;

    static constexpr Uid iid = makeUid(0x0007B650, 0xF24B4C0B, 0xA464EDB9, 0xF00B2ABB);

protected:
    ~IPluginFactory2() = default;
};

class IPluginFactory3 : public IPluginFactory2 {
public:
    virtual tresult getClassInfoUnicode(int32 index, PClassInfoW* info) = 0;
    virtual tresult setHostContext(FUnknown* context) = 0;

    static constexpr Uid iid = makeUid(0x4555A2AB, 0xC1234E57, 0x9B122910, 0x36878931);

protected:
    ~IPluginFactory3() = default;
};

} // namespace Steinberg
