# The scenario suite: every tests/scenarios/*.run played by `tiga run`, as tests named PREFIX.STEM, and
# every tests/scenarios/levels/*.run (one a shipped level) as PREFIX.level.STEM.
# A file named *_fails.run fails on purpose: its comments
# "#! LINE: expected ..., found ..." are the failure lines it must print, in order, and it must print no others.
function(tiga_scenario_tests prefix)
  file(GLOB levels CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/scenarios/levels/*.run)
  foreach(run ${levels})
    get_filename_component(stem ${run} NAME_WE)
    add_test(NAME ${prefix}.level.${stem} COMMAND tiga run ${run} --prefs "" --content ${CMAKE_SOURCE_DIR}/content)
  endforeach()
  file(GLOB scenarios CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/scenarios/*.run)
  foreach(run ${scenarios})
    get_filename_component(stem ${run} NAME_WE)
    add_test(NAME ${prefix}.${stem} COMMAND tiga run ${run} --prefs "" --content ${CMAKE_SOURCE_DIR}/content)
    if(stem MATCHES "_fails$")
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${run})
      file(STRINGS ${run} wanted REGEX "^#! ")
      list(LENGTH wanted count)
      set(pattern "")
      foreach(line IN LISTS wanted)
        string(REGEX REPLACE "^#! " "" line "${line}")
        string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" line "${line}")
        # Engine errors go to stderr and may fall between the lines.
        string(APPEND pattern "${stem}\\.run:${line}\n.*")
      endforeach()
      # A pass pattern overrides the exit code, so the summary's count of failures stands in for it.
      set_tests_properties(${prefix}.${stem} PROPERTIES PASS_REGULAR_EXPRESSION "${pattern}[0-9]+ passed, ${count} failed\n")
    endif()
  endforeach()
endfunction()
