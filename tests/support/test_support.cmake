# A build's test support: the shared fixture of tests/support and the sources with which
# the build's backend provides the rest (program.h) and starts the suites.
function(ferguson_test_support NAME)
  set(SUPPORT ${PROJECT_SOURCE_DIR}/tests/support)
  add_library(${NAME} STATIC ${SUPPORT}/picture.cpp ${SUPPORT}/png.cpp ${SUPPORT}/program.cpp ${SUPPORT}/surface_pixels.cpp ${ARGN})
  target_include_directories(${NAME} PUBLIC ${SUPPORT})
  target_link_libraries(${NAME} PUBLIC ferguson gtest)
endfunction()
