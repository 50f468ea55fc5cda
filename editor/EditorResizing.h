#pragma once
// Optional editor component that lets the user resize the editor. The plug-in
// object keeps a pointer to one; this plug-in installs none, so the pointer
// stays null and the code that would consult it takes its plain path.
class EditorResizing;
