# Run by ctest: a test for each table of cases in the test binary (each instantiation of a
# value-parameterised suite) that is not split into its cases, running the whole table in one
# process. Needs RACER_TESTS_BINARY, RACER_SPLIT_TABLES (a gtest filter) and RACER_TEST_ENVIRONMENT.
if(EXISTS "${RACER_TESTS_BINARY}")
  execute_process(COMMAND "${RACER_TESTS_BINARY}" --gtest_list_tests "--gtest_filter=*/*-${RACER_SPLIT_TABLES}"
                  OUTPUT_VARIABLE listed RESULT_VARIABLE listing)
  if(NOT listing EQUAL 0)
    add_test(racer_tests_TABLES_NOT_LISTED "${RACER_TESTS_BINARY}" --gtest_list_tests)
  else()
    string(REPLACE "\n" ";" lines "${listed}")
    foreach(line IN LISTS lines)
      # A table's line is its name and a dot; its cases follow, indented.
      if(line MATCHES "^([^ #]+)\\.")
        set(table "${CMAKE_MATCH_1}")
        add_test("${table}" "${RACER_TESTS_BINARY}" "--gtest_filter=${table}.*")
        set_tests_properties("${table}" PROPERTIES ENVIRONMENT "${RACER_TEST_ENVIRONMENT}")
      endif()
    endforeach()
  endif()
endif()
