playroom_bench(bench_tracing SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tracing_paint_bench.cpp LIBS tracing)
playroom_bench(bench_tracing_painter SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tracing_painter_bench.cpp LIBS tracing_game platform_testing)
