# Every include points down: base/ at the bottom, host/ on it, headless/ and
# protocol/ beside each other on host/, the framework on those, the feature
# folders on the framework, and only tests, tools and benchmarks reach the
# headless host or the product list. Run as
#   cmake -DFL_ROOT=<source folder> -P CheckIncludes.cmake
# which lists every include that points up and fails when there is one.
cmake_minimum_required(VERSION 3.25)
if(NOT FL_ROOT)
  message(FATAL_ERROR "FL_ROOT is not set")
endif()

set(features tasks crew items equipment pets ship alliance competitions modes events)
# What each folder may include by path (a quoted include with a "/").
set(allowed_base base)
set(allowed_host base host)
set(allowed_headless base host headless)
set(allowed_protocol base protocol)
set(allowed_framework base host protocol framework)
foreach(f IN LISTS features)
  set(allowed_${f} base host protocol framework ${features})
endforeach()
set(allowed_layer base host protocol framework layer ${features})
# Bare includes of generated messages that the hosts read as the host does.
set(host_messages HostRecords.pb.h GameMessages.pb.h)
set(headless_messages ${host_messages} UserFriendsInfo_pb.pb.h)

set(violations "")
foreach(folder base host headless protocol framework layer ${features})
  file(GLOB_RECURSE files RELATIVE ${FL_ROOT} ${FL_ROOT}/${folder}/*.h ${FL_ROOT}/${folder}/*.cpp ${FL_ROOT}/${folder}/*.cc)
  foreach(file IN LISTS files)
    # Tests may stand on anything below the tools.
    if(file MATCHES "/tests/")
      continue()
    endif()
    file(STRINGS ${FL_ROOT}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" target "${line}")
      if(target MATCHES "^([^/]+)/")
        set(top ${CMAKE_MATCH_1})
        if(NOT top IN_LIST allowed_${folder})
          list(APPEND violations "${file}: \"${target}\"")
        endif()
      elseif(folder STREQUAL "base" OR folder STREQUAL "host" OR folder STREQUAL "headless")
        # A bare include is a file of the folder itself or a message the host reads.
        get_filename_component(dir ${FL_ROOT}/${file} DIRECTORY)
        if(NOT EXISTS ${dir}/${target} AND NOT target IN_LIST ${folder}_messages)
          list(APPEND violations "${file}: \"${target}\"")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/LayoutVerdict.cmake)
fl_layout_verdict("${violations}" "includes point up" "every include points down")
