# Writes the functions a program ran, as callgrind recorded them, one linker
# symbol a line in the order the profile first names them: the symbol order
# that lays a fresh process's start-up path out together. Run as
#   cmake -DPROFILE=<callgrind.out> -DPROGRAM=<name> -DOUT=<order.txt> -P StartupOrder.cmake
# The profile must be taken with --demangle=no, so that the names are the
# linker's. Only the functions of PROGRAM's own object count (not those of
# the C library or the loader).
cmake_minimum_required(VERSION 3.25)
# Callgrind names an object or a function once, "fn=(7) name", and by its
# number after that, in the definition or in a call ("cfn=").
file(STRINGS ${PROFILE} lines REGEX "^c?(ob|fn)=")
set(order "")
set(count 0)
set(inside FALSE)
foreach(line IN LISTS lines)
  if(line MATCHES "^c?ob=\\(([0-9]+)\\)( (.*))?$")
    set(id ${CMAKE_MATCH_1})
    if(CMAKE_MATCH_3)
      set(ob_${id} "${CMAKE_MATCH_3}")
    endif()
    if(line MATCHES "^ob=")
      set(inside FALSE)
      if(DEFINED ob_${id} AND ob_${id} MATCHES "/${PROGRAM}$")
        set(inside TRUE)
      endif()
    endif()
  elseif(line MATCHES "^c?fn=\\(([0-9]+)\\)( (.*))?$")
    set(id ${CMAKE_MATCH_1})
    if(CMAKE_MATCH_3)
      # A recursion level beyond the first is named with a suffix ("f'2").
      string(REGEX REPLACE "'[0-9]+$" "" name "${CMAKE_MATCH_3}")
      set(fn_${id} "${name}")
    endif()
    if(inside AND line MATCHES "^fn=" AND DEFINED fn_${id} AND NOT DEFINED taken_${fn_${id}})
      set(taken_${fn_${id}} TRUE)
      string(APPEND order "${fn_${id}}\n")
      math(EXPR count "${count} + 1")
    endif()
  endif()
endforeach()
if(count EQUAL 0)
  message(FATAL_ERROR "${PROFILE}: no function of ${PROGRAM} ran")
endif()
file(WRITE ${OUT} "${order}")
