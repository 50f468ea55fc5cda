# zv_add_vst3_bundle(<target> NAME <name> SOURCES <files...> [LIBS <targets...>]
#                    [OUTPUT_DIRECTORY <dir>])
#
# Builds a VST 3 module as a Linux bundle:
#   <dir>/<name>.vst3/Contents/<arch>-linux/<name>.so      (<dir> defaults to the build root)
# The module is a shared library with hidden visibility; a version script lets
# only GetPluginFactory, InitDll, ExitDll, ModuleEntry and ModuleExit out, and
# --no-undefined / -z defs make a missing symbol a link error rather than a
# host's load failure. ModuleEntry/ModuleExit come from platform_vst3 (they call
# the module's InitDll/ExitDll); the sources define GetPluginFactory, InitDll
# and ExitDll. The bundle folder is kept in the target property VST3_BUNDLE_DIR.
include_guard(GLOBAL)

function(zv_add_vst3_bundle target)
  cmake_parse_arguments(B "" "NAME;OUTPUT_DIRECTORY" "SOURCES;LIBS" ${ARGN})
  if(NOT B_NAME)
    message(FATAL_ERROR "zv_add_vst3_bundle(${target}): NAME is required")
  endif()
  if(NOT B_SOURCES)
    message(FATAL_ERROR "zv_add_vst3_bundle(${target}): SOURCES is required")
  endif()
  if(NOT B_OUTPUT_DIRECTORY)
    set(B_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  endif()

  # The binary folder is named after `uname -m`.
  set(arch ${CMAKE_SYSTEM_PROCESSOR})
  if(arch MATCHES "^(AMD64|amd64)$")
    set(arch x86_64)
  endif()
  set(bundle_dir ${B_OUTPUT_DIRECTORY}/${B_NAME}.vst3)

  # Rewritten only when its text changes, so modules relink only then.
  set(export_map ${CMAKE_BINARY_DIR}/cmake/vst3-module-exports.map)
  file(CONFIGURE OUTPUT ${export_map} CONTENT
    "{\n  global:\n    GetPluginFactory;\n    InitDll;\n    ExitDll;\n    ModuleEntry;\n    ModuleExit;\n  local:\n    *;\n};\n")

  add_library(${target} MODULE ${B_SOURCES})
  target_link_libraries(${target} PRIVATE platform_vst3_module_entry ${B_LIBS})
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    OUTPUT_NAME ${B_NAME}
    SUFFIX ".so"
    LIBRARY_OUTPUT_DIRECTORY ${bundle_dir}/Contents/${arch}-linux
    VST3_BUNDLE_DIR ${bundle_dir}
    LINK_DEPENDS ${export_map})
  target_link_options(${target} PRIVATE
    -Wl,--version-script=${export_map} -Wl,--no-undefined -Wl,-z,defs)
endfunction()
