# tavelin_add_test(<name> SOURCES <files...> LIBS <targets...> [LABELS <labels...>])
#
# One test executable per test file. Every test runs on Qt's offscreen platform unless it
# sets QT_QPA_PLATFORM itself (the real-window suite does, under Xvfb).
function(tavelin_add_test name)
  cmake_parse_arguments(arg "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${arg_SOURCES})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_link_libraries(${name} PRIVATE ${arg_LIBS})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    LABELS "${arg_LABELS}")
endfunction()
