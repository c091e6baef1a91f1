# tavelin_add_test(<name> SOURCES <files...> LIBS <targets...> [LABELS <labels...>]
#                  [SEED_FROM_COMMIT])
#
# One test executable per test file. Every test runs on Qt's offscreen platform unless it
# sets QT_QPA_PLATFORM itself (the real-window suite does, under Xvfb). A random test given
# SEED_FROM_COMMIT finds the commit under test in TAVELIN_SEED, read when it starts (empty outside
# a git checkout), and takes its seed from it, so that one commit's run never flips.
function(tavelin_add_test name)
  cmake_parse_arguments(arg "SEED_FROM_COMMIT" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${arg_SOURCES})
  if(TARGET Qt6::Core)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  endif()
  target_link_libraries(${name} PRIVATE ${arg_LIBS})
  if(arg_SEED_FROM_COMMIT)
    add_test(NAME ${name}
      COMMAND sh -c "TAVELIN_SEED=\"\$(git -C \"$1\" rev-parse HEAD 2>/dev/null)\" exec \"$0\""
              $<TARGET_FILE:${name}> ${PROJECT_SOURCE_DIR})
  else()
    add_test(NAME ${name} COMMAND ${name})
  endif()
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    LABELS "${arg_LABELS}")
endfunction()
