# zv_add_vst3_bundle(<target> NAME <name> SOURCES <files...> [LIBS <targets...>]
#                    [OUTPUT_DIRECTORY <dir>])
#
# Builds a VST 3 module as a Linux bundle (see zv_add_plugin_bundle):
#   <dir>/<name>.vst3/Contents/<arch>-linux/<name>.so
# exporting only GetPluginFactory, InitDll, ExitDll, ModuleEntry and
# ModuleExit. ModuleEntry/ModuleExit come from platform_vst3 (they call the
# module's InitDll/ExitDll); the sources define GetPluginFactory, InitDll and
# ExitDll. The bundle folder is kept in the target property VST3_BUNDLE_DIR.
include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/PluginBundle.cmake)

function(zv_add_vst3_bundle target)
  cmake_parse_arguments(B "" "NAME;OUTPUT_DIRECTORY" "SOURCES;LIBS" ${ARGN})
  # An empty OUTPUT_DIRECTORY reaches zv_add_plugin_bundle as none given.
  zv_add_plugin_bundle(${target} NAME ${B_NAME} EXTENSION vst3 OUTPUT_DIRECTORY ${B_OUTPUT_DIRECTORY}
    EXPORTS GetPluginFactory InitDll ExitDll ModuleEntry ModuleExit
    SOURCES ${B_SOURCES}
    LIBS platform_vst3_module_entry ${B_LIBS})
  get_target_property(bundle_dir ${target} BUNDLE_DIR)
  set_target_properties(${target} PROPERTIES VST3_BUNDLE_DIR ${bundle_dir})
endfunction()
