# Our own code builds with warnings as errors; generated code does not.
function(fl_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Werror)
  # GCC 12 at -O3 warns inside its own library: -Wrestrict on `"text" + std::string`
  # and -Wmaybe-uninitialized on copying a std::variant. Both are the compiler's
  # false positives, so they are off for that compiler only.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
     AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict $<$<CONFIG:Release>:-Wno-maybe-uninitialized>)
  endif()
endfunction()

# How executables get the layer and the messages.
#
# Static (BUILD_SHARED_LIBS off, the release preset): every library is an
# archive and each executable takes every message module's objects whole, so
# its descriptors can be found by name.
#
# Shared (BUILD_SHARED_LIBS on, the default and sanitizer presets): the layer's
# libraries are shared, and every message module's objects go into one shared
# library, fl_messages, that every executable needs whether or not it names a
# message type. Each test binary then holds only its own tests, and a change
# links one library instead of thirty executables. Nothing else holds a
# message's objects: protobuf aborts when one .proto is registered twice.

# Executables need fl_messages even when they reference nothing in it
# (messages found by name only); the linker would drop it as not needed.
set(CMAKE_CXX_LINK_LIBRARY_USING_FL_ALWAYS_NEEDED
    "LINKER:--push-state,--no-as-needed" "<LINK_ITEM>" "LINKER:--pop-state")
set(CMAKE_CXX_LINK_LIBRARY_USING_FL_ALWAYS_NEEDED_SUPPORTED TRUE)

set(FL_CMAKE_DIR ${CMAKE_CURRENT_LIST_DIR})

# fl_proto_library(<target> <proto files...> [DEPENDS <proto targets...>])
# Generates C++ for the files into one flat folder shared by all modules.
function(fl_proto_library target)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  set(gen_dir ${CMAKE_BINARY_DIR}/proto_gen)
  set(staged_dir ${CMAKE_BINARY_DIR}/proto_staged)
  file(MAKE_DIRECTORY ${gen_dir} ${staged_dir})
  set(import_args)
  foreach(root IN LISTS FL_PROTO_ROOTS)
    list(APPEND import_args -I${root})
  endforeach()
  set(srcs)
  set(hdrs)
  foreach(proto IN LISTS ARG_UNPARSED_ARGUMENTS)
    get_filename_component(abs ${proto} ABSOLUTE)
    get_filename_component(stem ${proto} NAME_WE)
    set(cc ${gen_dir}/${stem}.pb.cc)
    set(h ${gen_dir}/${stem}.pb.h)
    # The file's own folder comes first, so protoc names it by its bare file
    # name (and writes it straight into the flat folder) even when a parent
    # folder is an import root too. protoc writes into a staging folder; the
    # script moves the code into the generated folder with its descriptors
    # registered on first use rather than before main.
    get_filename_component(own_dir ${abs} DIRECTORY)
    add_custom_command(
      OUTPUT ${cc} ${h}
      COMMAND protobuf::protoc --cpp_out=${staged_dir} -I${own_dir} ${import_args} ${abs}
      COMMAND ${CMAKE_COMMAND} -DSTAGED=${staged_dir} -DOUT=${gen_dir} -DSTEM=${stem}
              -DPROTOBUF_VERSION=${Protobuf_VERSION} -P ${FL_CMAKE_DIR}/DeferRegistration.cmake
      DEPENDS ${abs} protobuf::protoc ${FL_CMAKE_DIR}/DeferRegistration.cmake
      COMMENT "protoc ${stem}.proto"
      VERBATIM)
    list(APPEND srcs ${cc})
    list(APPEND hdrs ${h})
  endforeach()
  # The library's message types by name (protocol/MessageIndex.h), read off
  # the generated headers.
  set(index ${gen_dir}/${target}_index.cc)
  list(JOIN hdrs "|" header_arg)
  add_custom_command(
    OUTPUT ${index}
    COMMAND ${CMAKE_COMMAND} -DOUT=${index} -DHEADERS=${header_arg} -P ${FL_CMAKE_DIR}/MessageIndex.cmake
    DEPENDS ${hdrs} ${FL_CMAKE_DIR}/MessageIndex.cmake
    COMMENT "message index of ${target}"
    VERBATIM)
  # The objects are built once, whichever way they are linked.
  add_library(${target}_obj OBJECT ${srcs} ${hdrs} ${index})
  if(FL_MESSAGES_COMPILER)
    set_target_properties(${target}_obj PROPERTIES CXX_COMPILER_LAUNCHER
                          "${FL_CMAKE_DIR}/compile-with.sh;${FL_MESSAGES_COMPILER}")
  endif()
  target_include_directories(${target}_obj SYSTEM PUBLIC ${gen_dir})
  target_include_directories(${target}_obj PRIVATE ${CMAKE_SOURCE_DIR})
  if(BUILD_SHARED_LIBS)
    # The module's imports are generated before it compiles; linking the
    # imported modules here would make fl_messages depend on itself.
    set_target_properties(${target}_obj PROPERTIES POSITION_INDEPENDENT_CODE ON)
    target_link_libraries(${target}_obj PUBLIC protobuf::libprotobuf)
    foreach(dep IN LISTS ARG_DEPENDS)
      add_dependencies(${target}_obj ${dep}_obj)
    endforeach()
    add_library(${target} INTERFACE)
    target_include_directories(${target} SYSTEM INTERFACE ${gen_dir})
    target_link_libraries(${target} INTERFACE protobuf::libprotobuf ${ARG_DEPENDS}
                          "$<LINK_LIBRARY:FL_ALWAYS_NEEDED,fl_messages>")
    get_property(deferred GLOBAL PROPERTY FL_MESSAGES_DEFERRED)
    if(NOT deferred)
      set_property(GLOBAL PROPERTY FL_MESSAGES_DEFERRED ON)
      cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _fl_messages_library)
    endif()
  else()
    # The static library serves ordinary linking, the object library lets
    # executables take every module whole.
    target_link_libraries(${target}_obj PUBLIC protobuf::libprotobuf ${ARG_DEPENDS})
    add_library(${target} STATIC $<TARGET_OBJECTS:${target}_obj>)
    target_include_directories(${target} SYSTEM PUBLIC ${gen_dir})
    target_link_libraries(${target} PUBLIC protobuf::libprotobuf ${ARG_DEPENDS})
  endif()
  set_property(GLOBAL APPEND PROPERTY FL_PROTO_LIBS ${target})
