find_package(GTest REQUIRED)
include(GoogleTest)

# qf_add_test_dir(LABEL LIBS...): every *.cpp of the calling folder becomes one test
# program named test_<LABEL>, its cases registered with CTest under LABEL.
function(qf_add_test_dir label)
  qf_add_test_program(test_${label} ${label} ${ARGN})
endfunction()

# qf_add_test_program(NAME LABEL LIBS...): the same, for a second folder of tests under a
# label that already has its test_<LABEL> program.
function(qf_add_test_program name label)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES LABELS ${label}
    DISCOVERY_TIMEOUT 60)
endfunction()

# qf_add_layer(NAME DEPS...): a static library of every *.cpp in the calling folder.
function(qf_add_layer name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

# qf_add_qt_test_program(NAME LABEL [QPA platform] SOURCES...): tests of Qt code with one
# QApplication for the whole run (tests/qt/qt_test_main.cpp), registered under LABEL on
# the offscreen platform unless another is given.
function(qf_add_qt_test_program name label)
  cmake_parse_arguments(arg "" "QPA" "" ${ARGN})
  if(NOT arg_QPA)
    set(arg_QPA offscreen)
  endif()
  add_executable(${name} ${arg_UNPARSED_ARGUMENTS} ${PROJECT_SOURCE_DIR}/tests/qt/qt_test_main.cpp)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE Qt6::Gui Qt6::Widgets GTest::gtest)
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES LABELS ${label} ENVIRONMENT QT_QPA_PLATFORM=${arg_QPA}
    DISCOVERY_TIMEOUT 60)
endfunction()
