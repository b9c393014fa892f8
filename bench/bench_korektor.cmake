target_link_libraries(bench_korektor PRIVATE tandorn_panels Qt6::Widgets)
