# tonalis: the XG reset stream through the MIDI stand-in, a built message,
# and the host's knob control "zelknob32".
target_sources(refhost PRIVATE tonalis.cpp knob.cpp)
target_link_libraries(refhost PRIVATE winmm)
add_dependencies(refhost tonalis)
add_test(NAME wine.refhost_tonalis_stream COMMAND refhost tonalis stream xg tonalis_xg_stream.syx
         WORKING_DIRECTORY ${SUITE_BIN})
set_tests_properties(wine.refhost_tonalis_stream PROPERTIES ENVIRONMENT "SUITE_WINMM=standin"
  PASS_REGULAR_EXPRESSION "xg reset-and-setup stream: 576 messages \\(64 system exclusive\\), 2106 bytes\n F0 7E 7F 09 01 F7\n F0 43 10 4C 00 00 7E 00 F7")
add_test(NAME wine.refhost_tonalis_build COMMAND refhost tonalis build xg drum 7 38 9 tonalis_drum.mid
         WORKING_DIRECTORY ${SUITE_BIN})
set_tests_properties(wine.refhost_tonalis_build PROPERTIES
  PASS_REGULAR_EXPRESSION "xg drum: 3 message\\(s\\)\n B9 62 26\n B9 63 1C\n B9 06 40")
suite_wine_test(knob_test SOURCES tests/knob_test.cpp knob.cpp)
target_include_directories(knob_test PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
