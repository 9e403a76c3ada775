# The Qt backend, for Linux: the toolkit's widgets. Beside the program: its desktop
# packaging, the shared suites, its own tests and those of the real programs, and the
# benchmarks where Google Benchmark is installed.
find_package(Qt6 6.2 REQUIRED COMPONENTS Widgets)
set(CMAKE_AUTOMOC OFF)

set(FERGUSON_BACKEND_PACKAGING packaging)
set(FERGUSON_BACKEND_TESTS tests/qt)
find_package(benchmark QUIET)
if(benchmark_FOUND)
  set(FERGUSON_BACKEND_BENCHMARKS bench)
else()
  message(STATUS "Google Benchmark not found: the benchmarks are not built")
endif()
