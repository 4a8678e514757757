# Helpers shared by the libraries' CMakeLists. Each library calls
#   suite_core()        portable core, built in both builds
#   suite_native_test() GoogleTest program on the core (native build only)
#   suite_dll()         the Windows DLL with its .def and resources
#   suite_wine_test()   GoogleTest program run under Wine (windows build only)

set(SUITE_NATIVE OFF)
set(SUITE_WINDOWS OFF)
if(SUITE_BUILD_KIND STREQUAL "native")
  set(SUITE_NATIVE ON)
elseif(SUITE_BUILD_KIND STREQUAL "windows")
  set(SUITE_WINDOWS ON)
else()
  message(FATAL_ERROR "SUITE_BUILD_KIND must be native or windows")
endif()

add_compile_options(-Wall -Wextra)

if(SUITE_NATIVE)
  # Every native program runs under AddressSanitizer and UndefinedBehaviorSanitizer;
  # any report fails the test. The shared records are byte-packed by contract
  # (32-bit fields at odd offsets) and x86 reads them unaligned, so the
  # alignment check, which fires on every reference to such a field, is off.
  add_compile_options(-fsanitize=address,undefined -fno-sanitize=alignment
                      -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

if(SUITE_WINDOWS)
  set(SUITE_BIN ${CMAKE_BINARY_DIR}/bin)
  set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${SUITE_BIN})
  set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${SUITE_BIN})
  # Static C++ runtime and winpthread: the DLLs depend on system DLLs only.
  add_link_options(-static -static-libgcc -static-libstdc++)
  add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)

  # The private Wine prefix, created once by the build and reused.
  set(SUITE_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
  configure_file(${SUITE_ROOT}/tools/wine/run.in ${CMAKE_BINARY_DIR}/wine-run @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                                  GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)
  add_custom_command(OUTPUT ${SUITE_WINEPREFIX}/.created
    COMMAND ${CMAKE_BINARY_DIR}/wine-run --create-prefix
    DEPENDS ${SUITE_ROOT}/tools/wine/run.in
    COMMENT "Creating the Wine prefix"
    VERBATIM)
  add_custom_target(wineprefix ALL DEPENDS ${SUITE_WINEPREFIX}/.created)
endif()

# suite_core(<library> <sources...>): static library <library>_core.
function(suite_core library)
  add_library(${library}_core STATIC ${ARGN})
  target_include_directories(${library}_core PUBLIC ${SUITE_ROOT}/H ${CMAKE_CURRENT_SOURCE_DIR}/core)
endfunction()

# suite_native_test(<name> SOURCES <files...> LIBS <libs...>)
function(suite_native_test name)
  if(NOT SUITE_NATIVE)
    return()
  endif()
  cmake_parse_arguments(arg "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBS} GTest::gmock GTest::gtest_main)
  add_test(NAME native.${name} COMMAND ${name})
endfunction()

# suite_dll(<name> DEF <file> SOURCES <files...> LIBS <libs...>)
# Builds <name>.dll with undecorated __stdcall exports from the .def file.
function(suite_dll name)
  if(NOT SUITE_WINDOWS)
    return()
  endif()
  cmake_parse_arguments(arg "" "DEF" "SOURCES;LIBS" ${ARGN})
  add_library(${name} SHARED ${arg_SOURCES} ${arg_DEF})
  set_target_properties(${name} PROPERTIES PREFIX "" OUTPUT_NAME ${name})
  target_include_directories(${name} PRIVATE ${SUITE_ROOT}/H)
  target_link_libraries(${name} PRIVATE ${arg_LIBS})
  add_test(NAME build.${name}_exports
           COMMAND sh ${SUITE_ROOT}/tools/check-dll.sh ${CMAKE_OBJDUMP} $<TARGET_FILE:${name}>
                   ${CMAKE_CURRENT_SOURCE_DIR}/${arg_DEF})
endfunction()

# suite_wine_test(<name> SOURCES <files...> LIBS <libs...> [STANDIN])
# A GoogleTest program run under Wine from the bin directory, where the DLLs
# are. STANDIN makes it load the MIDI stand-in (our winmm.dll) instead of
# Wine's own.
function(suite_wine_test name)
  if(NOT SUITE_WINDOWS)
    return()
  endif()
  cmake_parse_arguments(arg "STANDIN" "" "SOURCES;LIBS;DEPENDS" ${ARGN})
  add_executable(${name} ${arg_SOURCES})
  target_include_directories(${name} PRIVATE ${SUITE_ROOT}/H ${SUITE_ROOT}/tools/winmm-standin)
  target_link_libraries(${name} PRIVATE ${arg_LIBS} GTest::gmock GTest::gtest_main)
  add_dependencies(${name} wineprefix ${arg_DEPENDS})
  add_test(NAME wine.${name} COMMAND ${name} WORKING_DIRECTORY ${SUITE_BIN})
  if(arg_STANDIN)
    add_dependencies(${name} winmm_standin)
    target_link_libraries(${name} PRIVATE winmm)
    set_tests_properties(wine.${name} PROPERTIES ENVIRONMENT "SUITE_WINMM=standin")
  endif()
endfunction()
