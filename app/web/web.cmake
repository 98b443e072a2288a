# The browser build (Emscripten): the libraries come from scripts/web_deps.sh's prefix, linked
# by path (a bare -lSDL2_mixer would make emcc reach for its own downloaded port), and the game
# becomes korvex.html/.js/.wasm/.data beside the page's manifest and icon.
set(KORVEX_WEB_PREFIX "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH
    "Libraries built for the browser by scripts/web_deps.sh")
if(NOT EXISTS "${KORVEX_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "no browser libraries in ${KORVEX_WEB_PREFIX}: run scripts/web_deps.sh")
endif()

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE "${KORVEX_WEB_PREFIX}/include/SDL2")
target_link_libraries(PkgConfig::SDL2 INTERFACE
  "${KORVEX_WEB_PREFIX}/lib/libSDL2_ttf.a" "${KORVEX_WEB_PREFIX}/lib/libSDL2_mixer.a"
  "${KORVEX_WEB_PREFIX}/lib/libSDL2_image.a" "${KORVEX_WEB_PREFIX}/lib/libfreetype.a"
  "${KORVEX_WEB_PREFIX}/lib/libSDL2.a")

# The particle code's four-lane arithmetic (engine/particles/particle_lanes.hpp) runs on
# WebAssembly's SIMD128 directly: no -msse2, whose emulation of SSE's conversions and min/max
# costs several instructions each (a conversion is a scalar loop). The coroutine machinery of
# this libc++ lives in std::experimental (engine/core/std_compat.hpp), which clang calls
# deprecated.
add_compile_options(-msimd128 -mtail-call -Wno-deprecated-experimental-coroutine)

function(korvex_web_page target)
  set_target_properties(${target} PROPERTIES SUFFIX ".html")
  set(page "${CMAKE_SOURCE_DIR}/app/web")
  set(fonts /usr/share/fonts/truetype/dejavu)
  target_link_options(${target} PRIVATE
    "SHELL:--shell-file ${page}/korvex.html"
    "SHELL:--pre-js ${page}/korvex_saves.js" "SHELL:--pre-js ${page}/korvex_pre.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
    "SHELL:--preload-file ${fonts}/DejaVuSans.ttf@${fonts}/DejaVuSans.ttf"
    "SHELL:--preload-file ${fonts}/DejaVuSans-Bold.ttf@${fonts}/DejaVuSans-Bold.ttf"
    -sMINIFY_HTML=0 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sTOTAL_STACK=4194304 -sEXIT_RUNTIME=0
    -sEXPORTED_FUNCTIONS=_main,_korvex_state,_emscripten_set_main_loop_timing -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${page}/library_funcs.json")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    "${page}/korvex.html" "${page}/korvex_saves.js" "${page}/korvex_pre.js")
  foreach(file manifest.webmanifest icon.svg)
    configure_file("${page}/${file}" "${CMAKE_BINARY_DIR}/${file}" COPYONLY)
  endforeach()
endfunction()

# A command-line program run by Node (node build/web/NAME.js ...), as the benchmark is.
function(korvex_web_node_program target)
  target_link_options(${target} PRIVATE -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=134217728 -sEXIT_RUNTIME=1
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/app/web/library_funcs.json")
endfunction()
