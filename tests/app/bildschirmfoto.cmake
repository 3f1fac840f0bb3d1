# Screenshot smoke test of the real main window under a virtual X server.
# Included from tests/CMakeLists.txt; skipped (exit code 77) without Xvfb.
add_executable(bildschirmfoto_pruefen ${CMAKE_CURRENT_LIST_DIR}/bildschirmfoto_pruefen.cc)
target_link_libraries(bildschirmfoto_pruefen PRIVATE Qt6::Gui)
add_test(NAME bildschirmfoto
  COMMAND bildschirmfoto_pruefen $<TARGET_FILE:kartevo> ${CMAKE_CURRENT_BINARY_DIR}/bildschirmfoto)
set_tests_properties(bildschirmfoto PROPERTIES
  LABELS "app;bildschirmfoto" SKIP_RETURN_CODE 77 TIMEOUT 150)
