target_link_libraries(bench_fala PRIVATE tandorn_wave Qt6::Widgets)
