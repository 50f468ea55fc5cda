#pragma once
// A component handler that records what the plug-in tells the host.
#include <mutex>
#include <vector>

#include "vst3layer/hosting/HostObject.h"
#include "vst3layer/interfaces/ContextMenu.h"
#include "vst3layer/interfaces/EditController.h"

namespace vst3layer {

// Answers IComponentHandler and IComponentHandler2, and IComponentHandler3
// once offerContextMenus(true) is called; the menus it creates record their
// popup calls here. Calls may come from any thread; the log is guarded.
class RecordingComponentHandler : public Steinberg::Vst::IComponentHandler,
                                  public Steinberg::Vst::IComponentHandler2,
                                  public Steinberg::Vst::IComponentHandler3 {
public:
    enum class Call {
        BeginEdit,
        PerformEdit,
        EndEdit,
        RestartComponent,
        SetDirty,
        RequestOpenEditor,
        StartGroupEdit,
        FinishGroupEdit,
        CreateContextMenu,
        ContextMenuPopup,
    };
    struct Entry {
        Call call;
        Steinberg::Vst::ParamID id;        // kNoParamId where the call has none
        Steinberg::Vst::ParamValue value;  // performEdit value, restart flags, dirty state
        Steinberg::int32 x;                // popup position
        Steinberg::int32 y;
    };

    RecordingComponentHandler() = default;
    virtual ~RecordingComponentHandler() = default;

    Steinberg::tresult queryInterface(const Steinberg::TUID queriedIid, void** obj) override;
    Steinberg::uint32 addRef() override { return references_.add(); }
    Steinberg::uint32 release() override { return references_.remove(); }

    Steinberg::tresult beginEdit(Steinberg::Vst::ParamID id) override;
    Steinberg::tresult performEdit(Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue valueNormalized) override;
    Steinberg::tresult endEdit(Steinberg::Vst::ParamID id) override;
    Steinberg::tresult restartComponent(Steinberg::int32 flags) override;
    Steinberg::tresult setDirty(Steinberg::TBool state) override;
    Steinberg::tresult requestOpenEditor(Steinberg::FIDString name) override;
    Steinberg::tresult startGroupEdit() override;
    Steinberg::tresult finishGroupEdit() override;
    // A new menu (one reference for the caller) whose popup is recorded.
    Steinberg::Vst::IContextMenu* createContextMenu(Steinberg::IPlugView* plugView,
                                                    const Steinberg::Vst::ParamID* paramID) override;

    void offerContextMenus(bool offer) { offerContextMenus_ = offer; }
    std::vector<Entry> entries() const;
    void clear();
    Steinberg::int32 outstandingReferences() const { return references_.outstanding(); }

    void record(Call call, Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue value, Steinberg::int32 x = 0,
                Steinberg::int32 y = 0);

private:
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    bool offerContextMenus_ = false;
    HostReferenceCount references_;
};

} // namespace vst3layer
