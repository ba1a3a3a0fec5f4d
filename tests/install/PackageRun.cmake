# Builds the Debian package of the built game and checks it as dpkg would see it: its
# dependencies name the libraries the game links and the fonts it reads, it holds the
# desktop tree under /usr, and the game unpacked from it starts.
#   cmake -DBUILD_DIR=... -DWORK_DIR=... -DAPP_ID=... -DVERSION=... -DCPACK=... -P PackageRun.cmake
include(${CMAKE_CURRENT_LIST_DIR}/InstallChecks.cmake)

file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CPACK} -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${WORK_DIR}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cpack -G DEB failed (${rc}): ${out}${err}")
endif()
file(GLOB debs ${WORK_DIR}/airport-parking_${VERSION}_*.deb)
list(LENGTH debs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one airport-parking_${VERSION}_*.deb, found: ${debs}")
endif()

execute_process(COMMAND dpkg-deb --field ${debs} Depends OUTPUT_VARIABLE depends
                OUTPUT_STRIP_TRAILING_WHITESPACE)
foreach(package libsdl2-2.0-0 libsdl2-mixer-2.0-0 libbullet libsqlite3-0 libgles2 libegl1
                fonts-dejavu-core)
  string(FIND "${depends}" "${package}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the package does not depend on ${package}: Depends: ${depends}")
  endif()
endforeach()

set(root ${WORK_DIR}/root)
execute_process(COMMAND dpkg-deb --extract ${debs} ${root} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "dpkg-deb --extract failed (${rc})")
endif()
expect_installed_tree(${root}/usr ${APP_ID})
expect_version(${root}/usr/bin/airport-parking ${VERSION})
expect_starts_in(${root}/usr/bin/airport-parking MainMenu ${WORK_DIR}/run)
