target_link_libraries(bench_menu PRIVATE tandorn_app Qt6::Widgets)
target_include_directories(bench_menu PRIVATE ${PROJECT_SOURCE_DIR})
