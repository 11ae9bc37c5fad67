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
set(host_messages HostRecords.pb.h HostTables.pb.h HostResources.pb.h GameMessages.pb.h)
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

# A header of the host or the framework takes the generated records only when
# it holds one by value (a member, a container's element, an optional, a
# record made inline); one that passes records by pointer or reference names
# them with host/RecordTypes.h, so that its includers do not all compile them.
set(records "")
if(EXISTS ${FL_ROOT}/host/RecordTypes.h)
  file(STRINGS ${FL_ROOT}/host/RecordTypes.h records REGEX "^class [A-Za-z0-9_]+;")
  list(TRANSFORM records REPLACE "^class ([A-Za-z0-9_]+);.*" "\\1")
  list(REMOVE_ITEM records ServerDateManager RecordStore)
endif()
set(record_includes "")
if(records)
  list(JOIN records "|" names)
  foreach(folder host framework)
    file(GLOB_RECURSE headers RELATIVE ${FL_ROOT} ${FL_ROOT}/${folder}/*.h)
    foreach(file IN LISTS headers)
      # host/Records.h, host/TableRows.h and host/ResourceSummaries.h are the
      # records whole, for the sources that read them.
      if(file MATCHES "/tests/" OR file MATCHES "^host/(Records|TableRows|ResourceSummaries)\\.h$")
        continue()
      endif()
      file(STRINGS ${FL_ROOT}/${file} lines
           REGEX "^[ \t]*#[ \t]*include[ \t]*\"(Host(Records|Tables|Resources)\\.pb|host/(Records|TableRows|ResourceSummaries))\\.h\"")
      if(NOT lines)
        continue()
      endif()
      file(STRINGS ${FL_ROOT}/${file} held REGEX "(^|[^A-Za-z0-9_])(${names})[ \t]*([,({]|>+[ \t]*([^&* \t]|$)|[ \t][A-Za-z_])")
      if(NOT held)
        list(APPEND record_includes "${file}: the records included with none held by value")
      endif()
    endforeach()
  endforeach()
endif()

# A headless header never shares a name with one of host/: an include names
# one file, whichever folder a reader thinks of.
set(shared_names "")
file(GLOB host_headers RELATIVE ${FL_ROOT}/host ${FL_ROOT}/host/*.h)
file(GLOB_RECURSE headless_headers RELATIVE ${FL_ROOT} ${FL_ROOT}/headless/*.h)
foreach(file IN LISTS headless_headers)
  get_filename_component(name ${file} NAME)
  if(name IN_LIST host_headers AND NOT file MATCHES "/tests/")
    list(APPEND shared_names "${file}: named as host/${name}")
  endif()
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/LayoutVerdict.cmake)
fl_layout_verdict("${shared_names}" "headless headers share a name with host/" "no headless header shares a name with host/")
fl_layout_verdict("${violations}" "includes point up" "every include points down")
fl_layout_verdict("${record_includes}" "headers include the records they do not hold"
                  "every header that includes the records holds one")
