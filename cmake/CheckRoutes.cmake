# Pages do their chores through the page kit: a request goes out through
# fl::pages::send, a page moves through the kit's ...Now or post... moves, a
# page blocks touches with a fl::pages::TouchBlock, answers are declared in
# the page's answer table with the registry's opcode names, numbered controls
# are named by fl::pages::numbered, a module needed from load on is taken
# with layer.required<X>(), a layout callback is declared in the page's press
# table (fl::Presses) and a label of a layout is set through the kit. This
# lists every bypass in the feature folders (the press and label rules also in
# the common pages of framework/pages) and fails when there is one. Run as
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
  "if \\(!([A-Za-z_][A-Za-z0-9_]*|[A-Za-z_]+\\.module<[^>]+>\\(\\))\\) (return )?[A-Za-z_]+\\.log\\([^;]*not built" "a missing module worded by hand: look it up with fl::pages::need<M>"
  "\\*[a-z_]*layer_?\\.module<"                     "an unchecked module lookup: take it with layer.required<X>() at load"
)
# What a page's own event function never sees once its presses are routed
# through its table: a callback compared or parsed by hand, or mapped by a
# handler map. These hold in the common pages too.
set(press_rules
  "(^|[^A-Za-z0-9_])(event|eventName|ev|e|callback|cb|button)[ ]*[!=]=[ ]*\"([^l\"]|l[^u\"]|lu[^a\"])" "a callback compared by hand: declare it in the page's press table (fl::Presses)"
  "(^|[^A-Za-z0-9_])(event|eventName|ev|e|callback)[ ]*[!=]=[ ]*([a-z]+::)*(numbered|std::to_string)\\(" "a callback compared by hand: declare a numbered family in the page's press table"
  "(^|[^A-Za-z0-9_])(event|eventName|ev|callback)\\.(compare|starts_with|ends_with|rfind|find|substr|back|size)\\(" "a callback parsed by hand: declare a numbered family in the page's press table"
  "getVarLabel(BMFont|TTF)\\([^;]*\\)->setString\\("  "a label set by hand: use fl::pages::setLabel or setTTFLabel"
  "if \\(([A-Za-z_]+(\\.|->))?getVarLabel(BMFont|TTF)\\([^()]*\\)\\) (fl::)?pages::set(TTF)?Label\\(" "a label the layout may lack, looked up by hand: use fl::pages::setLabelIfAny or setTTFLabelIfAny"
)
# A page's life cycle is declared once, in its fl::LifeCycle: no handler of
# the page base set by a life-cycle name, no page event told apart by hand
# (what a packet receiver or a container inside the page hears besides, an
# answer, a failure, an animation's end, is no page's), no unknown event
# passed or logged by hand.
set(lifecycle_rules
  "setHandler\\(\"on(Init|Load|Unload|Execute|Enter|Exit|AnimationDone|ReceivePacket|ReceiveMessage|PacketError)\"" "a life-cycle handler set by name: declare it in the page's fl::LifeCycle"
  "(^|[^A-Za-z0-9_])(event|eventName|ev|e)[ ]*[!=]=[ ]*\"lua(Init|Load|UnLoad|Execute|Enter|Exit|GameMessage)\"" "a life-cycle event told apart by hand: declare it in the page's fl::LifeCycle"
  "passOrLog[A-Za-z]*\\("                          "an unknown event passed or logged by hand: the page's fl::LifeCycle does it"
)
# A handler map is the page base's own (CommonPage, CommonRankPage); every
# other page declares its callbacks in its press table.
set(handler_map_rule
  "handlerMap"                                      "a callback in a handler map: declare it in the page's press table (fl::Presses)")
list(APPEND rules ${handler_map_rule} ${press_rules} ${lifecycle_rules})
# The runtime names its opcodes as the pages do.
set(opcode_rules
  "constexpr (int|std::int32_t) OPCODE_[A-Z0-9_]+ = [0-9]" "a local opcode number: use the registry's name"
  "constexpr (int|std::int32_t) .*k[A-Za-z0-9_]*(Ret|Op|Opcode|Request|Answer|Push|Req)([A-Z0-9_][A-Za-z0-9_]*)? = [0-9]" "a local opcode number: use the registry's name"
)
# The page kit implements the routes it offers; the rank page base keeps the
# handler map its features may still hand it.
set(kit_files framework/pages/PageKit.cpp)
set(base_files framework/pages/CommonRankPage.h framework/pages/CommonRankPage.cpp)

# A page may still tell the host's life-cycle events ("lua...") apart by hand.
set(lifecycle_test "\\.(rfind|find|starts_with|compare)\\(([0-9]+, [0-9]+, )?\"lua")

# A page its caller fills and then pushes loses what it was given to the exit
# of a copy that leaves first: a push of a page whose module the function
# pushing it reaches before, however far up, and any push of the reward list
# by hand.
set(push_line "(pushPageNow|postPushPage)\\([A-Za-z_.()]+, (\"([A-Za-z0-9_]+)\"|([A-Za-z0-9_:]+)::kName)\\)")
set(filled_then_pushed "a page filled, then pushed: open it with fl::pages::open<Page> (its Opening)")
set(reward_list_pushed "the reward list pushed by hand: open it with fl::pages::openRewardList")

# A label a line takes from a container, by the name it is kept under, and
# its text set by hand on that or a later line of the file.
set(label_taken "(Label|auto)[ ]*\\*[ ]*([A-Za-z_][A-Za-z0-9_]*)[ ]*=[ ]*[^;]*getVarLabel(BMFont|TTF)\\(")

