# TELVARO over the C library, on any POSIX system.
target_sources(TELVARO PRIVATE "${CMAKE_CURRENT_LIST_DIR}/main.cpp")
