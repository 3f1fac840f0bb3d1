# The program binary itself under a virtual X server (the server start of
# bildschirmfoto.cmake), driven by keys through the window system: it ends
# through its menu with exit code 0, also after the scanner was asked for.
# Skipped (exit code 77) without Xvfb or the server's test extension.
# Xlib alone (the test extension is opened at run time): the whole X11
# package search looks for some forty libraries.
find_path(KV_XLIB_KOPF X11/Xlib.h)
find_library(KV_XLIB X11)
if(NOT KV_XLIB_KOPF OR NOT KV_XLIB)
  message(STATUS "programmende_xvfb: no X11 headers (libx11-dev), the test is left out")
  return()
endif()
add_executable(programmende_xvfb ${CMAKE_CURRENT_LIST_DIR}/programmende_xvfb.cc)
target_link_libraries(programmende_xvfb PRIVATE ${KV_XLIB} ${CMAKE_DL_LIBS} kv_testtemp)
target_include_directories(programmende_xvfb PRIVATE ${PROJECT_SOURCE_DIR}/tests ${KV_XLIB_KOPF})
target_compile_options(programmende_xvfb PRIVATE -Wall -Wextra)
target_compile_definitions(programmende_xvfb PRIVATE KV_PROGRAMM="$<TARGET_FILE:kartevo>")
add_dependencies(programmende_xvfb kartevo)
add_test(NAME programmende_xvfb
  COMMAND bildschirmfoto_pruefen $<TARGET_FILE:programmende_xvfb> ${CMAKE_CURRENT_BINARY_DIR}/programmendetest --ausfuehren)
set_tests_properties(programmende_xvfb PROPERTIES
  LABELS "app;bildschirmfoto" SKIP_RETURN_CODE 77 TIMEOUT 300)
