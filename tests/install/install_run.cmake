# Installs the build into a fresh prefix, as a player's `cmake --install` would, and checks that
# the installed game runs from another folder on its installed content, with its desktop entry
# and its icons where a Debian desktop looks for them.
#   cmake -DBUILD=<build dir> -DWORK=<scratch dir> -P install_run.cmake
set(prefix ${WORK}/prefix)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/elsewhere ${WORK}/data)

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${out}")
endif()

foreach(f bin/korvex share/korvex/content/build.json share/applications/korvex.desktop
          share/icons/hicolor/scalable/apps/korvex.svg)
  if(NOT EXISTS ${prefix}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
# Each PNG is the size its folder says (the width and height in its IHDR chunk).
foreach(size 16 32 48 256)
  set(png ${prefix}/share/icons/hicolor/${size}x${size}/apps/korvex.png)
  if(NOT EXISTS ${png})
    message(FATAL_ERROR "not installed: the ${size}x${size} icon")
  endif()
  file(READ ${png} header OFFSET 16 LIMIT 8 HEX)
  math(EXPR want "${size}" OUTPUT_FORMAT HEXADECIMAL)
  string(SUBSTRING "${want}" 2 -1 want)
  string(LENGTH "${want}" n)
  while(n LESS 8)
    string(PREPEND want "0")
    string(LENGTH "${want}" n)
  endwhile()
  if(NOT header STREQUAL "${want}${want}")
    message(FATAL_ERROR "the ${size}x${size} icon's header reads ${header}")
  endif()
endforeach()

# From a folder that is neither the build nor the source.
set(run ${prefix}/bin/korvex --headless --level 1 --seconds 5 --data-dir ${WORK}/data)
execute_process(COMMAND ${run} WORKING_DIRECTORY ${WORK}/elsewhere
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "\"outcome\":\"running\"")
  message(FATAL_ERROR "the installed game did not play (exit ${rc}):\n${out}\n${err}")
endif()
# And it is the installed content it read: spoiling it spoils the run.
file(WRITE ${prefix}/share/korvex/content/scenes/levels/level_1.json "{")
execute_process(COMMAND ${run} WORKING_DIRECTORY ${WORK}/elsewhere
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "scenes/levels/level_1.json: /: malformed JSON")
  message(FATAL_ERROR "the installed game did not read its installed content (exit ${rc}):\n${err}")
endif()

find_program(validate desktop-file-validate)
if(NOT validate)
  message(FATAL_ERROR "desktop-file-validate is missing (Debian package desktop-file-utils)")
endif()
execute_process(COMMAND ${validate} ${prefix}/share/applications/korvex.desktop
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "")
  message(FATAL_ERROR "the desktop entry does not validate:\n${out}")
endif()
file(REMOVE_RECURSE ${WORK})
