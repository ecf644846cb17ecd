playroom_bench(bench_audio_mixer SOURCES audio_mixer_bench.cpp LIBS platform_audio platform_core)
# A real music loop of the generated assets, streamed.
target_compile_definitions(bench_audio_mixer PRIVATE PLAYROOM_BENCH_MUSIC="${CMAKE_BINARY_DIR}/assets/audio/bg_alphabet.ogg")
