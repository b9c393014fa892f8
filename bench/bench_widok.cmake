target_link_libraries(bench_widok PRIVATE tandorn_widget Qt6::Widgets)
target_include_directories(bench_widok PRIVATE ${PROJECT_SOURCE_DIR})
