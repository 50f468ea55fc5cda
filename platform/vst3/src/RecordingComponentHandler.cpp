/*
 * Implements a component handler that accepts every call and stores it, in order, as an Entry of
 * call kind, parameter id, value and coordinates. Calls that have no parameter use kNoParamId, and
 * calls with no value store 0. entries_ is guarded by mutex_, so a call from one thread can be
 * recorded while another thread reads a copy through entries() or empties it with clear(). Context
 * menus are offered only when offerContextMenus_ is set. Each created menu records its popup back
 * into the same handler.
 */
#include "vst3layer/hosting/RecordingComponentHandler.h"

#include "vst3layer/helpers/FObject.h"

namespace vst3layer {

using namespace Steinberg;
using Call = RecordingComponentHandler::Call;

namespace {

// A context menu that records popup on its handler; it owns no items.
class RecordingContextMenu : public FObject, public Vst::IContextMenu {
public:
    // The menu holds a reference to the handler, so it must not be used after the handler is
    // destroyed.
    RecordingContextMenu(RecordingComponentHandler& handler, Vst::ParamID id) : handler_(handler), id_(id) {}

    tresult queryInterface(const TUID queriedIid, void** obj) override {
        if (obj == nullptr) return kInvalidArgument;
        // Anything other than IContextMenu falls through to FObject, which answers the base
        // interface.
        if (answerInterface<IContextMenu>(queriedIid, this, obj)) return kResultOk;
        return FObject::queryInterface(queriedIid, obj);
    }
    uint32 addRef() override { return FObject::addRef(); }
    uint32 release() override { return FObject::release(); }

    // The menu stores nothing: it reports no items, and adding or removing an item succeeds
    // without effect.
    int32 getItemCount() override { return 0; }
    tresult getItem(int32 /*index*/, Item& /*item*/, Vst::IContextMenuTarget** target) override {
        if (target != nullptr) *target = nullptr;
        return kResultFalse;
    }
    tresult addItem(const Item& /*item*/, Vst::IContextMenuTarget* /*target*/) override { return kResultOk; }
    tresult removeItem(const Item& /*item*/, Vst::IContextMenuTarget* /*target*/) override { return kResultOk; }
    tresult popup(UCoord x, UCoord y) override {
        // The popup is recorded with the parameter id captured at creation and with the screen
        // coordinates.
        handler_.record(Call::ContextMenuPopup, id_, 0., x, y);
        return kResultOk;
    }

private:
    RecordingComponentHandler& handler_;
    Vst::ParamID id_;
};

} // namespace

tresult RecordingComponentHandler::queryInterface(const TUID queriedIid, void** obj) {
    if (obj == nullptr) return kInvalidArgument;
    // FUnknown is answered through the IComponentHandler base so that the pointer handed out is
    // the same for every FUnknown query.
    if (answerInterface<FUnknown>(queriedIid, static_cast<IComponentHandler*>(this), obj) ||
        answerInterface<Vst::IComponentHandler>(queriedIid, this, obj) ||
        answerInterface<Vst::IComponentHandler2>(queriedIid, this, obj) ||
        (offerContextMenus_ && answerInterface<Vst::IComponentHandler3>(queriedIid, this, obj))) {
        return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
}

tresult RecordingComponentHandler::beginEdit(Vst::ParamID id) {
    record(Call::BeginEdit, id, 0.);
    return kResultOk;
}

tresult RecordingComponentHandler::performEdit(Vst::ParamID id, Vst::ParamValue valueNormalized) {
    record(Call::PerformEdit, id, valueNormalized);
    return kResultOk;
}

tresult RecordingComponentHandler::endEdit(Vst::ParamID id) {
    record(Call::EndEdit, id, 0.);
    return kResultOk;
}

tresult RecordingComponentHandler::restartComponent(int32 flags) {
    // The restart flags are stored in the value field as a number.
    record(Call::RestartComponent, Vst::kNoParamId, flags);
    return kResultOk;
}

tresult RecordingComponentHandler::setDirty(TBool state) {
    // The dirty state is stored as the value, 1 or 0.
    record(Call::SetDirty, Vst::kNoParamId, state);
    return kResultOk;
}

tresult RecordingComponentHandler::requestOpenEditor(FIDString /*name*/) {
    record(Call::RequestOpenEditor, Vst::kNoParamId, 0.);
    return kResultOk;
}

tresult RecordingComponentHandler::startGroupEdit() {
    record(Call::StartGroupEdit, Vst::kNoParamId, 0.);
    return kResultOk;
}

tresult RecordingComponentHandler::finishGroupEdit() {
    record(Call::FinishGroupEdit, Vst::kNoParamId, 0.);
    return kResultOk;
}

Vst::IContextMenu* RecordingComponentHandler::createContextMenu(IPlugView* /*plugView*/,
                                                                const Vst::ParamID* paramID) {
    // A null parameter pointer is recorded as kNoParamId.
    const Vst::ParamID id = paramID != nullptr ? *paramID : Vst::kNoParamId;
    record(Call::CreateContextMenu, id, 0.);
    // A new menu is returned for every call, and the caller receives its reference.
    return new RecordingContextMenu(*this, id);
}

std::vector<RecordingComponentHandler::Entry> RecordingComponentHandler::entries() const {
    std::lock_guard lock(mutex_);
    // Answers a copy, so the caller can read it while recording continues.
    return entries_;
}

void RecordingComponentHandler::clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

// x and y take their declared defaults when callers pass only three arguments.
void RecordingComponentHandler::record(Call call, Vst::ParamID id, Vst::ParamValue value, int32 x, int32 y) {
    std::lock_guard lock(mutex_);
    entries_.push_back(Entry{call, id, value, x, y});
}

} // namespace vst3layer
