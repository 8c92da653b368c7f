# The high-score table in INI files at the profile calls' limits: time and peak memory of reading and recording.
if(NOT WIN32)
  add_executable(profile_large_file_bench ${CMAKE_CURRENT_LIST_DIR}/ProfileLargeFileBench.cpp)
  target_link_libraries(profile_large_file_bench PRIVATE forms)
  set_target_properties(profile_large_file_bench PROPERTIES TOOLKIT_BACKEND platform)
endif()
