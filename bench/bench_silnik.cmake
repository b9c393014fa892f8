target_link_libraries(bench_silnik PRIVATE tandorn_engine PkgConfig::FFTW3F)
