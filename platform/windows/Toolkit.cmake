# platform_windows_toolkit: the forms toolkit on Win32 USER and GDI, the Windows counterpart of the Qt backend
# ("platform"). Included by platform/CMakeLists.txt when building for Windows; a program names it in its
# TOOLKIT_BACKEND property.

# The Windows backend's own headers and the system side's, for its sources and for the tests of its internals:
# "Win32Internal.h" from platform/windows/, or "windows/NativeWindows.h".
add_library(platform_windows_internals INTERFACE)
target_include_directories(platform_windows_internals INTERFACE ${CMAKE_CURRENT_SOURCE_DIR}/windows)
platform_include_root(platform_windows_internals INTERFACE windows)

add_library(platform_windows_toolkit STATIC
  windows/Win32Application.cpp
  windows/Win32Controls.cpp
  windows/Win32DeviceScale.cpp
  windows/Win32Dialogs.cpp
  windows/Win32Form.cpp
  windows/Win32Format.cpp
  windows/Win32Menu.cpp
  windows/Win32Picture.cpp
  windows/Win32Role.cpp
  windows/Win32SingleInstance.cpp
  windows/Win32Style.cpp
  windows/Win32WorkArea.cpp
  windows/Win32Window.cpp)
target_link_libraries(platform_windows_toolkit PUBLIC platform_api toolkit
                                               PRIVATE platform_windows_internals user32 gdi32)

# platform_windows_inspection: what the toolkit's tests read from and send to the real windows; tests only.
add_library(platform_windows_inspection STATIC windows/Win32Inspection.cpp)
target_link_libraries(platform_windows_inspection PUBLIC platform_windows_toolkit
                                                  PRIVATE platform_windows_internals user32 gdi32)

# platform_windows_offscreen: the toolkit started for the integration tests and benchmarks, on the screen they
# name (testing/OffscreenToolkit.h); tests only, the game never links it.
add_library(platform_windows_offscreen STATIC windows/testing/Win32OffscreenToolkit.cpp)
# Declared in testing/OffscreenToolkit.h, with the other test hooks.
platform_include_root(platform_windows_offscreen PUBLIC testing)
target_link_libraries(platform_windows_offscreen PUBLIC platform_windows_toolkit)

# platform_windows_child_process: child processes of a test program and memory shared with them; tests only.
add_library(platform_windows_child_process STATIC windows/testing/Win32ChildProcess.cpp)
target_include_directories(platform_windows_child_process PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/windows/testing)
target_link_libraries(platform_windows_child_process PRIVATE platform_windows_internals)

# window_roles: the roles and rectangles of the session's windows, for the end-to-end run under Wine; tests only.
add_executable(window_roles windows/testing/Win32WindowRoles.cpp)
target_link_libraries(window_roles PRIVATE platform_windows_toolkit platform_windows_internals user32)
