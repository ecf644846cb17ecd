playroom_bench(bench_colour_painter SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/colour_painter_bench.cpp LIBS colour platform_testing)
playroom_bench(bench_colour_halfcolor SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/colour_halfcolor_bench.cpp LIBS colour platform_testing)
