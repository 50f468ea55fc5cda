#pragma once
// Marks the plug-in core's functions that call the editor side's objects (the
// editor, its cairo canvas, its resize component). The core reaches them only
// through virtual calls (no inline member of theirs), so a program of the core
// carries none of the editor's code and needs neither cairo nor FreeType. The
// undefined-behaviour sanitizer's dynamic type check would name each class's
// type information, which lives with that class's code and so brings it all
// in: these few functions go without that one check (every other check, and
// the check in the editor's own code, stay on).
#if defined(__GNUC__)
#define ZV_EDITOR_SEAM __attribute__((no_sanitize("vptr")))
#else
#define ZV_EDITOR_SEAM
#endif
