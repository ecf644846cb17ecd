playroom_bench(bench_colour_painter SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/colour_painter_bench.cpp LIBS colour platform_testing)
