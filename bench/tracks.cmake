# Importing an album folder of 100 tagged FLAC files (made from a test fixture at start).
if(TARGET tracks)
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(BENCH_TAGLIB REQUIRED IMPORTED_TARGET taglib)
    add_executable(bench_tracks ${CMAKE_CURRENT_LIST_DIR}/tracks_bench.cpp)
    target_link_libraries(bench_tracks PRIVATE tracks PkgConfig::BENCH_TAGLIB benchmark::benchmark
                                               benchmark::benchmark_main)
    target_compile_definitions(bench_tracks PRIVATE
        CDV_TRACK_FIXTURE="${PROJECT_SOURCE_DIR}/tests/data/tracks/album/01-flac.flac")
endif()
