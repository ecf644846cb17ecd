playroom_bench(bench_tour SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tour_bench.cpp LIBS playroom_app platform_testing)
target_compile_definitions(bench_tour PRIVATE PLAYROOM_BENCH_ASSETS="${CMAKE_BINARY_DIR}/assets")
add_dependencies(bench_tour assets)
