# Tests that run programs from outside the build: X servers, validators, lintian. Where one of
# them is not installed, the test is reported as skipped, not failed for a reason it does not
# check, and the configure step names what is missing.
set(SEGCODE_SKIPPED_TEST_STATUS 77)

# segcode_tool_test(NAME name TOOLS program... COMMAND command...)
function(segcode_tool_test)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "NAME" "TOOLS;COMMAND")
  set(missing "")
  foreach(tool IN LISTS arg_TOOLS)
    find_program(SEGCODE_TOOL_${tool} ${tool})
    if(NOT SEGCODE_TOOL_${tool})
      list(APPEND missing ${tool})
    endif()
  endforeach()
  if(missing)
    list(JOIN missing " " missing)
    message(STATUS "${arg_NAME} will be skipped: ${missing} not installed (see packages.txt)")
  endif()
  add_test(NAME ${arg_NAME}
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/needs_tools.sh ${arg_TOOLS} -- ${arg_COMMAND})
  set_tests_properties(${arg_NAME} PROPERTIES SKIP_RETURN_CODE ${SEGCODE_SKIPPED_TEST_STATUS})
endfunction()
