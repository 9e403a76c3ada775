# A build's test support: the shared fixture of tests/support and the sources with which
# the build's backend provides the rest (program.h) and starts the suites.
function(ferguson_test_support NAME)
  set(SUPPORT ${PROJECT_SOURCE_DIR}/tests/support)
  add_library(${NAME} STATIC ${SUPPORT}/picture.cpp ${SUPPORT}/picture_difference.cpp ${SUPPORT}/png.cpp ${SUPPORT}/program.cpp ${SUPPORT}/surface_pixels.cpp ${ARGN})
  target_include_directories(${NAME} PUBLIC ${SUPPORT})
  target_link_libraries(${NAME} PUBLIC ferguson gtest)
endfunction()

# compare-picture, the shell tests' comparison of a grabbed picture with its reviewed one,
# on the same code as SamePicture.
function(ferguson_compare_picture)
  set(SUPPORT ${PROJECT_SOURCE_DIR}/tests/support)
  add_executable(compare-picture ${SUPPORT}/compare_picture.cpp ${SUPPORT}/picture_blocks.cpp
                                 ${SUPPORT}/picture_difference.cpp ${SUPPORT}/png.cpp ${SUPPORT}/ppm.cpp)
endfunction()
