# vistel: the shared resources and the digit font through the toolkit.
target_sources(refhost PRIVATE toolkit.cpp)
target_link_libraries(refhost PRIVATE gdi32)
add_dependencies(refhost vistel)
add_test(NAME wine.refhost_toolkit COMMAND refhost toolkit WORKING_DIRECTORY ${SUITE_BIN})
set_tests_properties(wine.refhost_toolkit PROPERTIES PASS_REGULAR_EXPRESSION "digit font: RovEdazi, 6 x 12 pixels")
