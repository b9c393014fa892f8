# The hostile servers are the tests' local HTTPS server, built in here so the
# benchmarks do not need the tests.
target_sources(bench_pobieranie PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/SerwerHttpsTestowy.cpp)
target_include_directories(bench_pobieranie PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(bench_pobieranie PRIVATE tandorn_platform Qt6::Network Qt6::Test Qt6::Widgets)
