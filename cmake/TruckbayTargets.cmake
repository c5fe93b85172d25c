# One library target per source folder, one test executable per library.

# tb_library(NAME folder-relative-sources... DEPS targets...)
function(tb_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# tb_test(NAME sources... DEPS targets...): a GoogleTest executable registered with CTest.
function(tb_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  target_compile_definitions(${name} PRIVATE
    TB_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    TB_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content"
    TB_TEST_CONTENT_DIR="${PROJECT_SOURCE_DIR}/tests/content"
    TB_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES LABELS "${ARG_LABELS}")
endfunction()

# tb_bench(NAME sources... DEPS targets...)
function(tb_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${name} PRIVATE TB_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content"
                                               TB_TEST_CONTENT_DIR="${PROJECT_SOURCE_DIR}/tests/content")
endfunction()