# check_file(<file> <rules>): the file's lines that match a rule, and the
# labels it sets by hand, appended to `violations`.
function(check_file file rules)
  file(READ ${FL_ROOT}/${file} content)
  list(LENGTH rules rule_items)
  math(EXPR last "${rule_items} - 1")
  # Most files match no rule: read them line by line only for the rules
  # their whole text matches.
  set(live "")
  foreach(i RANGE 0 ${last} 2)
    list(GET rules ${i} pattern)
    if(content MATCHES "${pattern}")
      list(APPEND live ${i})
    endif()
  endforeach()
  set(labels OFF)
  if(content MATCHES "getVarLabel(BMFont|TTF)\\(")
    set(labels ON)
  endif()
  set(pushes OFF)
  if(check_pushes AND content MATCHES "(pushPageNow|postPushPage)\\(")
    set(pushes ON)
  endif()
  if(live STREQUAL "" AND NOT labels AND NOT pushes)
    return()
  endif()
  # Split by hand: file(STRINGS) drops empty lines (the numbers would
  # drift) and a list splits on ';'. The characters a CMake list treats
  # apart stand in placeholders; the patterns that name ';' use the
  # placeholder too.
  string(ASCII 1 semi)
  string(ASCII 2 open)
  string(ASCII 3 shut)
  string(REPLACE ";" "${semi}" content "${content}")
  string(REPLACE "[" "${open}" content "${content}")
  string(REPLACE "]" "${shut}" content "${content}")
  string(REPLACE "\n" ";" lines "${content}")
  string(REPLACE "[;" "[${semi}" rules "${rules}")
  string(REPLACE "[^;" "[^${semi}" rules "${rules}")
  string(REPLACE "\\[" "${open}" rules "${rules}")
  string(REPLACE "\\]" "${shut}" rules "${rules}")
  string(REPLACE "[^;" "[^${semi}" taken_pattern "${label_taken}")
  set(found "")
  set(taken "")
  set(recent "")
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    # A comment may name what it does not do.
    if(line MATCHES "^[ \t]*//")
      continue()
    endif()
    if(pushes)
      if(line MATCHES "${push_line}")
        set(page "${CMAKE_MATCH_3}")
        if(page STREQUAL "")
          string(REGEX REPLACE ".*::" "" page "${CMAKE_MATCH_4}")
        endif()
        if(page STREQUAL "GoodsShowListPage")
          list(APPEND found "${file}:${number}: ${reward_list_pushed}")
        elseif(recent MATCHES "(module|required)<([A-Za-z_]+::)*${page}>")
          list(APPEND found "${file}:${number}: ${filled_then_pushed}")
        endif()
      endif()
      # What the function has reached so far: the module lookups since the
      # last line that closed a function.
      if(line MATCHES "^}")
        set(recent "")
      elseif(line MATCHES "module<|required<")
        string(APPEND recent "\n${line}")
      endif()
    endif()
    foreach(i IN LISTS live)
      list(GET rules ${i} pattern)
      if(line MATCHES "${pattern}" AND NOT line MATCHES "${lifecycle_test}")
        math(EXPR j "${i} + 1")
        list(GET rules ${j} why)
        list(APPEND found "${file}:${number}: ${why}")
      endif()
    endforeach()
    if(labels)
      if(line MATCHES "${taken_pattern}")
        list(APPEND taken "${CMAKE_MATCH_2}")
      endif()
      foreach(name IN LISTS taken)
        if(line MATCHES "(^|[^A-Za-z0-9_])${name}->setString\\(")
          list(APPEND found "${file}:${number}: a label set by hand: use fl::pages::setLabel or setTTFLabel")
          break()
        endif()
      endforeach()
    endif()
  endforeach()
  set(violations ${violations} ${found} PARENT_SCOPE)
endfunction()

set(violations "")
foreach(folder IN LISTS FL_FOLDERS)
  file(GLOB_RECURSE files RELATIVE ${FL_ROOT} ${FL_ROOT}/${folder}/*.h ${FL_ROOT}/${folder}/*.cpp)
  foreach(file IN LISTS files)
    # Tests drive the host directly.
    if(file MATCHES "/tests/")
      continue()
    endif()
    set(check_pushes ON)
    check_file(${file} "${rules}")
  endforeach()
endforeach()
set(check_pushes OFF)
if(NOT FL_FOLDERS_ONLY)
  file(GLOB_RECURSE files RELATIVE ${FL_ROOT} ${FL_ROOT}/framework/pages/*.h ${FL_ROOT}/framework/pages/*.cpp)
  foreach(file IN LISTS files)
    if(file MATCHES "/tests/" OR file IN_LIST kit_files)
      continue()
    endif()
    if(file IN_LIST base_files)
      check_file(${file} "${press_rules}")
    else()
      check_file(${file} "${handler_map_rule};${press_rules}")
    endif()
  endforeach()
endif()

if(NOT FL_FOLDERS_ONLY)
  file(GLOB_RECURSE files RELATIVE ${FL_ROOT} ${FL_ROOT}/framework/runtime/*.h ${FL_ROOT}/framework/runtime/*.cpp)
  foreach(file IN LISTS files)
    if(NOT file MATCHES "/tests/")
      check_file(${file} "${opcode_rules}")
    endif()
  endforeach()
endif()

include(${CMAKE_CURRENT_LIST_DIR}/LayoutVerdict.cmake)
fl_layout_verdict("${violations}" "chores bypass the page kit" "every chore goes through the page kit")
