# The browser build (the `wasm` preset, Debian's emscripten): the libraries that scripts/web_deps.sh built
# from Debian's sources, found by full path, since emscripten would take -lSDL2_mixer and the like as its
# own "ports" and fetch them from the network.
set(TIGA_WEB_PREFIX "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "Libraries built for the browser")
if(NOT EXISTS "${TIGA_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "no libraries for the browser under ${TIGA_WEB_PREFIX}: run scripts/web_deps.sh (make web does)")
endif()

# Exceptions are the language's, the JSON reader's and the scene reader's way of saying no.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# libc++ 13 has only the experimental coroutines (platform/coroutine_compat.h); clang 14 warns at every
# coroutine that their support will go, which is known and changes nothing here.
add_compile_options(-Wno-deprecated-experimental-coroutine)

add_library(tiga_web_json INTERFACE)
target_include_directories(tiga_web_json SYSTEM INTERFACE "${TIGA_WEB_PREFIX}/include")
add_library(nlohmann_json::nlohmann_json ALIAS tiga_web_json)

add_library(tiga_web_pugixml INTERFACE)
target_include_directories(tiga_web_pugixml SYSTEM INTERFACE "${TIGA_WEB_PREFIX}/include")
target_link_libraries(tiga_web_pugixml INTERFACE "${TIGA_WEB_PREFIX}/lib/libpugixml.a")
add_library(pugixml::pugixml ALIAS tiga_web_pugixml)

add_library(tiga_web_sdl INTERFACE)
target_include_directories(tiga_web_sdl SYSTEM INTERFACE "${TIGA_WEB_PREFIX}/include/SDL2" "${TIGA_WEB_PREFIX}/include")
# Order matters for static libraries: each before what it uses.
foreach(lib SDL2_ttf SDL2_mixer freetype png16 z SDL2)
  target_link_libraries(tiga_web_sdl INTERFACE "${TIGA_WEB_PREFIX}/lib/lib${lib}.a")
endforeach()
set(TIGA_SDL_LIBRARIES tiga_web_sdl)
set(TIGA_DOWNLOAD_LIBRARIES "")

# What both programs link with: the browser's fetch, memory that grows with the content, and the two
# library functions that a self-built SDL2's sound reaches for (named in a file: their names begin with $,
# which no shell quoting carries through CMake and Ninja intact).
set(TIGA_WEB_COMMON_LINK
  -sFETCH=1 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/web_library_funcs.json")

# Node runs the wasm of a test without its experimental fetch, which would try to fetch the wasm file.
set(CMAKE_CROSSCOMPILING_EMULATOR "node;--no-experimental-fetch" CACHE STRING "Runs the tests' wasm" FORCE)

# Two programs of the same libraries:
# - `tiga`, the command line under node on the real file system, for the scenarios and `tiga check`;
# - `tiga_page`, the game in a page: build/web/index.html with the script, the wasm and the content.
function(tiga_web_targets)
  target_link_options(tiga PRIVATE ${TIGA_WEB_COMMON_LINK} -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sENVIRONMENT=node
                      -sTOTAL_STACK=8MB)

  set(page_dir "${CMAKE_SOURCE_DIR}/build/web")
  # The content made smaller for the download (scripts/web_content.sh), packed from build/wasm/content.
  set(packed "${CMAKE_BINARY_DIR}/content")
  file(GLOB_RECURSE content_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/content/*")
  file(GLOB page_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/web/*")
  add_custom_command(OUTPUT "${packed}.stamp"
    COMMAND "${CMAKE_SOURCE_DIR}/scripts/web_content.sh" "${CMAKE_SOURCE_DIR}/content" "${packed}"
    COMMAND ${CMAKE_COMMAND} -E touch "${packed}.stamp"
    DEPENDS ${content_files} "${CMAKE_SOURCE_DIR}/scripts/web_content.sh" "${CMAKE_SOURCE_DIR}/scripts/web_fonts.py"
    COMMENT "Packing the content for the page" VERBATIM)
  add_custom_target(tiga_page_content DEPENDS "${packed}.stamp")
  add_executable(tiga_page app/web_main.cpp)
  add_dependencies(tiga_page tiga_page_content)
  target_link_libraries(tiga_page PRIVATE tiga_app)
  set_target_properties(tiga_page PROPERTIES OUTPUT_NAME index SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY "${page_dir}"
                        LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/shell.html")
  # ASYNCIFY lets the frame loop sleep as it does on the desktop, which gives the browser its turn to show
  # the frame and take input; MINIFY_HTML=0, since emscripten 3.1.6's HTML minifier fails at -Os.
  target_link_options(tiga_page PRIVATE ${TIGA_WEB_COMMON_LINK} -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
                      -sTOTAL_STACK=8MB -sENVIRONMENT=web -lidbfs.js -sMINIFY_HTML=0
                      "-sEXPORTED_FUNCTIONS=['_main','_tiga_web_back']" "-sEXPORTED_RUNTIME_METHODS=['FS']"
                      --shell-file "${CMAKE_SOURCE_DIR}/web/shell.html"
                      --preload-file "${packed}@/content")
  # The page's other files beside it: the manifest, the service worker with the list of what it keeps,
  # the icons.
  add_custom_command(TARGET tiga_page POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DPAGE_DIR=${page_dir} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
            -P "${CMAKE_SOURCE_DIR}/cmake/web_page_files.cmake"
    VERBATIM)
  set_property(TARGET tiga_page APPEND PROPERTY LINK_DEPENDS "${packed}.stamp" ${page_files})
endfunction()
