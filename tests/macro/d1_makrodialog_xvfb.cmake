# A macro dialog as a real window under a virtual X server (the server start
# of tests/app/bildschirmfoto.cmake); skipped (exit code 77) without Xvfb.
add_executable(makrodialog_xvfb ${CMAKE_CURRENT_LIST_DIR}/d1_makrodialog_xvfb.cc)
target_link_libraries(makrodialog_xvfb PRIVATE kv_macro Qt6::Widgets Qt6::Test kv_testtemp)
target_include_directories(makrodialog_xvfb PRIVATE ${PROJECT_SOURCE_DIR}/tests)
kv_testuebersetzung(makrodialog_xvfb)
kv_fenstertestkoepfe(makrodialog_xvfb)
add_test(NAME makrodialog_xvfb
  COMMAND bildschirmfoto_pruefen $<TARGET_FILE:makrodialog_xvfb> ${CMAKE_CURRENT_BINARY_DIR}/makrodialogtest --ausfuehren)
set_tests_properties(makrodialog_xvfb PROPERTIES
  LABELS "macro;bildschirmfoto" SKIP_RETURN_CODE 77 TIMEOUT 150)
