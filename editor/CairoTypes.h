#pragma once
// The cairo and FreeType handle types the editor's headers name, declared as
// those libraries declare them, so that code including the editor's headers
// needs neither library's headers. Cairo-drawn controls include <cairo.h>
// themselves and link cairo.
typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo_font_face cairo_font_face_t;
typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;
