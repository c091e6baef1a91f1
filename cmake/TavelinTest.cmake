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
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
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

# tavelin_seed_from_commit(<test>)
#
# Hands a random test the commit the build was configured at, as TAVELIN_RANDOM_SEED_COMMIT, for
# it to take its seed from: every build of one commit runs the same cases, and a new commit new
# ones (a commit makes the build configure again). Outside a git checkout the variable is left
# unset and the test picks a seed of its own.
function(tavelin_seed_from_commit name)
  find_package(Git QUIET)
  if(NOT GIT_FOUND)
    return()
  endif()
  execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse HEAD
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
  if(failed OR NOT commit)
    return()
  endif()
  set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT "TAVELIN_RANDOM_SEED_COMMIT=${commit}")
  # HEAD, and the branch it names while that is a file of its own, move with every commit.
  execute_process(COMMAND ${GIT_EXECUTABLE} symbolic-ref -q HEAD
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE branch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  foreach(ref HEAD ${branch})
    execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --git-path ${ref}
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      OUTPUT_VARIABLE ref_file OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    get_filename_component(ref_file "${ref_file}" ABSOLUTE BASE_DIR ${PROJECT_SOURCE_DIR})
    if(EXISTS "${ref_file}")
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${ref_file}")
    endif()
  endforeach()
endfunction()
