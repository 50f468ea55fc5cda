// Constructors of the factory's information records.
#include <cstring>

#include "vst3layer/helpers/String16.h"
#include "vst3layer/interfaces/PluginFactory.h"

namespace Steinberg {
namespace {

// N is deduced from the array, so the copy is always bounded by the field's true size.
template <std::size_t N>
void setField(char8 (&field)[N], const char8* text) {
    vst3layer::copyAsciiField(text, field, N);
}

template <std::size_t N>
void setWideField(char16 (&field)[N], const char8* text, std::size_t capacity) {
    // At most capacity bytes of text are read, because a full 8-bit field has no terminator; the
    // result is converted from UTF-8 into N UTF-16 units.
    vst3layer::copyUtf8ToUtf16(std::string_view(text, strnlen(text, capacity)), field, static_cast<int32>(N));
}

void setClassId(TUID& cid, const char8* classId) {
    // A null classId zero-fills cid; otherwise exactly 16 bytes are copied, so the source must
    // hold at least that many.
    if (classId != nullptr) {
        std::memcpy(cid, classId, sizeof(TUID));
    } else {
        std::memset(cid, 0, sizeof(TUID));
    }
}

} // namespace

PFactoryInfo::PFactoryInfo(const char8* vendorText, const char8* urlText, const char8* emailText,
                           int32 factoryFlags)
    : flags(factoryFlags) {
    // Each text is copied into its fixed-size field by copyAsciiField, bounded by that field's
    // size.
    setField(vendor, vendorText);
    setField(url, urlText);
    setField(email, emailText);
}

PClassInfo::PClassInfo(const char8* classId, int32 classCardinality, const char8* categoryText,
                       const char8* nameText)
    : cardinality(classCardinality) {
    setClassId(cid, classId);
    setField(category, categoryText);
    setField(name, nameText);
}

PClassInfo2::PClassInfo2(const char8* classId, int32 classCardinality, const char8* categoryText,
                         const char8* nameText, uint32 flags, const char8* subCategoriesText,
                         const char8* vendorText, const char8* versionText, const char8* sdkVersionText)
    : cardinality(classCardinality), classFlags(flags) {
    setClassId(cid, classId);
    setField(category, categoryText);
    setField(name, nameText);
    setField(subCategories, subCategoriesText);
    setField(vendor, vendorText);
    setField(version, versionText);
    setField(sdkVersion, sdkVersionText);
}

PClassInfoW::PClassInfoW(const PClassInfo2& info) : cardinality(info.cardinality), classFlags(info.classFlags) {
    // The ID, category and subCategories stay 8-bit in the wide record and are copied raw; only
    // the four texts are widened.
    std::memcpy(cid, info.cid, sizeof(TUID));
    std::memcpy(category, info.category, sizeof category);
    std::memcpy(subCategories, info.subCategories, sizeof subCategories);
    // The size of each source field bounds the read, so a name that fills all 64 bytes still
    // converts.
    setWideField(name, info.name, sizeof info.name);
    setWideField(vendor, info.vendor, sizeof info.vendor);
    setWideField(version, info.version, sizeof info.version);
    setWideField(sdkVersion, info.sdkVersion, sizeof info.sdkVersion);
}

} // namespace Steinberg
