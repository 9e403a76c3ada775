# The shared suites: the tests every build compiles, each suite one executable of the same
# files in every build (NAME on Linux, win32_NAME under Wine, web_NAME on the web). A
# backend's tests/<backend>/CMakeLists.txt makes them from FERGUSON_SHARED_SUITES, and the
# sources of each from FERGUSON_SUITE_<NAME>.
set(FERGUSON_SHARED_SUITES)
function(ferguson_shared_suite NAME)
  list(TRANSFORM ARGN PREPEND ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/ OUTPUT_VARIABLE SOURCES)
  set(FERGUSON_SHARED_SUITES ${FERGUSON_SHARED_SUITES} ${NAME} PARENT_SCOPE)
  set(FERGUSON_SUITE_${NAME} ${SOURCES} PARENT_SCOPE)
endfunction()

# One suite an area: a Wine process or a browser page takes many times longer to start than
# a suite takes to run.
ferguson_shared_suite(numeric_test numeric/real48_test.cpp numeric/soft_extended_test.cpp)
ferguson_shared_suite(drawing_test drawing/world_mapping_test.cpp drawing/arithmetic_guard_test.cpp
                      drawing/pixel_line_test.cpp drawing/row_fill_test.cpp drawing/primitives_test.cpp)
ferguson_shared_suite(curve_test curve/ferguson_test.cpp curve/point_entry_test.cpp curve/spoken_text_test.cpp)
# The tests' own picture files and comparison, which every build's pictures go through.
ferguson_shared_suite(picture_test support/picture_test.cpp)
ferguson_shared_suite(platform_test platform/bitmap_test.cpp platform/press_test.cpp platform/picture_scale_test.cpp
                      platform/keyboard_cursor_test.cpp)
# Before anything else in its process: the start-up suite begins with the state before start-up.
ferguson_shared_suite(startup_test program/startup_test.cpp)
ferguson_shared_suite(control_panel_test program/control_panel_test.cpp program/chooser_test.cpp)
# Long runs of random input, platform calls made to fail, and window changes: the program
# keeps working and keeps its pixels.
ferguson_shared_suite(reliability_test reliability/stress_test.cpp reliability/platform_fault_test.cpp
                      reliability/window_state_test.cpp)
