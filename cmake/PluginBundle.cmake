# zv_add_plugin_bundle(<target> NAME <name> EXTENSION <ext> EXPORTS <symbols...>
#                      SOURCES <files...> [LIBS <targets...>] [OUTPUT_DIRECTORY <dir>])
#
# Builds a plug-in module as a Linux bundle folder:
#   <dir>/<name>.<ext>/Contents/<arch>-linux/<name>.so   (<dir> defaults to the build root)
# The module is a shared library with hidden visibility; a version script lets
# only the EXPORTS out, and --no-undefined / -z defs make a missing symbol a
# link error rather than a host's load failure. The bundle folder is kept in
# the target property BUNDLE_DIR. Used by zv_add_vst3_bundle and zv_add_aax_bundle.
include_guard(GLOBAL)

function(zv_add_plugin_bundle target)
  cmake_parse_arguments(B "" "NAME;EXTENSION;OUTPUT_DIRECTORY" "EXPORTS;SOURCES;LIBS" ${ARGN})
  foreach(required NAME EXTENSION EXPORTS SOURCES)
    if(NOT B_${required})
      message(FATAL_ERROR "zv_add_plugin_bundle(${target}): ${required} is required")
    endif()
  endforeach()
  if(NOT B_OUTPUT_DIRECTORY)
    set(B_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  endif()

  # The binary folder is named after `uname -m`.
  set(arch ${CMAKE_SYSTEM_PROCESSOR})
  if(arch MATCHES "^(AMD64|amd64)$")
    set(arch x86_64)
  endif()
  set(bundle_dir ${B_OUTPUT_DIRECTORY}/${B_NAME}.${B_EXTENSION})

  # Rewritten only when its text changes, so modules relink only then.
  list(JOIN B_EXPORTS ";\n    " globals)
  set(export_map ${CMAKE_BINARY_DIR}/cmake/${B_EXTENSION}-module-exports.map)
  file(CONFIGURE OUTPUT ${export_map} CONTENT "{\n  global:\n    ${globals};\n  local:\n    *;\n};\n")

  add_library(${target} MODULE ${B_SOURCES})
  target_link_libraries(${target} PRIVATE ${B_LIBS})
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    OUTPUT_NAME ${B_NAME}
    SUFFIX ".so"
    LIBRARY_OUTPUT_DIRECTORY ${bundle_dir}/Contents/${arch}-linux
    BUNDLE_DIR ${bundle_dir}
    LINK_DEPENDS ${export_map})
  target_link_options(${target} PRIVATE
    -Wl,--version-script=${export_map} -Wl,--no-undefined -Wl,-z,defs)
endfunction()
