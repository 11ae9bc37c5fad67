# The end of a layout check: fails listing every violation under its
# headline ("N <what>:"), or says the layout holds.
function(fl_layout_verdict violations what holds)
  if(violations)
    list(LENGTH violations count)
    list(JOIN violations "\n  " text)
    message(FATAL_ERROR "${count} ${what}:\n  ${text}")
  endif()
  message(STATUS "${holds}")
endfunction()
