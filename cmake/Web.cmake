# The browser build: the same targets the desktop build finds on the system, made from the
# libraries scripts/web compiled with emscripten (AP_WEB_PREFIX) and, for the header-only
# ones, from the machine's own headers, each folder put on the path alone so that no host
# system header can leak into the build.
set(AP_WEB_PREFIX "" CACHE PATH "Where scripts/web installed the web libraries")
if(NOT AP_WEB_PREFIX)
  message(FATAL_ERROR "AP_WEB needs AP_WEB_PREFIX (run scripts/web)")
endif()

set(ap_host_headers ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${ap_host_headers})
foreach(dir glm nlohmann CLI stb)
  if(NOT EXISTS ${ap_host_headers}/${dir})
    file(CREATE_LINK /usr/include/${dir} ${ap_host_headers}/${dir} SYMBOLIC)
  endif()
endforeach()

function(ap_web_target name)
  cmake_parse_arguments(ARG "" "" "INCLUDES;LIBS;OPTIONS;LINK" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} SYSTEM INTERFACE ${ARG_INCLUDES})
  target_link_libraries(${name} INTERFACE ${ARG_LIBS})
  target_compile_options(${name} INTERFACE ${ARG_OPTIONS})
  target_link_options(${name} INTERFACE ${ARG_LINK})
endfunction()

set(p ${AP_WEB_PREFIX})
ap_web_target(glm::glm INCLUDES ${ap_host_headers})
ap_web_target(nlohmann_json::nlohmann_json INCLUDES ${ap_host_headers})
ap_web_target(CLI11::CLI11 INCLUDES ${ap_host_headers})
# The desktop links Debian's libstb; here its implementations are compiled from its headers.
file(WRITE ${CMAKE_BINARY_DIR}/stb_impl.c
     "#define STB_IMAGE_IMPLEMENTATION\n#include <stb_image.h>\n"
     "#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image_write.h>\n"
     "#define STB_TRUETYPE_IMPLEMENTATION\n#include <stb_truetype.h>\n")
add_library(ap_web_stb STATIC ${CMAKE_BINARY_DIR}/stb_impl.c)
target_include_directories(ap_web_stb SYSTEM PUBLIC ${ap_host_headers}/stb)
ap_web_target(PkgConfig::STB LIBS ap_web_stb)
# SDL's sound calls helpers of the compiler's JavaScript library that only its own SDL port
# asks for; a stub library of ours asks for them instead.
ap_web_target(SDL2::SDL2 INCLUDES ${p}/include ${p}/include/SDL2 LIBS ${p}/lib/libSDL2.a
              LINK "SHELL:--js-library ${CMAKE_SOURCE_DIR}/cmake/web-sdl-deps.js"
                   -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=ap_sdl_js_deps)
ap_web_target(PkgConfig::SDL2MIXER INCLUDES ${p}/include/SDL2 LIBS ${p}/lib/libSDL2_mixer.a)
ap_web_target(SQLite::SQLite3 INCLUDES ${p}/include LIBS ${p}/lib/libsqlite3.a)
ap_web_target(PkgConfig::BULLET INCLUDES ${p}/include/bullet
              LIBS ${p}/lib/libBulletDynamics.a ${p}/lib/libBulletCollision.a ${p}/lib/libLinearMath.a)
# WebGL 2 is OpenGL ES 3.0; the page makes the context, SDL takes it over.
ap_web_target(PkgConfig::GLES LINK -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)

# The engine catches a missing reference at each callback: exceptions must work, and the
# browser's own are far cheaper than emulating them in JavaScript.
add_compile_options(-fwasm-exceptions)
# Its libc++ has coroutines only under std::experimental (see engine/core/Coroutine.h).
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)

# The packaged clang 14 crashes optimising this coroutine with wasm exceptions above -O1.
set_source_files_properties(${CMAKE_SOURCE_DIR}/game/flow/Objective.cpp PROPERTIES COMPILE_OPTIONS -O1)
