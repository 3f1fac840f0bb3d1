# kv_vorkompiliert(<target> [QT]): the standard headers nearly every file of the
# libraries includes, precompiled for the target; with QT also the widget
# headers of Qt that the forms include.
set(KV_STANDARDKOEPFE <algorithm> <array> <cmath> <cstdint> <cstring> <functional> <map> <memory> <optional>
    <string> <string_view> <utility> <vector>)
set(KV_QTKOEPFE <QApplication> <QButtonGroup> <QCheckBox> <QComboBox> <QDialog> <QGridLayout> <QGroupBox>
    <QHBoxLayout> <QKeyEvent> <QLabel> <QLineEdit> <QMouseEvent> <QPainter> <QPushButton> <QRadioButton>
    <QTimer> <QToolButton> <QVBoxLayout>)
function(kv_vorkompiliert target)
  target_precompile_headers(${target} PRIVATE ${KV_STANDARDKOEPFE})
  if(ARGV1 STREQUAL "QT")
    target_precompile_headers(${target} PRIVATE ${KV_QTKOEPFE})
  endif()
endfunction()

# kv_standardkoepfe(): the targets whose precompiled headers the libraries
# except platform/ reuse: kv_standardkoepfe the standard headers,
# kv_qtkoepfe those and Qt's widget headers. They are built with the
# libraries' flags and outside libraries (whatever differs makes the compiler
# refuse the header).
function(kv_standardkoepfe)
  foreach(ziel kv_standardkoepfe kv_qtkoepfe)
    add_library(${ziel} STATIC ${PROJECT_SOURCE_DIR}/cmake/standardkoepfe.cpp)
    target_include_directories(${ziel} PUBLIC ${PROJECT_SOURCE_DIR})
    target_compile_options(${ziel} PRIVATE -Wall -Wextra -Wno-unused-parameter)
    target_link_libraries(${ziel} PRIVATE Qt6::Widgets Qt6::PrintSupport ZLIB::ZLIB JPEG::JPEG)
  endforeach()
  kv_vorkompiliert(kv_standardkoepfe)
  kv_vorkompiliert(kv_qtkoepfe QT)
endfunction()

# kv_qtstapel(<variable> <sources> <lone files> <batch size>): TRUE when at
# least half of the translation units the sources make (batches of the given
# size in their order, and each lone file) include Qt's headers, directly or
# through a form's header.
# Loading the larger precompiled header costs a unit without Qt about as
# much as it saves a unit with Qt.
function(kv_qtstapel variable quellen einzeln groesse)
  set(einheiten 0)
  set(mitqt 0)
  set(imstapel 0)
  set(stapelqt FALSE)
  foreach(datei ${quellen})
    file(STRINGS ${datei} qtzeilen REGEX "^#include (<Q|\"[^\"]*_form\\.h\")" LIMIT_COUNT 1)
    get_filename_component(dateiname ${datei} NAME)
    set(allein FALSE)
    foreach(e ${einzeln})
      if(datei MATCHES "/${e}$" OR dateiname STREQUAL e)
        set(allein TRUE)
      endif()
    endforeach()
    if(allein)
      math(EXPR einheiten "${einheiten} + 1")
      if(qtzeilen)
        math(EXPR mitqt "${mitqt} + 1")
      endif()
      continue()
    endif()
    if(qtzeilen)
      set(stapelqt TRUE)
    endif()
    math(EXPR imstapel "${imstapel} + 1")
    if(imstapel EQUAL groesse)
      math(EXPR einheiten "${einheiten} + 1")
      if(stapelqt)
        math(EXPR mitqt "${mitqt} + 1")
      endif()
      set(imstapel 0)
      set(stapelqt FALSE)
    endif()
  endforeach()
  if(imstapel GREATER 0)
    math(EXPR einheiten "${einheiten} + 1")
    if(stapelqt)
      math(EXPR mitqt "${mitqt} + 1")
    endif()
  endif()
  math(EXPR doppelt "${mitqt} * 2")
  if(einheiten GREATER 0 AND doppelt GREATER_EQUAL einheiten)
    set(${variable} TRUE PARENT_SCOPE)
  else()
    set(${variable} FALSE PARENT_SCOPE)
  endif()
