# build-web/: birdlands.html (the page), birdlands.js, birdlands.wasm, birdlands.data (assets/
# and the HUD's font, preloaded into the browser's file system at the paths the game reads).
add_executable(birdlands src/app/WebMain.cpp src/app/web/StbImageWrite.cpp)
target_link_libraries(birdlands PRIVATE bl_app bl_render)
set_target_properties(birdlands PROPERTIES SUFFIX ".html")
set(font /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
target_link_options(birdlands PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sMINIFY_HTML=0 -sINITIAL_MEMORY=134217728
  -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1 -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=['callMain','FS','IDBFS','UTF8ToString']"
  # What SDL's audio and main loop call in the page, as emscripten's own SDL port adds them.
  # (from a file: make would mangle their dollar signs)
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/src/app/web/library-functions.json"
  "-sEXPORTED_FUNCTIONS=['_main','_birdlands_report','_birdlands_save','_birdlands_widgets']"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${font}@${font}"
  "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/src/app/web/shell.html")
set_property(TARGET birdlands APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/src/app/web/shell.html")
add_custom_command(TARGET birdlands POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy "$<TARGET_FILE_DIR:birdlands>/birdlands.html" "${CMAKE_BINARY_DIR}/index.html")
