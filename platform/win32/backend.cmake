# The Win32 backend, for Windows: the system's own windows and dialogs. Beside the
# program: its resources and zip, and the tests that run under Wine.
set(FERGUSON_BACKEND_PACKAGING packaging/windows)
set(FERGUSON_BACKEND_TESTS tests/win32)