endfunction()

# kv_library(<name> [DIRECTORIES <dir>...] [USES <library>...]): one static
# library from every source in the folder (or in the named sub-folders of it),
# linked publicly to the libraries below it that it uses. A call into a
# folder that is not below shows as an undefined symbol when a program links.
function(kv_library name)
  cmake_parse_arguments(A "" "" "DIRECTORIES;USES" ${ARGN})
  if(NOT A_DIRECTORIES)
    set(A_DIRECTORIES .)
  endif()
  set(srcs)
  set(hdrs)
  foreach(dir ${A_DIRECTORIES})
    set(base ${CMAKE_CURRENT_SOURCE_DIR})
    if(NOT dir STREQUAL ".")
      string(APPEND base /${dir})
    endif()
    file(GLOB_RECURSE s CONFIGURE_DEPENDS ${base}/*.cpp)
    file(GLOB_RECURSE h CONFIGURE_DEPENDS ${base}/*.h)
    list(APPEND srcs ${s})
    list(APPEND hdrs ${h})
  endforeach()
  list(FILTER srcs EXCLUDE REGEX ".*/app/main\\.cpp$")
  add_library(kv_${name} STATIC ${srcs} ${hdrs})
  target_include_directories(kv_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(kv_${name} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  target_link_libraries(kv_${name} PUBLIC ${A_USES})
  # Headers of Qt, zlib and libjpeg are visible to every folder; only
  # platform/ and the form classes include Qt's.
  target_link_libraries(kv_${name} PRIVATE Qt6::Widgets Qt6::PrintSupport ZLIB::ZLIB JPEG::JPEG)
  # Every library is translated in batches of 16 files, one translation unit
  # a batch, in the normal and in the fuzzing build: its headers are parsed,
  # and the inline functions and templates it uses made, once a batch (one
  # batch of 16 files takes a third less processor time than two of eight).
  # A folder may hold an einzeln.txt naming files whose helpers clash with
  # another file's, or whose code must lie in one piece; those are translated
  # on their own. A folder without that file has no such files. Helpers of the same name in two files of a batch
  # must differ in their number of parameters (or one of them takes another
  # name): otherwise a call might reach the other file's helper.
  set(einzeln)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/einzeln.txt)
    file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/einzeln.txt einzeln REGEX "^[^#]")
  endif()
  # The standard library's headers are parsed once for every library (see
  # kv_standardkoepfe), with Qt's widget headers for a library whose units
  # mostly include them (its forms); the platform layer, which alone is built
  # with ImageMagick's flags, parses them once for itself.
  kv_qtstapel(mitqt "${srcs}" "${einzeln}" 16)
  if(name STREQUAL "platform")
    if(mitqt)
      kv_vorkompiliert(kv_${name} QT)
    else()
      kv_vorkompiliert(kv_${name})
    endif()
  elseif(mitqt)
    target_precompile_headers(kv_${name} REUSE_FROM kv_qtkoepfe)
  else()
    target_precompile_headers(kv_${name} REUSE_FROM kv_standardkoepfe)
  endif()
  set_target_properties(kv_${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/einzeln.txt)
    # an edited list takes effect at the next build, as a new file does
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/einzeln.txt)
  endif()
  foreach(datei ${einzeln})
    set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/${datei} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endforeach()
endfunction()

# kv_testuebersetzung(<target>): test code is translated for speed of
# translation, not of running: no optimisation, no debug information. The
# code under test keeps the build type's flags in its library.
function(kv_testuebersetzung target)
  # In a batch the test files are no main files, so fixtures in their unnamed
  # namespaces would each warn about their linkage.
  target_compile_options(${target} PRIVATE -O0 -g0 -Wno-subobject-linkage)
endfunction()

# kv_testkoepfevorkompilieren(<target> [QT]): GoogleTest's and the standard
# headers precompiled for a test program; with QT also Qt's widget headers.
function(kv_testkoepfevorkompilieren target)
  target_precompile_headers(${target} PRIVATE <gtest/gtest.h> <algorithm> <array> <cmath> <cstdint>
    <cstring> <filesystem> <fstream> <functional> <map> <memory> <optional> <sstream> <string>
    <string_view> <utility> <vector>)
  if(ARGV1 STREQUAL "QT")
    target_precompile_headers(${target} PRIVATE ${KV_QTKOEPFE})
  endif()
endfunction()

# kv_testkoepfe(): the targets whose precompiled headers the test programs
# reuse (platform's tests, built with ImageMagick's OpenMP flag, make their
# own): they are made once, not once per program. kv_testqtkoepfe adds Qt's
# widget headers for the programs that test forms.
function(kv_testkoepfe)
  foreach(ziel kv_testkoepfe kv_testqtkoepfe)
    add_library(${ziel} STATIC ${PROJECT_SOURCE_DIR}/cmake/standardkoepfe.cpp)
    target_include_directories(${ziel} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(${ziel} PRIVATE GTest::gtest Qt6::Widgets Qt6::PrintSupport ZLIB::ZLIB JPEG::JPEG)
    kv_testuebersetzung(${ziel})
  endforeach()
  kv_testkoepfevorkompilieren(kv_testkoepfe)
  kv_testkoepfevorkompilieren(kv_testqtkoepfe QT)
endfunction()

# kv_fenstertestkoepfe(<target>): a window test program outside GoogleTest
# reuses the test programs' precompiled headers with Qt's; it takes
# GoogleTest's definitions and Qt's print support (which its libraries link
# anyway), without which the compiler would refuse them.
function(kv_fenstertestkoepfe target)
  target_link_libraries(${target} PRIVATE Qt6::PrintSupport)
  target_compile_definitions(${target} PRIVATE $<TARGET_PROPERTY:GTest::gtest,INTERFACE_COMPILE_DEFINITIONS>)
  target_compile_options(${target} PRIVATE $<TARGET_PROPERTY:GTest::gtest,INTERFACE_COMPILE_OPTIONS>)
  target_precompile_headers(${target} REUSE_FROM kv_testqtkoepfe)
endfunction()

# kv_tests(<folder>): the folder's tests as one GoogleTest program and one test,
# labelled with the folder; it links the folder's library and what lies below.
function(kv_tests name)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(test_${name} ${srcs})
  target_link_libraries(test_${name} PRIVATE kv_${name} GTest::gtest GTest::gtest_main kv_testglobalstand kv_testtemp)
  # Tests use the outside libraries' headers directly (a Qt application, decoders).
  target_link_libraries(test_${name} PRIVATE Qt6::Widgets Qt6::PrintSupport ZLIB::ZLIB JPEG::JPEG
    Freetype::Freetype Fontconfig::Fontconfig TIFF::TIFF GIF::GIF OpenSSL::Crypto)
  target_include_directories(test_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  kv_testuebersetzung(test_${name})
  file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/einzeln.txt einzeln REGEX "^[^#]")
  list(SORT srcs)
  # The batch size: the fewest batches of at most KV_TESTSTAPEL files, filled
  # evenly (33 files make one batch, not one of 32 and one of a single file:
  # each batch pays the parsing of the headers and the code of every inline
  # function it uses once more).
  set(imstapel 0)
  foreach(datei ${srcs})
    file(RELATIVE_PATH relativ ${CMAKE_CURRENT_SOURCE_DIR} ${datei})
    if(NOT relativ IN_LIST einzeln)
      math(EXPR imstapel "${imstapel} + 1")
    endif()
  endforeach()
  math(EXPR stapelzahl "(${imstapel} + ${KV_TESTSTAPEL} - 1) / ${KV_TESTSTAPEL}")
  set(groesse ${KV_TESTSTAPEL})
  if(stapelzahl GREATER 0)
    math(EXPR groesse "(${imstapel} + ${stapelzahl} - 1) / ${stapelzahl}")
  endif()
  # Qt's widget headers are precompiled too where most batches include them.
  kv_qtstapel(mitqt "${srcs}" "${einzeln}" ${groesse})
  if(name STREQUAL "platform")
    if(mitqt)
      kv_testkoepfevorkompilieren(test_${name} QT)
    else()
      kv_testkoepfevorkompilieren(test_${name})
    endif()
  elseif(name STREQUAL "cad")
    # Most CAD tests build drawings in the entity model: its headers are
    # precompiled with GoogleTest's for the CAD test program.
    kv_testkoepfevorkompilieren(test_${name})
    target_precompile_headers(test_${name} PRIVATE "${PROJECT_SOURCE_DIR}/cad/entities/model/kxconverter.h"
      "${PROJECT_SOURCE_DIR}/cad/entities/model/kxlayouts.h" "${PROJECT_SOURCE_DIR}/cad/entities/kinds/kxlinesolid.h")
  elseif(mitqt)
    target_precompile_headers(test_${name} REUSE_FROM kv_testqtkoepfe)
  else()
    target_precompile_headers(test_${name} REUSE_FROM kv_testkoepfe)
  endif()
  # The test files are translated in batches of at most KV_TESTSTAPEL (64),
  # one translation unit a batch: GoogleTest's and the project's headers are
  # parsed and their templates instantiated once a batch instead of once a
  # file. Test code is translated without optimisation, so a larger batch
  # costs little more than a small one: 32 files take half the time that four
  # batches of eight take, two batches of 32 a sixth more than one of 64, and
  # a batch still translates in about a minute.
  # Helpers of one file (in its unnamed namespace) must not clash with those
  # of another; a file that cannot avoid it is listed in tests/einzeln.txt and
  # translated on its own.
  set_target_properties(test_${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/einzeln.txt)
  set(nummer 0)
  foreach(datei ${srcs})
    file(RELATIVE_PATH relativ ${CMAKE_CURRENT_SOURCE_DIR} ${datei})
    if(NOT relativ IN_LIST einzeln)
      math(EXPR stapel "${nummer} / ${groesse}")
      set_source_files_properties(${datei} PROPERTIES UNITY_GROUP ${name}_${stapel})
      math(EXPR nummer "${nummer} + 1")
    endif()
  endforeach()
  # One process runs the whole program: start-up is paid once, not once per
  # case. Brief output shows only the failed cases, by name. A program listed
  # with kv_testteile_<folder> (tests/CMakeLists.txt) runs as that many tests
  # test_<folder>_1, _2, ..., each a process running every n-th case
  # (GoogleTest's shards), so that each stays within its time limit and the
  # parts run side by side.
  if(DEFINED kv_testteile_${name} AND kv_testteile_${name} GREATER 1)
    set(teile ${kv_testteile_${name}})
    math(EXPR letzter "${teile} - 1")
    foreach(teil RANGE ${letzter})
      math(EXPR nummer "${teil} + 1")
      add_test(NAME test_${name}_${nummer} COMMAND test_${name} --gtest_brief=1)
      set_tests_properties(test_${name}_${nummer} PROPERTIES LABELS ${name}
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${teile};GTEST_SHARD_INDEX=${teil}")
    endforeach()
  else()
    add_test(NAME test_${name} COMMAND test_${name} --gtest_brief=1)
    set_tests_properties(test_${name} PROPERTIES LABELS ${name} ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
endfunction()

# kv_zeitgrenzen(<seconds>): every test of the current directory that has no
# time limit of its own gets this one. A test that hangs fails after it
# instead of holding up the run; the check `zeitgrenzen` fails on a test
# without one.
function(kv_zeitgrenzen sekunden)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test ${tests})
    get_test_property(${test} TIMEOUT grenze)
    if(NOT grenze)
      set_tests_properties(${test} PROPERTIES TIMEOUT ${sekunden})
    endif()
  endforeach()
endfunction()

# kv_programmdaten(<target> <folder>): the files shipped with the program
# (daten/: hatches, line styles, textures, quick pens) copied into <folder>, a
# program folder, by the target <target>: the program finds them next to
# itself.
function(kv_programmdaten ziel ordner)
  file(GLOB_RECURSE daten CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/daten ${PROJECT_SOURCE_DIR}/daten/*)
  set(kopien)
  foreach(f ${daten})
    add_custom_command(OUTPUT ${ordner}/${f}
      COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/daten/${f} ${ordner}/${f}
      DEPENDS ${PROJECT_SOURCE_DIR}/daten/${f})
    list(APPEND kopien ${ordner}/${f})
  endforeach()
  add_custom_target(${ziel} ALL DEPENDS ${kopien})
endfunction()

# kv_fuzzing(): with KV_FUZZ every library and program is built for fuzzing:
# coverage feedback for libFuzzer, the address and undefined-behaviour checks,
# and undefined behaviour stops the run like a crash. Needs clang (clang 19
# builds everything; see scripts/fuzz).
macro(kv_fuzzing)
  if(KV_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang" OR CMAKE_CXX_COMPILER_VERSION VERSION_LESS 19)
      message(FATAL_ERROR "KV_FUZZ braucht clang 19 oder neuer (CC=clang-19 CXX=clang++-19)")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined)
  endif()
endmacro()

# kv_fuzzer(<name> <source> LABEL <folder> [RUNDEN <n>]): a libFuzzer target
# with KV_FUZZ (built by the target fuzz_alle), otherwise a plain program that
# replays files and a run of generated inputs (20,000, or n for a target whose
# inputs are dear), registered as a test so that every build runs it. It links
# the folder's library.
function(kv_fuzzer name src)
  cmake_parse_arguments(A "" "LABEL;RUNDEN" "" ${ARGN})
  if(KV_FUZZ)
    add_executable(fuzz_${name} ${src})
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    if(NOT TARGET fuzz_alle)
      add_custom_target(fuzz_alle)
    endif()
    add_dependencies(fuzz_alle fuzz_${name})
    add_dependencies(fuzz_${name} fuzzprogrammdaten)
    target_link_libraries(fuzz_${name} PRIVATE kv_${A_LABEL})
  else()
    # Without libFuzzer every target is one entry of a single replay program
    # (one link instead of one per target); its entry point is renamed so
    # that the targets can live side by side (see kv_fuzzreplay).
    set_property(GLOBAL APPEND PROPERTY KV_FUZZZIELE ${name})
    set_property(GLOBAL APPEND PROPERTY KV_FUZZQUELLEN ${CMAKE_CURRENT_SOURCE_DIR}/${src})
    set_property(GLOBAL APPEND PROPERTY KV_FUZZBIBLIOTHEKEN kv_${A_LABEL})
    set(runden)
    if(A_RUNDEN)
      set(runden --runden ${A_RUNDEN})
    endif()
    # the seeds that must draw ink (fuzz/tinte/<name>.txt), checked one by one
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/tinte/${name}.txt)
      list(APPEND runden --tinte ${CMAKE_CURRENT_SOURCE_DIR}/tinte/${name}.txt)
    endif()
    add_test(NAME fuzz_${name} COMMAND fuzz_replay ${name} ${runden} ${CMAKE_CURRENT_SOURCE_DIR}/corpus/${name})
    set_tests_properties(fuzz_${name} PROPERTIES LABELS "${A_LABEL};fuzz" ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    get_property(geplant GLOBAL PROPERTY KV_FUZZREPLAY_GEPLANT)
    if(NOT geplant)
      set_property(GLOBAL PROPERTY KV_FUZZREPLAY_GEPLANT ON)
      cmake_language(DEFER CALL kv_fuzzreplay)
    endif()
  endif()
endfunction()

# kv_fuzzreplay(): the replay program of every target registered by
# kv_fuzzer, made when the directory that registers them is done.
function(kv_fuzzreplay)
  get_property(ziele GLOBAL PROPERTY KV_FUZZZIELE)
  get_property(quellen GLOBAL PROPERTY KV_FUZZQUELLEN)
  get_property(bibliotheken GLOBAL PROPERTY KV_FUZZBIBLIOTHEKEN)
  list(REMOVE_DUPLICATES bibliotheken)
  set(tabelle "// Made by CMake: the fuzz targets of the replay program.\n#include <cstddef>\n#include <cstdint>\n")
  set(eintraege "")
  # The targets are translated in batches of eight, one translation unit a
  # batch, each with its entry point renamed: the headers are parsed once a
  # batch. A target listed in fuzz/einzeln.txt, whose helpers clash with
  # another's, is translated on its own.
  set(einzeln)
  if(EXISTS ${PROJECT_SOURCE_DIR}/fuzz/einzeln.txt)
    file(STRINGS ${PROJECT_SOURCE_DIR}/fuzz/einzeln.txt einzeln REGEX "^[^#]")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/fuzz/einzeln.txt)
  endif()
  set(stapeldateien)
  set(nummer 0)
  set(inhalt "")
  list(LENGTH ziele anzahl)
  math(EXPR letzter "${anzahl} - 1")
  foreach(i RANGE ${letzter})
    list(GET ziele ${i} z)
    list(GET quellen ${i} q)
    string(APPEND tabelle "extern \"C\" int kv_fuzz_${z}(const uint8_t*, size_t);\n")
    string(APPEND eintraege "  {\"${z}\", &kv_fuzz_${z}},\n")
    set(teil "#define LLVMFuzzerTestOneInput kv_fuzz_${z}\n#include \"${q}\"\n#undef LLVMFuzzerTestOneInput\n")
    get_filename_component(dateiname ${q} NAME)
    if(dateiname IN_LIST einzeln)
      set(datei ${CMAKE_CURRENT_BINARY_DIR}/fuzzziel_${z}.cpp)
      file(CONFIGURE OUTPUT ${datei} CONTENT "// Made by CMake: one fuzz target.\n${teil}")
      list(APPEND stapeldateien ${datei})
    else()
      string(APPEND inhalt "${teil}")
      math(EXPR nummer "${nummer} + 1")
      math(EXPR rest "${nummer} % 8")
      if(rest EQUAL 0)
        math(EXPR stapel "${nummer} / 8 - 1")
        set(datei ${CMAKE_CURRENT_BINARY_DIR}/fuzzstapel_${stapel}.cpp)
        file(CONFIGURE OUTPUT ${datei} CONTENT "// Made by CMake: a batch of fuzz targets.\n${inhalt}")
        list(APPEND stapeldateien ${datei})
        set(inhalt "")
      endif()
    endif()
  endforeach()
  if(NOT inhalt STREQUAL "")
    math(EXPR stapel "${nummer} / 8")
    set(datei ${CMAKE_CURRENT_BINARY_DIR}/fuzzstapel_${stapel}.cpp)
    file(CONFIGURE OUTPUT ${datei} CONTENT "// Made by CMake: a batch of fuzz targets.\n${inhalt}")
    list(APPEND stapeldateien ${datei})
  endif()
  string(APPEND tabelle "struct KvFuzzZiel { const char* name; int (*eingabe)(const uint8_t*, size_t); };\n")
  string(APPEND tabelle "extern const KvFuzzZiel kvFuzzZiele[] = {\n${eintraege}  {nullptr, nullptr}};\n")
  file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/fuzzziele.cpp CONTENT "${tabelle}")
  add_executable(fuzz_replay ${PROJECT_SOURCE_DIR}/fuzz/replay_main.cpp ${CMAKE_CURRENT_BINARY_DIR}/fuzzziele.cpp
    ${stapeldateien})
  target_include_directories(fuzz_replay PRIVATE ${PROJECT_SOURCE_DIR})
  # a temporary folder of its own, as every test program has (tests/eigenertemp.cpp)
  target_link_libraries(fuzz_replay PRIVATE ${bibliotheken} Qt6::Widgets Qt6::PrintSupport ZLIB::ZLIB JPEG::JPEG
    kv_testtemp)
  target_precompile_headers(fuzz_replay REUSE_FROM kv_standardkoepfe)
  add_dependencies(fuzz_replay fuzzprogrammdaten)
endfunction()
