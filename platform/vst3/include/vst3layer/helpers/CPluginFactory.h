#pragma once
// The module's factory: one record per registered class and its create function.
#include <vector>

#include "vst3layer/helpers/FObject.h"
#include "vst3layer/interfaces/PluginFactory.h"

namespace Steinberg {

class CPluginFactory : public IPluginFactory3 {
public:
    // Creates one object with one reference; context is the value given at registration.
    using CreateFunction = FUnknown* (*)(void* context);

    // The factory starts with one reference (its creator's).
    explicit CPluginFactory(const PFactoryInfo& info);
    CPluginFactory(const CPluginFactory&) = delete;
    CPluginFactory& operator=(const CPluginFactory&) = delete;
    // Clears gPluginFactory when it points here.
    virtual ~CPluginFactory();

    // Answers false (nothing registered) for a null record or function or a class
    // id already registered. The narrower records are widened with empty texts;
    // PClassInfoW texts are narrowed to UTF-8 for getClassInfo/getClassInfo2.
    bool registerClass(const PClassInfo* info, CreateFunction create, void* context = nullptr);
    bool registerClass(const PClassInfo2* info, CreateFunction create, void* context = nullptr);
    bool registerClass(const PClassInfoW* info, CreateFunction create, void* context = nullptr);
    bool isClassRegistered(const char8* classId) const;
    void removeAllClasses() { classes_.clear(); }

    tresult queryInterface(const TUID queriedIid, void** obj) override;
    uint32 addRef() override;
    uint32 release() override;

    tresult getFactoryInfo(PFactoryInfo* info) override;
    int32 countClasses() override;
    tresult getClassInfo(int32 index, PClassInfo* info) override;
    // Calls the class's create function, then asks the new object for
    // queriedIid; the creation reference is released either way. A create
    // function that throws or answers null gives kOutOfMemory / kInternalError,
    // never an exception.
    tresult createInstance(FIDString cid, FIDString queriedIid, void** obj) override;
    tresult getClassInfo2(int32 index, PClassInfo2* info) override;
    tresult getClassInfoUnicode(int32 index, PClassInfoW* info) override;
    // Keeps the context with one reference (null drops it).
    tresult setHostContext(FUnknown* context) override;

    FUnknown* getHostContext() const { return hostContext_; }

private:
    struct ClassEntry {
        PClassInfo2 info2;
        PClassInfoW infoW;
        CreateFunction create;
        void* context;
    };
    bool addClass(const PClassInfo2& info2, const PClassInfoW& infoW, CreateFunction create, void* context);
    const ClassEntry* entryAt(int32 index) const;

    AtomicRefCount refCount_;
    PFactoryInfo factoryInfo_;
    std::vector<ClassEntry> classes_;
    FUnknown* hostContext_ = nullptr;
};

// The module's one factory; null until GetPluginFactory creates it. The
// factory clears it when its last reference is released.
extern CPluginFactory* gPluginFactory;

} // namespace Steinberg
