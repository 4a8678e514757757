# kelvo: a test signal through Test Tone, then Gain at 50 % / 25 %:
# peaks (8000 + 1000) / 2 and (8000 + 1000) / 4.
target_sources(refhost PRIVATE kelvo_chain.cpp)
add_dependencies(refhost kelvo kelvo_examples)
file(WRITE ${SUITE_BIN}/refhost_kelvo_gain.ini "[Set0]\nLeft=50\nRight=25\n")
add_test(NAME wine.refhost_kelvo_signal COMMAND refhost kelvo --signal refhost_kelvo_in.wav 1 WORKING_DIRECTORY ${SUITE_BIN})
add_test(NAME wine.refhost_kelvo_chain
         COMMAND refhost kelvo refhost_kelvo_in.wav refhost_kelvo_out.wav "Test Tone" Gain=refhost_kelvo_gain.ini
         WORKING_DIRECTORY ${SUITE_BIN})
set_tests_properties(wine.refhost_kelvo_signal PROPERTIES FIXTURES_SETUP refhost_kelvo_signal)
set_tests_properties(wine.refhost_kelvo_chain PROPERTIES FIXTURES_REQUIRED refhost_kelvo_signal
                     RESOURCE_LOCK kelvo_search_places
                     PASS_REGULAR_EXPRESSION "44100 frames at 44100 Hz, modules ran on 44 of 44 buffers\npeak left 4500 right 2250")
