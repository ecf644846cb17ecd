# A game family's targets: the library of its games and scenes on the shell, the library of its
# scripted play for the tour and the tests, and its tests folder when it has one.
#   playroom_family(NAME SOURCES <games and scenes> TOUR <scripts and tour>
#                   [LIBS <more for the games>] [TOUR_LIBS <more for the scripts>])
function(playroom_family name)
  cmake_parse_arguments(F "" "" "SOURCES;TOUR;LIBS;TOUR_LIBS" ${ARGN})
  add_library(${name} STATIC ${F_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${F_LIBS} shell platform)
  playroom_warnings(${name})

  add_library(${name}_tour STATIC ${F_TOUR})
  target_link_libraries(${name}_tour PUBLIC ${name} ${F_TOUR_LIBS} platform_input_testing)
  playroom_warnings(${name}_tour)

  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/tests)
    add_subdirectory(tests)
  endif()
endfunction()

# A family's game tests: <family>_<name>_test from <name>_test.cpp for each name, on the family's
# scripted play and the shared game-test kit.
function(playroom_game_tests family)
  foreach(t ${ARGN})
    playroom_test(${family}_${t}_test SOURCES ${t}_test.cpp LIBS ${family}_tour shell_testkit)
  endforeach()
endfunction()
