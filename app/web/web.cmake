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
  # The two fonts cut to the characters the game's texts use (printable ASCII, Latin-1 and a
  # few marks): about 2% of their size in the data file. The game finds them where it would
  # find Debian's.
  # Debian's Python, which python3-fonttools serves, before any other on the path.
  find_program(KORVEX_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
  find_program(KORVEX_PYTHON python3 REQUIRED)
  execute_process(COMMAND ${KORVEX_PYTHON} -c "import fontTools.subset"
    RESULT_VARIABLE no_fonttools OUTPUT_QUIET ERROR_QUIET)
  if(no_fonttools)
    message(FATAL_ERROR "the fonts are cut with fontTools: apt-get install python3-fonttools")
  endif()
  set(cut "${CMAKE_BINARY_DIR}/fonts")
  set(cut_fonts)
  foreach(font DejaVuSans DejaVuSans-Bold)
    add_custom_command(OUTPUT "${cut}/${font}.ttf"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${cut}"
      COMMAND ${KORVEX_PYTHON} -m fontTools.subset "${fonts}/${font}.ttf" "--output-file=${cut}/${font}.ttf"
        "--unicodes=U+0020-007E,U+00A0-00FF,U+2013-2014,U+2018-201D,U+2022,U+2026,U+FFFD"
        --layout-features=kern --no-hinting
      DEPENDS "${fonts}/${font}.ttf"
      COMMENT "Cutting ${font} to the game's characters")
    list(APPEND cut_fonts "${cut}/${font}.ttf")
  endforeach()
  add_custom_target(${target}_fonts DEPENDS ${cut_fonts})
  add_dependencies(${target} ${target}_fonts)
  target_link_options(${target} PRIVATE
    "SHELL:--shell-file ${page}/korvex.html"
    "SHELL:--pre-js ${page}/korvex_saves.js" "SHELL:--pre-js ${page}/korvex_pre.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
    "SHELL:--preload-file ${cut}/DejaVuSans.ttf@${fonts}/DejaVuSans.ttf"
    "SHELL:--preload-file ${cut}/DejaVuSans-Bold.ttf@${fonts}/DejaVuSans-Bold.ttf"
    -sMINIFY_HTML=0 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sTOTAL_STACK=4194304 -sEXIT_RUNTIME=0
    -sEXPORTED_FUNCTIONS=_main,_korvex_state,_emscripten_set_main_loop_timing -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${page}/library_funcs.json")
  # korvex.data is packed at link time: a changed content file links again.
  file(GLOB_RECURSE content_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/content/*")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    "${page}/korvex.html" "${page}/korvex_saves.js" "${page}/korvex_pre.js" ${cut_fonts}
    ${content_files})
  foreach(file manifest.webmanifest icon.svg)
    configure_file("${page}/${file}" "${CMAKE_BINARY_DIR}/${file}" COPYONLY)
  endforeach()
  # The home-screen icons, drawn by scripts/web_icons.sh and kept in the repository.
  file(GLOB icons "${page}/icons/*.png")
  foreach(icon IN LISTS icons)
    get_filename_component(name "${icon}" NAME)
    configure_file("${icon}" "${CMAKE_BINARY_DIR}/icons/${name}" COPYONLY)
  endforeach()
  # The offline cache's service worker and the compressed copies, once the files are there.
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} "-DDIR=${CMAKE_BINARY_DIR}" "-DPAGE=${page}"
      -P "${page}/web_finish.cmake"
    COMMENT "Naming the offline cache after this build")
endfunction()

# A command-line program run by Node (node build/web/NAME.js ...), as the benchmark is.
function(korvex_web_node_program target)
  target_link_options(${target} PRIVATE -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=134217728 -sEXIT_RUNTIME=1
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/app/web/library_funcs.json")
endfunction()
