#pragma once
// The three Win32 handle types the kit's interface names. They are declared
// the way Win32 declares handles (a pointer to an incomplete struct of the
// handle's name), so the window layer's own declarations of the same names
// are compatible with these.
struct HDC__;
struct HFONT__;
struct HINSTANCE__;
typedef HDC__* HDC;
typedef HFONT__* HFONT;
typedef HINSTANCE__* HINSTANCE;
