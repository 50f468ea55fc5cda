/*
 * Declares the host's menu and the target the plug-in supplies for each item. The plug-in pairs
 * each added item with a target, shows the menu with popup, and the chosen item's tag comes back
 * through that target's executeMenuItem.
 */
#pragma once
// The host's context menu for a parameter (from IComponentHandler3).
#include "vst3layer/interfaces/FUnknown.h"

namespace Steinberg::Vst {

class IContextMenuTarget : public FUnknown {
public:
    virtual tresult executeMenuItem(int32 tag) = 0;

    static constexpr Uid iid = makeUid(0x3CDF2E75, 0x85D34144, 0xBF86D36B, 0xD7C4894D);

protected:
    ~IContextMenuTarget() = default;
};

struct IContextMenuItem {
    enum Flags : int32 {
        kIsSeparator = 1 << 0,
        kIsDisabled = 1 << 1,
        kIsChecked = 1 << 2,
        // Group markers include other bits, so a test for kIsDisabled is also true on a group
        // start: kIsGroupStart is 0x8 | 0x2 = 0xA and kIsGroupEnd is 0x10 | 0x1 = 0x11.
        kIsGroupStart = (1 << 3) | kIsDisabled,
        kIsGroupEnd = (1 << 4) | kIsSeparator,
    };

    String128 name;
    int32 tag;
    int32 flags;
};

class IContextMenu : public FUnknown {
public:
    using Item = IContextMenuItem;

    virtual int32 getItemCount() = 0;
    virtual tresult getItem(int32 index, Item& item, IContextMenuTarget** target) = 0;
    virtual tresult addItem(const Item& item, IContextMenuTarget* target) = 0;
    virtual tresult removeItem(const Item& item, IContextMenuTarget* target) = 0;
    // x, y: relative to the view's top-left corner.
    virtual tresult popup(UCoord x, UCoord y) = 0;

    static constexpr Uid iid = makeUid(0x2E93C863, 0x0C9C4588, 0x97DBECF5, 0xAD17817D);

protected:
    ~IContextMenu() = default;
};

} // namespace Steinberg::Vst
