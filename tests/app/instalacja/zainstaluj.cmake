# Installs the build BUILD into a fresh PREFIX, copies the test program
# PROGRAM beside the installed tandorn and runs it there.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
    RESULT_VARIABLE wynik OUTPUT_VARIABLE wyjscie ERROR_VARIABLE wyjscie)
if(NOT wynik EQUAL 0)
    message(FATAL_ERROR "cmake --install failed (${wynik}):\n${wyjscie}")
endif()
file(COPY "${PROGRAM}" DESTINATION "${PREFIX}/bin")
get_filename_component(nazwa "${PROGRAM}" NAME)
execute_process(COMMAND "${PREFIX}/bin/${nazwa}" --gtest_color=no RESULT_VARIABLE wynik)
file(REMOVE_RECURSE "${PREFIX}")
if(NOT wynik EQUAL 0)
    message(FATAL_ERROR "the installed tests failed (${wynik})")
endif()
