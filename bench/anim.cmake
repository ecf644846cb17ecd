# Tweens and animators.
playroom_bench(bench_anim SOURCES ${CMAKE_CURRENT_LIST_DIR}/anim_bench.cpp LIBS platform_testing)
