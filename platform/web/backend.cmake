# The web backend, for Emscripten: the page's own elements. Beside the program: its press
# benchmark as a page, and the tests under node and in headless chromium.

# The platform's error guard catches what a handler throws, which Emscripten leaves out
# unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

set(FERGUSON_BACKEND_BENCHMARKS bench/web)
set(FERGUSON_BACKEND_TESTS tests/web)
