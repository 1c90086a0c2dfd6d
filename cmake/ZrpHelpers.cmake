# One static library per folder of sources: each subsystem builds on its own, so
# work in one folder never stops another folder's tests from building.
function(zrp_add_library name dir)
  file(GLOB _sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  add_library(${name} STATIC ${_sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

# zrp_add_test(<name> SOURCES <files...> LIBS <libs...> [GUI])
# Registers a Qt Test executable with CTest; every case gets the offscreen
# platform and its own program folder through ZRP614TX_HOME when it asks for one.
function(zrp_add_test name)
  cmake_parse_arguments(T "GUI" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${T_LIBS} Qt6::Test zrp_testsupport)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ZRP_TEST_DATA=${PROJECT_SOURCE_DIR}/data;ZRP_PROGRAM_DIR=${ZRP_PROGRAM_DIR}"
    TIMEOUT 300)
endfunction()