endfunction()

# The one shared library of every message module, made once all folders have
# declared theirs.
function(_fl_messages_library)
  get_property(libs GLOBAL PROPERTY FL_PROTO_LIBS)
  set(objects)
  foreach(lib IN LISTS libs)
    list(APPEND objects $<TARGET_OBJECTS:${lib}_obj>)
  endforeach()
  add_library(fl_messages SHARED ${objects})
  set_target_properties(fl_messages PROPERTIES LINKER_LANGUAGE CXX)
  target_link_libraries(fl_messages PUBLIC protobuf::libprotobuf)
endfunction()

# Message types are looked up by name (scenarios, reflection), so every
# executable holds every message module. Deferred to the end of configuration
# so that modules of folders added later count too.
function(fl_link_all_messages target)
  if(BUILD_SHARED_LIBS)
    target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:FL_ALWAYS_NEEDED,fl_messages>")
    return()
  endif()
  cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL _fl_link_all_messages_now [[${target}]])")
endfunction()

function(_fl_link_all_messages_now target)
  get_property(libs GLOBAL PROPERTY FL_PROTO_LIBS)
  foreach(lib IN LISTS libs)
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:${lib}_obj>)
    target_link_libraries(${target} PRIVATE ${lib})
  endforeach()
endfunction()

# fl_tests(<target> <sources...> LIBS <libs...> [SHARDS <n>]): one GoogleTest
# binary, run by CTest as one process (named after the binary), or as n
# processes that each run a shard of its tests (GoogleTest's own sharding;
# named <target>/<i>). A process a test costs far more than the test itself,
# under the sanitizers most of all.
function(fl_tests target)
  cmake_parse_arguments(ARG "" "SHARDS" "LIBS" ${ARGN})
  add_executable(${target} ${ARG_UNPARSED_ARGUMENTS})
  fl_warnings(${target})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main)
  fl_link_all_messages(${target})
  if(NOT ARG_SHARDS OR ARG_SHARDS EQUAL 1)
    add_test(NAME ${target} COMMAND ${target})
  else()
    math(EXPR last "${ARG_SHARDS} - 1")
    foreach(i RANGE ${last})
      add_test(NAME ${target}/${i} COMMAND ${target})
      set_tests_properties(${target}/${i} PROPERTIES
        ENVIRONMENT "GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${i}")
    endforeach()
  endif()
endfunction()

# Precompiled headers. Nearly every source reads the protobuf headers (through
# the generated messages) and the same standard headers: parsed once per kind
# of target instead of once per source, a build takes a fraction of the
# compiler's time. A precompiled header serves only sources compiled the same
# way, so there is one for each way a target compiles: our own code's
# warnings (-Wpedantic changes what the compiler predefines) or generated
# code's, position-independent or not, and the tests' ones add GoogleTest. In
# the shared build every source is position-independent, so executables and
# libraries share one. The release preset builds without them, so that a source
# that forgets an include still fails somewhere.
option(FL_PRECOMPILED_HEADERS "Precompile the standard and protobuf headers" ON)
set(FL_PCH_HEADERS
  <algorithm> <array> <cmath> <cstdint> <cstdio> <functional> <limits> <map>
  <memory> <optional> <random> <set> <sstream> <string> <string_view> <utility> <vector>
  <google/protobuf/arena.h>
  <google/protobuf/arenastring.h>
  <google/protobuf/descriptor.h>
  <google/protobuf/extension_set.h>
  <google/protobuf/generated_enum_reflection.h>
  <google/protobuf/generated_message_reflection.h>
  <google/protobuf/generated_message_util.h>
  <google/protobuf/io/coded_stream.h>
  <google/protobuf/message.h>
  <google/protobuf/metadata_lite.h>
  <google/protobuf/reflection_ops.h>
  <google/protobuf/repeated_field.h>
  <google/protobuf/unknown_field_set.h>
  <google/protobuf/wire_format.h>
  <google/protobuf/wire_format_lite.h>)

