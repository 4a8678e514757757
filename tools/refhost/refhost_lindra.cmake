# lindra: a WAV file through a process line of two test plug-ins.
target_sources(refhost PRIVATE wavline.cpp)
add_dependencies(refhost lindra lindra_test_plugins_registered)
add_test(NAME wine.refhost_wavline
         COMMAND refhost wavline --tone 12 --buffer 8192 refhost-tone.wav refhost-tone-out.wav
                 "Lindra Test Invert" "LINDRA TEST PASS"
         WORKING_DIRECTORY ${SUITE_BIN})
set_tests_properties(wine.refhost_wavline PROPERTIES
  PASS_REGULAR_EXPRESSION "529200 frames at 44100 Hz through 2 plug-ins in 259 buffers of 8192 bytes, 0 failed")
