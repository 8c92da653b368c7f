# The per-tick benchmark of a running game (offscreen by default, on X with QT_QPA_PLATFORM=xcb).
if(benchmark_FOUND)
  add_executable(course_tick_bench ${CMAKE_CURRENT_LIST_DIR}/CourseTickBench.cpp)
  target_link_libraries(course_tick_bench PRIVATE driving_game platform_offscreen benchmark::benchmark)
  set_target_properties(course_tick_bench PROPERTIES TOOLKIT_BACKEND platform)
endif()
