# The desktop install. `cmake --install` lays the game out where a Linux desktop looks for
# it (GNUInstallDirs): the binary, its assets under share/airport-parking, a launcher entry,
# icons in the hicolor sizes and the AppStream metadata. `cpack -G DEB` wraps the same tree
# in a Debian package. The installed binary finds its assets from where it lies, so an
# installed game needs no --assets and a prefix can be moved as a whole.

# --version prints this; the browser build has it too.
target_compile_definitions(airport-parking PRIVATE AP_VERSION="${PROJECT_VERSION}")

if(EMSCRIPTEN OR AP_WEB)
  return()
endif()

include(GNUInstallDirs)

set(AP_APP_ID com.airportparking.game)
# The day PROJECT_VERSION came out, for the metadata's release list: change both together.
set(AP_RELEASE_DATE 2027-01-01)
set(ap_share_dir ${CMAKE_INSTALL_DATADIR}/airport-parking)

# The path from the installed binary to the installed assets, relative so that the prefix
# given to cmake --install (or the package's /usr) does not matter.
file(RELATIVE_PATH ap_assets_from_bin ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/airport-parking/assets)
target_compile_definitions(airport-parking PRIVATE AP_INSTALLED_ASSETS="${ap_assets_from_bin}")

install(TARGETS airport-parking RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${ap_share_dir}/assets
        PATTERN "*.md" EXCLUDE)

# Icons, drawn by our own code at build time in every size the desktop asks for.
set(ap_icon_sizes 16 24 32 48 64 128 256 512)
set(ap_icon_dir ${CMAKE_BINARY_DIR}/icons)
add_executable(draw-icon ${CMAKE_SOURCE_DIR}/desktop/DrawIcon.cpp)
target_link_libraries(draw-icon PRIVATE PkgConfig::STB)
set(ap_icons)
foreach(size IN LISTS ap_icon_sizes)
  list(APPEND ap_icons ${ap_icon_dir}/${size}x${size}/${AP_APP_ID}.png)
endforeach()
add_custom_command(OUTPUT ${ap_icons}
                   COMMAND draw-icon ${ap_icon_dir} ${AP_APP_ID} ${ap_icon_sizes}
                   DEPENDS draw-icon
                   COMMENT "Drawing the desktop icons")
add_custom_target(desktop-icons ALL DEPENDS ${ap_icons})
foreach(size IN LISTS ap_icon_sizes)
  install(FILES ${ap_icon_dir}/${size}x${size}/${AP_APP_ID}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

install(FILES ${CMAKE_SOURCE_DIR}/desktop/${AP_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${CMAKE_SOURCE_DIR}/desktop/${AP_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/${AP_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${AP_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The Debian package. Its library dependencies come from dpkg-shlibdeps, read off what the
# binary links; the fonts are read at run time and SDL opens EGL itself, so no linker sees
# those two.
set(CPACK_PACKAGE_NAME airport-parking)
set(CPACK_PACKAGE_VENDOR "The Airport Parking developers")
set(CPACK_PACKAGE_CONTACT "The Airport Parking developers <airport-parking@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D driving-and-parking game set at an airport")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Pick a car or a motorbike, work through the levels, and bring trucks, oil tankers and "
       "even a cargo plane to a stop inside the parking target, against the clock or at leisure.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libegl1")
# Mesa's drivers give the GLES context, on screen and offscreen alike.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libegl-mesa0, libgl1-mesa-dri")
include(CPack)

# The install and the package, checked from the outside; the desktop's own validators check
# the launcher entry and the metadata where Debian has them.
if(AP_BUILD_TESTS)
  enable_testing()
  set(ap_install_test_dir ${CMAKE_BINARY_DIR}/install-test)
  set(ap_install_args -DBUILD_DIR=${CMAKE_BINARY_DIR} -DAPP_ID=${AP_APP_ID}
      -DVERSION=${PROJECT_VERSION})
  add_test(NAME install.RunsFromAnyPrefix
           COMMAND ${CMAKE_COMMAND} ${ap_install_args} -DPREFIX=${ap_install_test_dir}/prefix
                   -DPROBE_SCENE=${CMAKE_SOURCE_DIR}/tests/fixtures/app/scenes/AppBasic.json
                   -P ${CMAKE_SOURCE_DIR}/tests/install/InstallRun.cmake)
  set_tests_properties(install.RunsFromAnyPrefix PROPERTIES
                       LABELS "e2e;install" FIXTURES_SETUP installed_prefix)

  set(ap_installed ${ap_install_test_dir}/prefix/${CMAKE_INSTALL_DATADIR})
  set(ap_validators
      "desktop-file-validate\;${ap_installed}/applications/${AP_APP_ID}.desktop"
      "appstreamcli\;validate\;--no-net\;${ap_installed}/metainfo/${AP_APP_ID}.metainfo.xml")
  foreach(validator IN LISTS ap_validators)
    list(GET validator 0 tool)
    find_program(ap_${tool} ${tool})
    if(ap_${tool})
      list(POP_FRONT validator)
      add_test(NAME install.${tool} COMMAND ${ap_${tool}} ${validator})
    else()
      add_test(NAME install.${tool} COMMAND ${CMAKE_COMMAND} -E echo "${tool} not installed: skipped")
      set_tests_properties(install.${tool} PROPERTIES SKIP_REGULAR_EXPRESSION "not installed: skipped")
    endif()
    set_tests_properties(install.${tool} PROPERTIES
                         LABELS "e2e;install" FIXTURES_REQUIRED installed_prefix)
  endforeach()

  find_program(ap_dpkg_shlibdeps dpkg-shlibdeps)
  if(ap_dpkg_shlibdeps)
    add_test(NAME install.DebianPackage
             COMMAND ${CMAKE_COMMAND} ${ap_install_args} -DWORK_DIR=${ap_install_test_dir}/deb
                     -DCPACK=${CMAKE_CPACK_COMMAND}
                     -P ${CMAKE_SOURCE_DIR}/tests/install/PackageRun.cmake)
  else()
    add_test(NAME install.DebianPackage
             COMMAND ${CMAKE_COMMAND} -E echo "dpkg-shlibdeps not installed: skipped")
    set_tests_properties(install.DebianPackage PROPERTIES
                         SKIP_REGULAR_EXPRESSION "not installed: skipped")
  endif()
  set_tests_properties(install.DebianPackage PROPERTIES LABELS "e2e;install" TIMEOUT 600)
endif()
