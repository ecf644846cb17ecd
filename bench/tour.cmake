playroom_bench(bench_tour SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tour_bench.cpp LIBS playroom_app platform_testing)
target_compile_definitions(bench_tour PRIVATE PLAYROOM_BENCH_ASSETS="${CMAKE_BINARY_DIR}/assets")
add_dependencies(bench_tour assets)

# Not a benchmark: the largest on-screen size of every picture over the tour, for the asset generator.
find_package(nlohmann_json REQUIRED)
add_executable(picture_sizes ${CMAKE_CURRENT_SOURCE_DIR}/picture_sizes.cpp)
target_link_libraries(picture_sizes PRIVATE playroom_app platform_testing nlohmann_json::nlohmann_json)
playroom_warnings(picture_sizes)
target_compile_definitions(picture_sizes PRIVATE PLAYROOM_BENCH_ASSETS="${CMAKE_BINARY_DIR}/assets")
add_dependencies(picture_sizes assets)
