# The reviewed pictures, each NAME.png with NAME.session beside it where a session draws
# it: the shared sessions that sessions.txt names, for the tests of every backend, and the
# README's guide that guide.txt lists.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/sessions.txt FERGUSON_SESSION_NAMES)
# A session added to the list is in the next build, without a configure asked for.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/sessions.txt)
string(REPLACE ";" "," FERGUSON_SESSION_LIST "${FERGUSON_SESSION_NAMES}")
set(FERGUSON_PICTURE_DIR ${CMAKE_CURRENT_LIST_DIR})
function(ferguson_pictures TARGET)
  target_compile_definitions(${TARGET} PRIVATE FERGUSON_PICTURE_DIR="${FERGUSON_PICTURE_DIR}"
                                               FERGUSON_SESSIONS="${FERGUSON_SESSION_LIST}")
endfunction()
