# tempra: the tempo arithmetic and playing songs.
target_sources(refhost PRIVATE tempo.cpp play.cpp capture.cpp)
target_link_libraries(refhost PRIVATE songlib winmm)
add_dependencies(refhost tempra demo_song)
add_test(NAME wine.refhost_tempo COMMAND refhost tempo WORKING_DIRECTORY ${SUITE_BIN})
set_tests_properties(wine.refhost_tempo PROPERTIES PASS_REGULAR_EXPRESSION "tempra.dll version 4.00")
# Two bars of the demo song: the report and the recording come out.
add_test(NAME wine.refhost_play COMMAND refhost play --bars 2 --out refhost-test-played.mid WORKING_DIRECTORY ${SUITE_BIN})
set_tests_properties(wine.refhost_play PROPERTIES
  PASS_REGULAR_EXPRESSION "events sent: [1-9][0-9]* \\([1-9][0-9]* of the song, [0-9]+ others; 0 of the song missing\\).*wrote refhost-test-played.mid")
add_test(NAME wine.refhost_play_bad_file COMMAND refhost play refhost.exe WORKING_DIRECTORY ${SUITE_BIN})
set_tests_properties(wine.refhost_play_bad_file PROPERTIES
  PASS_REGULAR_EXPRESSION "refhost: refhost.exe: not a Standard MIDI File")
