# The Qt-free core and its tests, natively or compiled to WebAssembly with Emscripten.
#
# Under Emscripten the tests are JavaScript files that CTest hands to node (the toolchain file
# sets CMAKE_CROSSCOMPILING_EMULATOR). GoogleTest is then built from the source tree given in
# TAVELIN_GTEST_SOURCE_DIR, with the same compiler as the tests; natively the installed one is used.
set(TAVELIN_GTEST_SOURCE_DIR "" CACHE PATH "GoogleTest's source tree, built along with the tests")

if(EMSCRIPTEN)
  # Synchronous compilation: the generated loader would otherwise fetch() the .wasm file by its
  # path, which node's fetch refuses. The exit code of main is the process's, and the tests'
  # tables may grow past the initial memory.
  add_link_options(-sWASM_ASYNC_COMPILATION=0 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1)
endif()

add_subdirectory(geometry)

if(TAVELIN_BUILD_TESTS)
  enable_testing()
  if(TAVELIN_GTEST_SOURCE_DIR)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    # The tests run single-threaded; Emscripten's threads would need a threaded build throughout.
    set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
    # Defines GTest::gtest and GTest::gtest_main, as find_package does.
    add_subdirectory(${TAVELIN_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  else()
    find_package(GTest REQUIRED)
  endif()
  include(${PROJECT_SOURCE_DIR}/cmake/TavelinTest.cmake)
  add_subdirectory(tests/geometry)
endif()
