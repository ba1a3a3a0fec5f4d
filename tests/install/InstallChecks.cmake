# Checks shared by the install and package tests: each stops the test with a message
# naming what is missing or wrong.

# Everything a desktop needs of the game, under PREFIX.
function(expect_installed_tree prefix app_id)
  set(wanted bin/airport-parking share/airport-parking/assets/scenes/MainMenu.json
      share/applications/${app_id}.desktop share/metainfo/${app_id}.metainfo.xml)
  foreach(size 16 24 32 48 64 128 256 512)
    list(APPEND wanted share/icons/hicolor/${size}x${size}/apps/${app_id}.png)
  endforeach()
  foreach(file IN LISTS wanted)
    if(NOT EXISTS ${prefix}/${file})
      message(FATAL_ERROR "not installed: ${file}")
    endif()
  endforeach()
  file(GLOB_RECURSE notes ${prefix}/share/airport-parking/*.md)
  if(notes)
    message(FATAL_ERROR "development notes installed: ${notes}")
  endif()
endfunction()

function(expect_version binary version)
  execute_process(COMMAND ${binary} --version RESULT_VARIABLE rc OUTPUT_VARIABLE out
                  ERROR_VARIABLE err OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT rc EQUAL 0 OR NOT out STREQUAL "airport-parking ${version}")
    message(FATAL_ERROR "${binary} --version: exit ${rc}, printed '${out}' ${err}")
  endif()
endfunction()

# Starts BINARY headless for a second of play with its store in DIR and no --assets, and
# expects a clean exit in SCENE.
function(expect_starts_in binary scene dir)
  cmake_parse_arguments(ARG "" "" "ARGS" ${ARGN})
  list(JOIN ARG_ARGS " " shown)
  file(REMOVE_RECURSE ${dir})
  file(MAKE_DIRECTORY ${dir})
  execute_process(COMMAND ${binary} --headless --data-dir ${dir}/data --quit-after 1
                          --dump-state ${dir}/dump.json ${ARG_ARGS}
                  WORKING_DIRECTORY ${dir} RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${binary} ${shown}: exit ${rc}\n${err}")
  endif()
  file(READ ${dir}/dump.json dump)
  string(JSON got ERROR_VARIABLE why GET "${dump}" scene)
  if(NOT got STREQUAL scene)
    message(FATAL_ERROR "${binary} ${shown}: ended in scene '${got}' ${why}, not '${scene}'")
  endif()
endfunction()
