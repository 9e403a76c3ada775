# The shared sessions, named in sessions.txt, for the tests of every backend: where they
# are and which they are.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/sessions.txt FERGUSON_SESSION_NAMES)
string(REPLACE ";" "," FERGUSON_SESSION_LIST "${FERGUSON_SESSION_NAMES}")
set(FERGUSON_SESSION_DIR ${CMAKE_CURRENT_LIST_DIR})
function(ferguson_sessions TARGET)
  target_compile_definitions(${TARGET} PRIVATE FERGUSON_SESSION_DIR="${FERGUSON_SESSION_DIR}"
                                               FERGUSON_SESSIONS="${FERGUSON_SESSION_LIST}")
endfunction()
