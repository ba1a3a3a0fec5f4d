# Installs the built game into a fresh prefix and starts the installed copy headless, as a
# person who ran `cmake --install` would: it must find its own assets without --assets, and
# read them rather than the source tree it was built from.
#   cmake -DBUILD_DIR=... -DPREFIX=... -DAPP_ID=... -DVERSION=... -DPROBE_SCENE=... -P InstallRun.cmake
include(${CMAKE_CURRENT_LIST_DIR}/InstallChecks.cmake)

file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}): ${err}")
endif()

expect_installed_tree(${PREFIX} ${APP_ID})
expect_version(${PREFIX}/bin/airport-parking ${VERSION})
expect_starts_in(${PREFIX}/bin/airport-parking MainMenu ${PREFIX}/run-menu)

# The installed assets win over the source tree: a scene that only the installed copy holds
# loads.
get_filename_component(probe ${PROBE_SCENE} NAME_WE)
file(COPY ${PROBE_SCENE} DESTINATION ${PREFIX}/share/airport-parking/assets/scenes)
expect_starts_in(${PREFIX}/bin/airport-parking ${probe} ${PREFIX}/run-probe ARGS --scene ${probe})

# A binary copied out with an assets folder beside it reads that folder.
set(loose ${PREFIX}/loose/bin)
file(COPY ${PREFIX}/bin/airport-parking DESTINATION ${loose})
file(COPY ${PROBE_SCENE} DESTINATION ${loose}/assets/scenes)
expect_starts_in(${loose}/airport-parking ${probe} ${PREFIX}/run-loose ARGS --scene ${probe})
