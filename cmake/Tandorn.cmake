# Helpers shared by every folder of the project.

# Strict warnings for the project's own code; third-party headers come in as
# system includes through their imported targets and are not affected.
function(tandorn_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Werror)
    target_compile_definitions(${target} PRIVATE QT_NO_KEYWORDS)
endfunction()

# tandorn_subsystem(<name> [SOURCES <files>...] [DEPS <targets>...])
# One static library per subsystem folder, made of every .cpp/.h/.qrc in the
# folder (not recursive). DEPS lists exactly what the subsystem depends on.
# SOURCES carves a smaller library out of the folder instead: it takes just
# those files, and a library of the folder declared after it leaves them out.
function(tandorn_subsystem name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    get_directory_property(carved TANDORN_CARVED_SOURCES)
    if(ARG_SOURCES)
        list(TRANSFORM ARG_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE sources)
        set_property(DIRECTORY APPEND PROPERTY TANDORN_CARVED_SOURCES ${sources})
    else()
        file(GLOB sources CONFIGURE_DEPENDS
            ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp
            ${CMAKE_CURRENT_SOURCE_DIR}/*.h
            ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
        if(carved)
            list(REMOVE_ITEM sources ${carved})
        endif()
    endif()
    if(NOT sources)
        # A subsystem whose sources have not landed yet.
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${ARG_DEPS})
        return()
    endif()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    tandorn_warnings(${name})
endfunction()

# tandorn_test(<name> LABELS <label>... [CORE_ONLY] [SERIAL] [SOURCES ...] [LIBS ...] [ENV ...] [TIMEOUT s]
#              [FILTER <gtest filter>])
# A GoogleTest program registered as one CTest test carrying its subsystem's
# label (LABEL, one label, is the same). SOURCES defaults to every .cpp in the folder. Views run on Qt's
# offscreen platform; settings land in a private folder of the build tree.
# CORE_ONLY runs the program in a Qt Core application that links no Gui;
# SERIAL runs it alone (see tandorn_test_run).
function(tandorn_test name)
    cmake_parse_arguments(ARG "CORE_ONLY;SERIAL" "TIMEOUT;FILTER" "LABEL;LABELS;SOURCES;LIBS;ENV" ${ARGN})
    if(NOT ARG_SOURCES)
        file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    endif()
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 300)
    endif()
    add_executable(${name} ${ARG_SOURCES})
    set(support tandorn_test_support)
    if(ARG_CORE_ONLY)
        set(support tandorn_test_support_rdzen)
    endif()
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} ${support} GTest::gmock)
    tandorn_warnings(${name})
    set(osobno)
    if(ARG_SERIAL)
        set(osobno SERIAL)
    endif()
    tandorn_test_run(${name} PROGRAM ${name} LABELS ${ARG_LABEL} ${ARG_LABELS} TIMEOUT ${ARG_TIMEOUT}
        FILTER "${ARG_FILTER}" ENV ${ARG_ENV} ${osobno})
endfunction()

# tandorn_test_run(<name> PROGRAM <test program> LABELS <label>... [ENV ...] [TIMEOUT s]
#                  [FILTER <gtest filter>] [SERIAL])
# Registers a run of a test program built by tandorn_test as the CTest test
# <name>, in the same surroundings; a second run with other ENV runs the same
# tests against another setting (another sound server, for one), and FILTER
# runs only some of its tests (a GoogleTest filter, - before the ones to leave out).
# Tests labelled `realtime` measure sound as it plays (gaps, queue lengths,
# latencies): other test programs running beside them on every core would
# make the machine, not the code, miss the bounds, so they run alone, as do
# those marked SERIAL; both get the label `serial`. scripts/test.sh runs the
# `realtime` ones in the plain build only, last, with nothing beside them;
# its sanitizer pass leaves them out, as it does `desktop`.
function(tandorn_test_run name)
    cmake_parse_arguments(ARG "SERIAL" "PROGRAM;TIMEOUT;FILTER" "LABEL;LABELS;ENV" ${ARGN})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 300)
    endif()
    set(filtr)
    if(ARG_FILTER)
        set(filtr "--gtest_filter=${ARG_FILTER}")
    endif()
    add_test(NAME ${name} COMMAND ${ARG_PROGRAM} --gtest_color=no ${filtr})
    set(etykiety ${ARG_LABEL} ${ARG_LABELS})
    if(ARG_SERIAL OR "realtime" IN_LIST etykiety)
        list(APPEND etykiety serial)
    endif()
    set_tests_properties(${name} PROPERTIES
        LABELS "${etykiety}"
        TIMEOUT ${ARG_TIMEOUT}
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-home/${name}/config;TANDORN_TEST_OUTPUT=${CMAKE_BINARY_DIR}/test-output;${ARG_ENV}")
    if("serial" IN_LIST etykiety)
        set_tests_properties(${name} PROPERTIES RUN_SERIAL TRUE)
    endif()
    if("realtime" IN_LIST etykiety OR "plain" IN_LIST etykiety)
        tandorn_plain_target(${ARG_PROGRAM})
    endif()
endfunction()

# The test command builds the plain (unsanitized) configuration only for what
# runs there: the application, the benchmarks (built, never run by the tests)
# and the test programs of the tests labelled `realtime` or `plain` (`plain`:
# assertions that need the plain build, such as the allocation counters,
# which count less under the sanitizers). Every other test runs in the
# sanitizer build. tandorn_plain_target adds targets to the `tandorn_plain`
# target that builds them.
function(tandorn_plain_target)
    set_property(GLOBAL APPEND PROPERTY TANDORN_PLAIN_TARGETS ${ARGN})
endfunction()
