# Superbuild: the native and the windows builds as two external projects in
# build/<kind>, always rebuilt (their own builds are incremental), with their
# tests included in this directory's test list.
include(ExternalProject)
enable_testing()

set(SUITE_GTEST_SOURCE "/usr/src/googletest" CACHE PATH "GoogleTest sources")

foreach(kind native windows)
  set(args -DSUITE_BUILD_KIND=${kind} -DSUITE_GTEST_SOURCE=${SUITE_GTEST_SOURCE}
           -DCMAKE_BUILD_TYPE=RelWithDebInfo)
  if(kind STREQUAL "windows")
    list(APPEND args -DCMAKE_TOOLCHAIN_FILE=${CMAKE_CURRENT_SOURCE_DIR}/cmake/toolchain-mingw-i686.cmake)
  else()
    list(APPEND args -DCMAKE_TOOLCHAIN_FILE=${CMAKE_CURRENT_SOURCE_DIR}/cmake/toolchain-linux-i386.cmake)
  endif()
  ExternalProject_Add(${kind}
    SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR}
    BINARY_DIR ${CMAKE_BINARY_DIR}/${kind}
    CMAKE_ARGS ${args}
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    USES_TERMINAL_BUILD ON)
  # ctest reads this file when it runs in the superbuild directory.
  file(WRITE ${CMAKE_BINARY_DIR}/${kind}-tests.cmake "subdirs(\"${CMAKE_BINARY_DIR}/${kind}\")\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_BINARY_DIR}/${kind}-tests.cmake)
endforeach()
