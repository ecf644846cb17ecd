playroom_bench(bench_render SOURCES render_bench.cpp LIBS platform_testing)
