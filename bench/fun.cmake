# Fun games in their real scenes.
playroom_bench(bench_fun SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fun_screen_bench.cpp LIBS fun_tour shell_testkit)
