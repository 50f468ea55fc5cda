# Runs the picture generator into SCRATCH and compares every picture byte for
# byte with the committed one in COMMITTED. On a difference, remake them with
#   cmake --build <build> --target pictures
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH})
execute_process(COMMAND ${GENERATOR} ${FONTS} ${SCRATCH} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "picturegen failed: ${result}")
endif()
foreach(name background.png eq-gain-bkg.png button.png q-select.png)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${SCRATCH}/${name} ${COMMITTED}/${name}
                  RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(FATAL_ERROR "${name} differs from what picturegen draws; run the 'pictures' target")
  endif()
endforeach()
