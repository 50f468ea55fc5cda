#pragma once
// The host's side of an editor: the native window the editor lives in, and
// where the editor's size requests and parameter presses go.
//
// Threads: the host's window thread only.
#include <cstdint>

#include "aaxlayer/AAX.h"

enum AAX_EViewContainer_Type : std::int32_t {
    AAX_eViewContainer_Type_NULL = 0,
    AAX_eViewContainer_Type_NSView = 1,
    AAX_eViewContainer_Type_HWND = 2,
};

class AAX_IViewContainer {
public:
    virtual ~AAX_IViewContainer() = default;
    virtual AAX_EViewContainer_Type GetType() noexcept = 0;
    // The native parent window, or null.
    virtual void* GetPtr() noexcept = 0;
    // The editor asks for a new size (vertical first); the host may refuse.
    virtual AAX_Result SetViewSize(AAX_Point& size) noexcept = 0;
    // A press on a control bound to a parameter, offered to the host first:
    // AAX_SUCCESS when the host took it.
    virtual AAX_Result HandleParameterMouseDown(AAX_CParamID identifier, std::uint32_t modifiers) noexcept = 0;
};
