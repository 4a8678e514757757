# tempra: the tempo arithmetic, playing songs and recording takes.
target_sources(refhost PRIVATE tempo.cpp play.cpp capture.cpp drivers.cpp options.cpp outputs.cpp record.cpp)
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
# Each driver plays a bar, the audio one on the stand-in's wave output
# (whose position runs in real time), and the report compares them.
add_test(NAME wine.refhost_play_drivers COMMAND refhost play --driver all --bars 1 WORKING_DIRECTORY ${SUITE_BIN})
set_tests_properties(wine.refhost_play_drivers PROPERTIES ENVIRONMENT "SUITE_WINMM=standin"
  PASS_REGULAR_EXPRESSION "coarse: .*0 of the song missing.*tick: .*0 of the song missing.*audio: .*0 of the song missing.*external: .*0 of the song missing.*lateness in ms +median")
# Recording a scripted phrase over two bars of the demo song, in realtime
# and in step recording: the take comes out whole.
configure_file(demo-take.txt ${SUITE_BIN}/demo-take.txt COPYONLY)
add_test(NAME wine.refhost_record COMMAND refhost record --messages demo-take.txt --bars 2 --out refhost-test-take.mid
         WORKING_DIRECTORY ${SUITE_BIN})
set_tests_properties(wine.refhost_record PROPERTIES
  PASS_REGULAR_EXPRESSION "take: 4 notes, 2 channel messages, 1 system-exclusive messages\nwrote refhost-test-take.mid")
add_test(NAME wine.refhost_record_step
         COMMAND refhost record --messages demo-take.txt --step --grid 24 --out refhost-test-step.mid
         WORKING_DIRECTORY ${SUITE_BIN})
set_tests_properties(wine.refhost_record_step PROPERTIES
  PASS_REGULAR_EXPRESSION "take: 4 notes, 0 channel messages, 1 system-exclusive messages\nwrote refhost-test-step.mid")
