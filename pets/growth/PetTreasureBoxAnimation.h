#pragma once
// The treasure box animations: the box opening, played over the box page
// with touches blocked, and the reveal of a pet among the rewards, played
// over a result page until the player closes it.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/FeatureLayer.h"
#include "framework/runtime/CommonPage.h"
#include "pets/growth/PetTreasureBoxPage.h"
#include "framework/pages/TouchBlock.h"

namespace pets {

// PetBoxAniData: what the next showing plays; kept between showings.
struct PetBoxAniData {
  bool openBoxAni = true;
  std::function<void()> AniDoneCallback;
  std::shared_ptr<pets::PetTreasureBoxData> PetTreasureBoxData;
  std::optional<int> rewardIndex;  // 1 for the first reward
  std::optional<std::string> curAniName;
  void initParameters(bool open, std::function<void()> done, std::shared_ptr<pets::PetTreasureBoxData> data,
                      std::optional<int> index) {
    openBoxAni = open;
    AniDoneCallback = std::move(done);
    PetTreasureBoxData = std::move(data);
    rewardIndex = index;
  }
};

class PetTreasureBoxAnimation final : public fl::Module {
 public:
  static constexpr const char* kName = "PetTreasureBoxAnimation";
  static constexpr const char* kLayout = "PetShopAnimation.ccbi";
  explicit PetTreasureBoxAnimation(fl::FeatureLayer& layer);

  PetBoxAniData aniData;
  // What a showing plays, handed by its opener: the box opening (`open`), or
  // the reveal of reward `index` of `data`; `done` runs when the player
  // closes it.
  struct Opening {
    bool open = true;
    std::function<void()> done;
    std::shared_ptr<pets::PetTreasureBoxData> data;
    std::optional<int> index;
  };
  // Opened again while it stands, the new showing replaces the one shown,
  // whose close is no longer coming.
  void onOpen(const Opening& opening, host::PageContainer* shown);

 private:
  void onEnter(host::PageContainer& c);
  void onExit();
  void onAnimationDone(host::PageContainer& c);
  void play(host::PageContainer& c, const char* timeline);
  void close();

  fl::FeatureLayer& layer_;
  std::shared_ptr<fl::CommonPage> page_;
  fl::pages::TouchBlock touch_;
};

}  // namespace pets
