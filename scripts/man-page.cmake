# Writes PROGRAM's manual page to OUTPUT: what `PROGRAM --man-page TEMPLATE` prints. A program
# that fails leaves no page, so the build stops instead of shipping a page without its commands.
execute_process(COMMAND ${PROGRAM} --man-page ${TEMPLATE}
                OUTPUT_VARIABLE page ERROR_VARIABLE error RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE ${OUTPUT})
  message(FATAL_ERROR "${PROGRAM} --man-page ${TEMPLATE} failed (${status}): ${error}")
endif()
file(WRITE ${OUTPUT} "${page}")
