# Pages do their chores through the page kit: a request goes out through
# fl::pages::send, a page moves through the kit's ...Now or post... moves, a
# page blocks touches with a fl::pages::TouchBlock, answers are declared in
# the page's answer table with the registry's opcode names, numbered controls
# are named by fl::pages::numbered, and a module needed from load on is taken
# with layer.required<X>(). This lists every bypass in the feature folders
# and fails when there is one. Run as
#   cmake -DFL_ROOT=<source folder> [-DFL_FOLDERS=<folder;...>] -P CheckRoutes.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT FL_ROOT)
  message(FATAL_ERROR "FL_ROOT is not set")
endif()
if(NOT FL_FOLDERS)
  set(FL_FOLDERS tasks crew items equipment pets ship alliance competitions modes events)
endif()

# Each rule: a pattern a line must not match, and what to use instead.
set(rules
  "sendPakcet\\("                                   "a raw request: use fl::pages::send"
  "Global_OnSendPacket[<(]"                         "a request by the runtime's global: use fl::pages::send"
  "(show|hide)NoTouch\\("                           "a touch block by hand: hold a fl::pages::TouchBlock"
  "host::MsgMainFrame[A-Za-z]+ [A-Za-z_]+[;{(]"     "a hand-built main-frame page message: use the kit's post... moves"
  "mainFrame\\(\\)\\.(pushPage|popPage|showPage|popAllPage|showCover|hideCover)\\(" "a main-frame move by hand: use the kit's ...Now moves"
  "(^|[^A-Za-z_:])(fl::)?[a-z_]+::(pushPage|popPage|changePage|refreshPage|showCover|hideCover|showFight)\\(" "a move by its retired name: say when it acts (...Now or post...)"
  "module<(fl::)?PageManager>.*->(pushPage|popPage|showPage|refreshPage|showCover|hideCover|showFight)\\(" "a move through the page manager: use the kit's post... moves"
  "setHook\\((fl::)?creationHookName\\(|setHook\\(\"luaCreat_" "a creation hook by hand: use the kit's define...CreationHook"
  "constexpr (int|std::int32_t) OPCODE_[A-Z0-9_]+ = [0-9]" "a page-local opcode number: use the registry's name"
  "constexpr (int|std::int32_t) .*k[A-Za-z0-9_]*(Ret|Op|Opcode|Request|Answer|Push|Req)([A-Z0-9_][A-Za-z0-9_]*)? = [0-9]" "a page-local opcode number: use the registry's name"
  "\\.(on|onceAsked|onReceiver)<[^>]+>\\((k[A-Z]|[0-9])" "an answer by a page-local opcode: use the registry's name"
  "pages::(send|ask)(<[^>]+>)?\\([^,]+, (k[A-Z]|[0-9])" "a request by a page-local opcode: use the registry's name"
  "(^|[^A-Za-z_])(c|receiver|container|container_|page|page_|cell)(\\.|->)(registerPacket|removePacket)\\(" "an answer registered by hand: declare it in the page's answer table"
  "kAnswers\\[\\]"                                  "an answer list by hand: declare the answers in the page's table"
  "std::string n\\("                                "a one-letter name helper: use fl::pages::numbered or std::to_string"
  "module<[A-Za-z0-9_:]+>\\(\\)->"                  "an unchecked module lookup: check it, or take it with layer.required<X>() at load"
  "\\*[a-z_]*layer_?\\.module<"                     "an unchecked module lookup: take it with layer.required<X>() at load"
)
list(LENGTH rules rule_items)
math(EXPR last "${rule_items} - 1")

set(violations "")
foreach(folder IN LISTS FL_FOLDERS)
  file(GLOB_RECURSE files RELATIVE ${FL_ROOT} ${FL_ROOT}/${folder}/*.h ${FL_ROOT}/${folder}/*.cpp)
  foreach(file IN LISTS files)
    # Tests drive the host directly.
    if(file MATCHES "/tests/")
      continue()
    endif()
    file(STRINGS ${FL_ROOT}/${file} lines)
    set(number 0)
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      # A comment may name what it does not do.
      if(line MATCHES "^[ \t]*//")
        continue()
      endif()
      foreach(i RANGE 0 ${last} 2)
        list(GET rules ${i} pattern)
        if(line MATCHES "${pattern}")
          math(EXPR j "${i} + 1")
          list(GET rules ${j} why)
          list(APPEND violations "${file}:${number}: ${why}")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/LayoutVerdict.cmake)
fl_layout_verdict("${violations}" "chores bypass the page kit" "every chore goes through the page kit")
