#pragma once
// The pet team page: a carousel of the four team positions (the pet's
// skeleton, an empty view or a locked view with its cost) over the panel of
// the position on show, from which the player unlocks positions, places pets
// and skills through the choosers, picks the fighting pet and opens the pet,
// skill and attribute popups.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <google/protobuf/message.h>

#include "framework/FeatureLayer.h"
#include "framework/runtime/CommonPage.h"
#include "framework/runtime/Guard.h"
#include "pets/PetTeamPageUtility.h"

namespace pets {

// One view of the carousel.
struct PetTeamContent {
  enum class Kind { Pet, Empty, Locked };
  Kind kind = Kind::Empty;
  int position = 0;
  std::shared_ptr<host::PageContainer> view;     // "PetTeamPageInfo.ccbi"
  std::shared_ptr<host::PageContainer> content;  // the empty or locked layout
  std::shared_ptr<host::SpineContainer> spine;   // a pet view's skeleton
  host::Node* spineNode = nullptr;
};

// The carousel: builds the views and slides them.
class PetTeamPageContent {
 public:
  static constexpr float kSpacing = 640;
  static constexpr double kSlideSeconds = 1.5;
  static constexpr int kMaxPosIndex = 3;
  // The page's node the views stand under.
  static constexpr const char* kHolder = "mPetInfo";

  explicit PetTeamPageContent(fl::FeatureLayer& layer) : layer_(layer) {}

  void initCallBackFunc(std::function<void()> contentBtnClicked, std::function<void()> leftMoveEnd,
                        std::function<void()> rightMoveEnd, std::function<void()> moveStart);
  // Drops the views (and any slide with them) and builds them at rest; a
  // view's presses go through the page's table, under kHolder.
  void buildAllContents(host::PageContainer& page, const PetTeamData& d, const fl::Presses& presses);
  // A view's button: the click callback, when one is set.
  void click() const {
    if (clicked_) clicked_();
  }
  // The smaller of the unlocked positions and 3.
  int getMaxPosIndex() const;
  // Slides the views to the left (the next position comes in).
  void onLeftBtnClicked(const PetTeamData& d);
  // Slides the views to the right (the previous position comes in).
  void onRightBtnClicked(const PetTeamData& d);
  void resetContentsPosition(const PetTeamData& d, bool moveLeft);
  // Stops every view's movement; a pending slide end never comes.
  void stop();
  bool sliding() const { return sliding_; }
  const std::vector<PetTeamContent>& contents() const { return contents_; }

 private:
  void slide(const PetTeamData& d, bool moveLeft);
  static void runOn(PetTeamContent& v, const char* animation, std::optional<float> facing);

  fl::FeatureLayer& layer_;
  std::vector<PetTeamContent> contents_;
  std::function<void()> clicked_, leftEnd_, rightEnd_, moveStart_;
  // Counts builds, so that the end of a slide whose views are gone is ignored.
  std::uint64_t build_ = 0;
  bool sliding_ = false;
  // The views that play "run" during the slide.
  int shown_ = 0, incoming_ = 0;
  fl::Guard guard_;
};

class PetTeamPage final : public fl::Module {
 public:
  static constexpr const char* kName = "PetTeamPage";
  static constexpr const char* kLayout = "PetTeamPage.ccbi";
  static constexpr const char* kGeneralMusic = "Pet/backgroundmusic/petgeneral.mp3";
  static constexpr const char* kMoveMusic = "Pet/backgroundmusic/petmove.mp3";

  explicit PetTeamPage(fl::FeatureLayer& layer);

  PetTeamData data;
  std::optional<std::int64_t> selPetID;

  void putPet(std::int64_t petID);
  void putSkill(std::int64_t skillID);
  const PetTeamPageContent& carousel() const { return content_; }

 private:
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  // The battle lists of an answer, applied as a reward push.
  void applyBattle(std::vector<const google::protobuf::Message*> battle,
                   std::vector<const google::protobuf::Message*> skills = {});
  void rebuild();
  void playPositionMusic();
  void onClickLeft();
  void onClickRight();
  void onMoveStart();
  void onMoveEnd(bool movedLeft);
  void clickedCallBack();
  void onSkillSlot(int i);
  void onAllNatureBtn();
  void onSoulSkillBtn();
  void PetOnBattle();
  void showChoosePetPage();
  void showChooseSkillPage();
  std::optional<int> consumeOf(int position);

  fl::FeatureLayer& layer_;
  std::shared_ptr<fl::CommonPage> page_;
  PetTeamPageContent content_;
  host::PageContainer* container_ = nullptr;
  fl::Guard guard_;
};

}  // namespace pets