# The layer's own core headers, which nearly every page and feature test
# reads and which change rarely: precompiled too for the targets above the
# host (the framework, the features and what uses them), so a page's
# compile parses only what is its own. base/, host/, headless/ and
# protocol/ do not get them: the header must not show them what they may
# not include.
set(FL_PCH_LAYER_HEADERS
  "${CMAKE_SOURCE_DIR}/host/Host.h"
  "${CMAKE_SOURCE_DIR}/framework/FeatureLayer.h"
  "${CMAKE_SOURCE_DIR}/framework/runtime/CommonPage.h")
set(FL_PCH_BELOW_LAYER base host headless protocol)

# The object library that holds one precompiled header.
function(_fl_pch_holder name pic tests own layer)
  if(TARGET ${name})
    return()
  endif()
  set(empty ${CMAKE_BINARY_DIR}/fl_pch/empty.cpp)
  if(NOT EXISTS ${empty})
    file(WRITE ${empty} "")
  endif()
  add_library(${name} OBJECT ${empty})
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ${pic})
  target_link_libraries(${name} PRIVATE protobuf::libprotobuf)
  if(own)
    fl_warnings(${name})
  elseif(FL_SANITIZE)
    # Generated code builds without the sanitizers (the top CMakeLists.txt).
    target_compile_options(${name} PRIVATE -fno-sanitize=all)
  endif()
  set(headers ${FL_PCH_HEADERS})
  if(tests)
    target_link_libraries(${name} PRIVATE GTest::gtest)
    list(APPEND headers <gtest/gtest.h>)
  endif()
  if(layer)
    # The host's generated game messages are built before the header is.
    target_link_libraries(${name} PRIVATE host)
    list(APPEND headers ${FL_PCH_LAYER_HEADERS})
  endif()
  target_precompile_headers(${name} PRIVATE ${headers})
endfunction()

function(_fl_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _fl_targets_below(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Every target that compiles sources takes the precompiled header that fits
# it; run once all folders are read, so targets added anywhere count.
function(_fl_precompile_all)
  _fl_targets_below(${CMAKE_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|SHARED_LIBRARY|STATIC_LIBRARY|OBJECT_LIBRARY|MODULE_LIBRARY)$"
       OR target MATCHES "^fl_pch")
      continue()
    endif()
    # Libraries made only of other targets' objects compile nothing.
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources EXCLUDE REGEX "^\\$<TARGET_OBJECTS:")
    if(NOT sources)
      continue()
    endif()
    set(pic OFF)
    get_target_property(pic_property ${target} POSITION_INDEPENDENT_CODE)
    if(BUILD_SHARED_LIBS OR type MATCHES "^(SHARED|MODULE)_LIBRARY$" OR pic_property)
      set(pic ON)
    endif()
    set(tests OFF)
    get_target_property(libs ${target} LINK_LIBRARIES)
    if(libs MATCHES "GTest::")
      set(tests ON)
    endif()
    set(own OFF)
    get_target_property(options ${target} COMPILE_OPTIONS)
    if(options MATCHES "-Wpedantic")
      set(own ON)
      # Once its string code comes from a precompiled header, GCC 12 reports
      # its own false positives there (the family of `std::string("...") + text`
      # that -Wrestrict is off for): every one of them is in char_traits.h.
      if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
         AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow)
      endif()
    endif()
    set(layer OFF)
    if(own)
      get_target_property(dir ${target} SOURCE_DIR)
      file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${dir})
      string(REGEX REPLACE "/.*" "" top "${rel}")
      if(NOT top IN_LIST FL_PCH_BELOW_LAYER)
        set(layer ON)
      endif()
    endif()
    set(holder fl_pch)
    if(own)
      string(APPEND holder _own)
    endif()
    if(layer)
      string(APPEND holder _layer)
    endif()
    if(tests)
      string(APPEND holder _tests)
    endif()
    if(pic)
      string(APPEND holder _pic)
    endif()
    _fl_pch_holder(${holder} ${pic} ${tests} ${own} ${layer})
    target_precompile_headers(${target} REUSE_FROM ${holder})
  endforeach()
endfunction()

if(FL_PRECOMPILED_HEADERS)
  if(BUILD_SHARED_LIBS)
    add_compile_options(-fPIC)
  endif()
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _fl_precompile_all)
endif()
