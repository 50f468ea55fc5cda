# zv_add_subdirectories(<folders...>)
#
# Adds each folder to the build. A folder named here must exist with a
# CMakeLists.txt of its own: a missing one stops the configuration instead of
# silently dropping a part of the product and its tests while CI stays green.
# Which wrappers are built is chosen with options (ZV_BUILD_VST3,
# ZV_BUILD_AAX), never by the presence of a folder.
include_guard(GLOBAL)

function(zv_add_subdirectories)
  foreach(dir IN LISTS ARGN)
    if(NOT EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt")
      message(FATAL_ERROR "zv_add_subdirectories: ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt is missing")
    endif()
    add_subdirectory(${dir})
  endforeach()
endfunction()

# zv_require_targets(<who> <targets...>): stops the configuration when one of
# the targets does not exist.
function(zv_require_targets who)
  foreach(target IN LISTS ARGN)
    if(NOT TARGET ${target})
      message(FATAL_ERROR "${who} needs the target ${target}, which is missing")
    endif()
  endforeach()
endfunction()
