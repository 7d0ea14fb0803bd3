# Writes a manual page to OUTPUT and its compressed copy to OUTPUT.gz, from TEMPLATE:
#   @DATE@     the build's date, YYYY-MM-DD (SOURCE_DATE_EPOCH, when set, makes it reproducible)
#   @VERSION@  VERSION, for a page that no program fills
# With PROGRAM, the rest is what `PROGRAM --man-page TEMPLATE` prints (the tables of its --help).
# A program that fails leaves no page, so the build stops instead of shipping a page without
# its commands.
cmake_minimum_required(VERSION 3.25)
string(TIMESTAMP date "%Y-%m-%d" UTC)
file(READ ${TEMPLATE} text)
string(REPLACE "@DATE@" "${date}" text "${text}")
if(PROGRAM)
  set(dated ${OUTPUT}.in)
  file(WRITE ${dated} "${text}")
  execute_process(COMMAND ${PROGRAM} --man-page ${dated}
                  OUTPUT_VARIABLE page ERROR_VARIABLE error RESULT_VARIABLE status)
  file(REMOVE ${dated})
  if(NOT status EQUAL 0)
    file(REMOVE ${OUTPUT} ${OUTPUT}.gz)
    message(FATAL_ERROR "${PROGRAM} --man-page ${TEMPLATE} failed (${status}): ${error}")
  endif()
else()
  string(REPLACE "@VERSION@" "${VERSION}" page "${text}")
  if(page MATCHES "@[A-Z]+@")
    message(FATAL_ERROR "${TEMPLATE}: nothing for ${CMAKE_MATCH_0}")
  endif()
endif()
file(WRITE ${OUTPUT} "${page}")
# Debian's way: the highest compression, without the name and time stamp of the input.
execute_process(COMMAND gzip -9nc ${OUTPUT} OUTPUT_FILE ${OUTPUT}.gz RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE ${OUTPUT} ${OUTPUT}.gz)
  message(FATAL_ERROR "gzip could not compress ${OUTPUT}")
endif()
