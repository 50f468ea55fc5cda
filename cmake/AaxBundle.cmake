# zv_add_aax_bundle(<target> NAME <name> SOURCES <files...> [LIBS <targets...>]
#                   [OUTPUT_DIRECTORY <dir>])
#
# Builds an AAX module as a bundle folder:
#   <dir>/<name>.aaxplugin/Contents/<arch>-linux/<name>.so  (<dir> defaults to the build root)
# The module is a shared library with hidden visibility; a version script lets
# only the five ACF entry points out (ACFRegisterPlugin, ACFStartup,
# ACFShutdown, ACFCanUnloadNow, ACFGetSDKVersion), and --no-undefined / -z defs
# make a missing symbol a link error rather than a host's load failure. The
# entry points come from platform_aax_module_entry; the sources define
# GetEffectDescriptions and DllMain. The bundle folder is kept in the target
# property AAX_BUNDLE_DIR.
include_guard(GLOBAL)

function(zv_add_aax_bundle target)
  cmake_parse_arguments(B "" "NAME;OUTPUT_DIRECTORY" "SOURCES;LIBS" ${ARGN})
  if(NOT B_NAME)
    message(FATAL_ERROR "zv_add_aax_bundle(${target}): NAME is required")
  endif()
  if(NOT B_SOURCES)
    message(FATAL_ERROR "zv_add_aax_bundle(${target}): SOURCES is required")
  endif()
  if(NOT B_OUTPUT_DIRECTORY)
    set(B_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  endif()

  set(arch ${CMAKE_SYSTEM_PROCESSOR})
  if(arch MATCHES "^(AMD64|amd64)$")
    set(arch x86_64)
  endif()
  set(bundle_dir ${B_OUTPUT_DIRECTORY}/${B_NAME}.aaxplugin)

  set(export_map ${CMAKE_BINARY_DIR}/cmake/aax-module-exports.map)
  file(CONFIGURE OUTPUT ${export_map} CONTENT
    "{\n  global:\n    ACFRegisterPlugin;\n    ACFStartup;\n    ACFShutdown;\n    ACFCanUnloadNow;\n    ACFGetSDKVersion;\n  local:\n    *;\n};\n")

  add_library(${target} MODULE ${B_SOURCES} $<TARGET_OBJECTS:platform_aax_module_entry>)
  target_link_libraries(${target} PRIVATE platform_aax ${B_LIBS})
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    OUTPUT_NAME ${B_NAME}
    SUFFIX ".so"
    LIBRARY_OUTPUT_DIRECTORY ${bundle_dir}/Contents/${arch}-linux
    AAX_BUNDLE_DIR ${bundle_dir}
    LINK_DEPENDS ${export_map})
  target_link_options(${target} PRIVATE
    -Wl,--version-script=${export_map} -Wl,--no-undefined -Wl,-z,defs)
endfunction()
