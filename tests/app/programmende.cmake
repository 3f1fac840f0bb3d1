# The program binary itself under a virtual X server (the server start of
# bildschirmfoto.cmake), driven by keys through the window system: it ends
# through its menu with exit code 0, also after the scanner was asked for.
# Skipped (exit code 77) without Xvfb or the server's test extension.
find_package(X11)
if(NOT X11_FOUND)
  message(STATUS "programmende_xvfb: no X11 headers (libx11-dev), the test is left out")
  return()
endif()
add_executable(programmende_xvfb ${CMAKE_CURRENT_LIST_DIR}/programmende_xvfb.cc)
target_link_libraries(programmende_xvfb PRIVATE X11::X11 ${CMAKE_DL_LIBS} kv_testtemp)
target_include_directories(programmende_xvfb PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_compile_options(programmende_xvfb PRIVATE -Wall -Wextra)
target_compile_definitions(programmende_xvfb PRIVATE KV_PROGRAMM="$<TARGET_FILE:kartevo>")
add_dependencies(programmende_xvfb kartevo)
add_test(NAME programmende_xvfb
  COMMAND bildschirmfoto_pruefen $<TARGET_FILE:programmende_xvfb> ${CMAKE_CURRENT_BINARY_DIR}/programmendetest --ausfuehren)
set_tests_properties(programmende_xvfb PROPERTIES
  LABELS "app;bildschirmfoto" SKIP_RETURN_CODE 77 TIMEOUT 300)
