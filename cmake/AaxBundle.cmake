# zv_add_aax_bundle(<target> NAME <name> SOURCES <files...> [LIBS <targets...>]
#                   [OUTPUT_DIRECTORY <dir>])
#
# Builds an AAX module as a bundle folder (see zv_add_plugin_bundle):
#   <dir>/<name>.aaxplugin/Contents/<arch>-linux/<name>.so
# exporting only the five ACF entry points (ACFRegisterPlugin, ACFStartup,
# ACFShutdown, ACFCanUnloadNow, ACFGetSDKVersion). The entry points come from
# platform_aax_module_entry; the sources define GetEffectDescriptions and
# DllMain. The bundle folder is kept in the target property AAX_BUNDLE_DIR.
include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/PluginBundle.cmake)

function(zv_add_aax_bundle target)
  cmake_parse_arguments(B "" "NAME;OUTPUT_DIRECTORY" "SOURCES;LIBS" ${ARGN})
  # An empty OUTPUT_DIRECTORY reaches zv_add_plugin_bundle as none given.
  zv_add_plugin_bundle(${target} NAME ${B_NAME} EXTENSION aaxplugin OUTPUT_DIRECTORY ${B_OUTPUT_DIRECTORY}
    EXPORTS ACFRegisterPlugin ACFStartup ACFShutdown ACFCanUnloadNow ACFGetSDKVersion
    SOURCES ${B_SOURCES} $<TARGET_OBJECTS:platform_aax_module_entry>
    LIBS platform_aax ${B_LIBS})
  get_target_property(bundle_dir ${target} BUNDLE_DIR)
  set_target_properties(${target} PROPERTIES AAX_BUNDLE_DIR ${bundle_dir})
endfunction()
