# zv_add_editor_resources(<target>)
# Compiles the equaliser editor's pictures and fonts into <target>'s resource
# table (see zv_add_resources): PNG 100 to 103, and as raw data (type 10) the
# fonts 104 and 105 (Titillium Web Regular, the same file twice) and 106 (the
# seven-segment DSEG7 Classic Regular). Every module that shows the editor
# calls it; so do test executables that build the editor.
include_guard(GLOBAL)

function(zv_add_editor_resources target)
  set(res ${PROJECT_SOURCE_DIR}/plugin/resources)
  zv_add_resources(${target}
    TYPE PNG ID 100 FILE ${res}/img/background.png
    TYPE PNG ID 101 FILE ${res}/img/eq-gain-bkg.png
    TYPE PNG ID 102 FILE ${res}/img/button.png
    TYPE PNG ID 103 FILE ${res}/img/q-select.png
    TYPE 10 ID 104 FILE ${res}/fonts/TitilliumWeb-Regular.ttf
    TYPE 10 ID 105 FILE ${res}/fonts/TitilliumWeb-Regular.ttf
    TYPE 10 ID 106 FILE ${res}/fonts/DSEG7Classic-Regular.ttf)
endfunction()
