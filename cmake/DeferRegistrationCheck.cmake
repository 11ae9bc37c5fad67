# Checks cmake/DeferRegistration.cmake on the files of
# cmake/defer-registration-fixture: a file's registration before main is
# taken out and nothing else changes; a file without that line is written
# as it is, with a warning that it stays registered before main; the
# headers are copied unchanged. Run as
#   cmake -DFL_ROOT=<source folder> -DWORK=<scratch folder> -P DeferRegistrationCheck.cmake
cmake_minimum_required(VERSION 3.25)
set(fixture ${FL_ROOT}/cmake/defer-registration-fixture)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(failures "")

# Runs the script on one stem; its warnings land in `${stem}_said`.
function(run stem)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DSTAGED=${fixture} -DOUT=${WORK} -DSTEM=${stem} -DPROTOBUF_VERSION=0.0.0
            -P ${FL_ROOT}/cmake/DeferRegistration.cmake
    RESULT_VARIABLE status ERROR_VARIABLE said OUTPUT_QUIET)
  if(NOT status EQUAL 0)
    set(failures "${failures}${stem}: the script failed (${status}): ${said}\n" PARENT_SCOPE)
  endif()
  set(${stem}_said "${said}" PARENT_SCOPE)
endfunction()

function(expect_same written wanted what)
  file(READ ${written} got)
  file(READ ${wanted} want)
  if(NOT got STREQUAL want)
    set(failures "${failures}${what}: written as\n${got}\n" PARENT_SCOPE)
  endif()
endfunction()

foreach(pass 1 2)  # a second run over the written files changes nothing
  run(Deferred)
  run(Kept)
  expect_same(${WORK}/Deferred.pb.cc ${fixture}/Deferred.expected.cc "Deferred.pb.cc, pass ${pass}")
  expect_same(${WORK}/Kept.pb.cc ${fixture}/Kept.pb.cc "Kept.pb.cc, pass ${pass}")
  expect_same(${WORK}/Deferred.pb.h ${fixture}/Deferred.pb.h "Deferred.pb.h, pass ${pass}")
  if(Deferred_said MATCHES "registered before main")
    string(APPEND failures "Deferred.pb.cc: warned of a registration it took out: ${Deferred_said}\n")
  endif()
  if(NOT Kept_said MATCHES "Kept.pb.cc: protoc wrote no registration before main.*stay registered before main")
    string(APPEND failures "Kept.pb.cc: no warning that it stays registered before main: ${Kept_said}\n")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
message(STATUS "the registration before main is taken out, and a file without one is kept and named")
