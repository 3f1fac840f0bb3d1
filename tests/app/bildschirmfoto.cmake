# Screenshot smoke test of the real main window under a virtual X server.
# Included from tests/CMakeLists.txt; skipped (exit code 77) without Xvfb.
add_executable(bildschirmfoto_pruefen ${CMAKE_CURRENT_LIST_DIR}/bildschirmfoto_pruefen.cc)
target_link_libraries(bildschirmfoto_pruefen PRIVATE Qt6::Gui kv_testtemp)
add_test(NAME bildschirmfoto
  COMMAND bildschirmfoto_pruefen $<TARGET_FILE:kartevo> ${CMAKE_CURRENT_BINARY_DIR}/bildschirmfoto)
set_tests_properties(bildschirmfoto PROPERTIES
  LABELS "app;bildschirmfoto" SKIP_RETURN_CODE 77 TIMEOUT 150)

# Drawing with real mouse events in the main window: the same server start,
# the program is a test of its own.
find_package(Qt6 REQUIRED COMPONENTS Test)
add_executable(zeichnen_xvfb ${CMAKE_CURRENT_LIST_DIR}/zeichnen_xvfb.cc)
target_link_libraries(zeichnen_xvfb PRIVATE kv_app Qt6::Widgets Qt6::Test kv_testtemp)
target_include_directories(zeichnen_xvfb PRIVATE ${PROJECT_SOURCE_DIR}/tests)
kv_testuebersetzung(zeichnen_xvfb)
kv_fenstertestkoepfe(zeichnen_xvfb)
add_test(NAME zeichnen_xvfb
  COMMAND bildschirmfoto_pruefen $<TARGET_FILE:zeichnen_xvfb> ${CMAKE_CURRENT_BINARY_DIR}/zeichentest --ausfuehren)
set_tests_properties(zeichnen_xvfb PROPERTIES
  LABELS "app;bildschirmfoto" SKIP_RETURN_CODE 77 TIMEOUT 150)

# The menus and the tool-group bar opened by real clicks under the same server.
add_executable(werkzeuggruppen_xvfb ${CMAKE_CURRENT_LIST_DIR}/werkzeuggruppen_xvfb.cc)
target_link_libraries(werkzeuggruppen_xvfb PRIVATE kv_app Qt6::Widgets Qt6::Test kv_testtemp)
target_include_directories(werkzeuggruppen_xvfb PRIVATE ${PROJECT_SOURCE_DIR}/tests)
kv_testuebersetzung(werkzeuggruppen_xvfb)
kv_fenstertestkoepfe(werkzeuggruppen_xvfb)
add_test(NAME werkzeuggruppen_xvfb
  COMMAND bildschirmfoto_pruefen $<TARGET_FILE:werkzeuggruppen_xvfb> ${CMAKE_CURRENT_BINARY_DIR}/werkzeuggruppentest --ausfuehren)
set_tests_properties(werkzeuggruppen_xvfb PROPERTIES
  LABELS "app;bildschirmfoto" SKIP_RETURN_CODE 77 TIMEOUT 150)

# A small plan drawn with keys and clicks through the window system, as a new
# user would: keyboard zoom, coordinate panel, clicks while it is open.
add_executable(bedienung_xvfb ${CMAKE_CURRENT_LIST_DIR}/bedienung_xvfb.cc)
target_link_libraries(bedienung_xvfb PRIVATE kv_commands kv_app Qt6::Widgets Qt6::Test kv_testtemp)
target_include_directories(bedienung_xvfb PRIVATE ${PROJECT_SOURCE_DIR}/tests)
kv_testuebersetzung(bedienung_xvfb)
kv_fenstertestkoepfe(bedienung_xvfb)
# (8 s on two cores)
add_test(NAME bedienung_xvfb
  COMMAND bildschirmfoto_pruefen $<TARGET_FILE:bedienung_xvfb> ${CMAKE_CURRENT_BINARY_DIR}/bedienungstest --ausfuehren)
set_tests_properties(bedienung_xvfb PROPERTIES
  LABELS "app;bildschirmfoto" SKIP_RETURN_CODE 77 TIMEOUT 300)

