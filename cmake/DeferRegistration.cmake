# Takes one file's code as protoc wrote it into a staging folder and writes it
# into the generated folder without the line that registers its descriptors
# before main, so that a program pays for a file's descriptors only once it
# uses them. Run right after protoc as
#   cmake -DSTAGED=<folder> -DOUT=<folder> -DSTEM=<X> -DPROTOBUF_VERSION=<version> -P DeferRegistration.cmake
# for X.pb.cc and X.pb.h. The first use registers the file (with the files it
# imports) on its own: a type's descriptor, reflection or prototype goes
# through protobuf's AssignDescriptors, and a lookup by name goes through the
# message index (protocol/MessageIndex.h), which asks for the file the same
# way. A file without that line (another protobuf version) is written as it
# is and stays registered before main; the build says so.
cmake_minimum_required(VERSION 3.25)
file(READ ${STAGED}/${STEM}.pb.cc text)
set(runner_line "[^\n]*static ::_pbi::AddDescriptorsRunner dynamic_init_dummy_[A-Za-z0-9_]+\\(&descriptor_table_[A-Za-z0-9_]+\\);\n")
string(REGEX MATCH "// Force running AddDescriptors\\(\\) at dynamic initialization time\\.\n${runner_line}" runner "${text}")
if(runner STREQUAL "")
  string(REGEX MATCH "${runner_line}" runner "${text}")
endif()
if(runner STREQUAL "")
  message(WARNING "${STEM}.pb.cc: protoc wrote no registration before main that this build knows "
                  "(protobuf ${PROTOBUF_VERSION}); the file's descriptors stay registered before main")
else()
  string(REPLACE "${runner}" "// Registered on first use, not before main (cmake/DeferRegistration.cmake).\n" text "${text}")
endif()
# Each written only when it changes, so that running protoc again over the
# same .proto compiles nothing again.
set(old "")
if(EXISTS ${OUT}/${STEM}.pb.cc)
  file(READ ${OUT}/${STEM}.pb.cc old)
endif()
if(NOT old STREQUAL text)
  file(WRITE ${OUT}/${STEM}.pb.cc "${text}")
endif()
file(COPY_FILE ${STAGED}/${STEM}.pb.h ${OUT}/${STEM}.pb.h ONLY_IF_DIFFERENT)
