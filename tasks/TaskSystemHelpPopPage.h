#pragma once
// The popup of the task page's help tab: the entries of the help topic last
// pressed, each with its text, stars and, where it names a page, a go button.
#include <map>
#include <string>

#include "framework/FeatureLayer.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"
#include "tasks/TaskList.h"

namespace tasks {

class TaskSystem;

class TaskSystemHelpPopPage final : public fl::Module {
 public:
  static constexpr const char* kName = "TaskSystemHelpPopPage";
  static constexpr const char* kLayout = "EncSystemHelpPopUp.ccbi";
  static constexpr const char* kCell = "EncSystemHelpContent1.ccbi";

  explicit TaskSystemHelpPopPage(fl::FeatureLayer& layer);

  // What the help tab opens the popup with (fl::pages::open): the topic
  // pressed. Opened again while it stands, it shows the newer topic.
  struct Opening {
    int topic = 0;
  };
  void onOpen(const Opening& opening, host::PageContainer* shown);

 private:
  fl::LifeCycle lifeCycle();
  // The list of the topic's entries, built afresh.
  void rebuild(host::PageContainer& c);
  void build(host::PageContainer& c);
  void drawCell(host::PageContainer& cell);
  // The jump of the entry the cell drew, not of whatever now sits at its place.
  void goAhead(host::PageContainer& cell);

  fl::FeatureLayer& layer_;
  fl::Presses presses_{layer_, kName};
  TaskSystem& tasks_;
  // The help topic whose entries the popup lists.
  int topic_ = 0;
  std::map<host::PageContainer*, TaskList> lists_;
  fl::Guard guard_;
};

}  // namespace tasks