# The real window after start-up on the offscreen platform: every control the
# logic names, the pictures of the buttons, the pointer's sub-tools from their
# buttons, and the tool panels photographed at 100 % and 200 %.
add_executable(leisten_offscreen ${CMAKE_CURRENT_LIST_DIR}/leisten_offscreen.cc)
target_link_libraries(leisten_offscreen PRIVATE kv_commands kv_app Qt6::Widgets Qt6::Test kv_testtemp)
target_include_directories(leisten_offscreen PRIVATE ${PROJECT_SOURCE_DIR}/tests)
kv_testuebersetzung(leisten_offscreen)
kv_fenstertestkoepfe(leisten_offscreen)
# Its checks run in three parts, each a process of its own with a window of
# its own (the last argument), at both scales: six tests that ctest runs side
# by side (up to 30 s each on two cores).
foreach(massstab 1 2)
  foreach(teil 1 2 3)
    add_test(NAME leisten_offscreen_${massstab}_${teil}
      COMMAND leisten_offscreen ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_LIST_DIR}/panelbilder
              ${CMAKE_CURRENT_BINARY_DIR}/panelbilder ${teil})
    set_tests_properties(leisten_offscreen_${massstab}_${teil} PROPERTIES
      LABELS "app" TIMEOUT 600
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=${massstab}")
  endforeach()
endforeach()

# The real window on the offscreen platform, by keys and clicks: the bars'
# number fields walked by keyboard, and the drawing area after every change
# of the window's parts.
add_executable(fensterteile_offscreen ${CMAKE_CURRENT_LIST_DIR}/fensterteile_offscreen.cc)
target_link_libraries(fensterteile_offscreen PRIVATE kv_commands kv_app Qt6::Widgets Qt6::Test kv_testtemp)
target_include_directories(fensterteile_offscreen PRIVATE ${PROJECT_SOURCE_DIR}/tests)
kv_testuebersetzung(fensterteile_offscreen)
kv_fenstertestkoepfe(fensterteile_offscreen)
# (45 s on two cores)
add_test(NAME fensterteile_offscreen COMMAND fensterteile_offscreen)
set_tests_properties(fensterteile_offscreen PROPERTIES
  LABELS "app" TIMEOUT 900
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen")

# A window test program on the offscreen platform, one ctest entry a part
# named after the program's argument.
function(kv_offscreentest name)
  add_executable(${name} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${name}.cc)
  target_link_libraries(${name} PRIVATE kv_commands kv_app Qt6::Widgets Qt6::Test kv_testtemp)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  kv_testuebersetzung(${name})
  kv_fenstertestkoepfe(${name})
  foreach(teil ${ARGN})
    add_test(NAME ${name}_${teil} COMMAND ${name} ${teil})
    set_tests_properties(${name}_${teil} PROPERTIES
      LABELS "app" TIMEOUT 300
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endforeach()
endfunction()

# The real window's start on the offscreen platform in a home of its own,
# once without a settings file and once with one that holds another value
# for every key: where each value lands, the dimension-style dialog, and a
# dimension drawn with the tool; the same file as editors save it (UTF-8
# without and with a byte order mark, Windows-1252, one encoding with a line
# in the other, UTF-16 both ways and without its mark, Windows-1252 beginning
# with the bytes of a UTF-16 mark), written back by the
# exit with the bytes of every line it kept; UTF-32, which it cannot read,
# left as it was with one message; values out of
# range; a recent file in a folder named beyond ASCII through exit and restart.
kv_offscreentest(einstellungen_offscreen leer datei utf8 utf8bom cp1252 gemischt8 gemischt1252 utf16le utf16be
                 utf16ohne utf32 utf32ohne marke1252le marke1252be grenzen rueckkehr)

# The real window on the offscreen platform as a new user meets it: every
# menu and sub-menu opened by the mouse, every dialog the menus open (walked
# with Tab; on a small screen where each lies; each again on a
# netbook's screen, scrolled to both ends), Strg+S (also after an open
# stopped by Esc, and with an Esc held from before the start), the About box, the
# move bar, the undo counter and the drawing overview's whole area, the main
# rulers and a tool between its clicks alike with the overview open and
# closed, and the open dialog after a restart; one part a test.
kv_offscreentest(menues_offscreen menues dialoge bildschirm klein tasten lineale neustart)

# The program run as its main routine runs it, each run a process of its
# own: it ends with 0 whatever window is open; the layer and views managers
# come back where they were, inside a 1280 × 800 screen. One part a test.
kv_offscreentest(verlassen_offscreen ende plaetze)
set_tests_properties(verlassen_offscreen_ende PROPERTIES TIMEOUT 600)

# The real window on the offscreen platform: copy, cut and paste by keys put
# the copy on the sheet at the last click; a press on the sheet border that
# ends without its drag leaves the next drag to the objects; a group with a
# dimension pasted after a zoom or a change of scale lands where a plain copy
# would. One part a test.
kv_offscreentest(ablage_offscreen einfuegen blattziehen bemassung)

# The real window on the offscreen platform: points typed into the
# coordinate-entry panel with "relativ" ticked, before any point was given and
# after one, at the start's scale and at 1:20, zoomed and with the view moved;
# a double click of the pointer tool on a line opens its information dialog;
# a drawing opened from the recent list while an object shows its handles
# asks nothing; the status line shows the point of each move of the wall tool.
kv_offscreentest(eingabe_offscreen relativ doppelklick einzelobjekt statuszeile)
