playroom_bench(bench_tracing SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tracing_paint_bench.cpp LIBS tracing)
