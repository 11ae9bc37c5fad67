#pragma once
// Pet training: the list of the player's pets (PetTrainPage), the training
// page of one pet (TrainPet) and the result with accept and give up
// (PetTrainResult). The pet and its attributes travel in board keys.
#include <cstdint>
#include <memory>
#include <string>

#include "TrainPet_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/pages/RowList.h"
#include "framework/runtime/CommonPage.h"
#include "framework/runtime/Guard.h"
#include "pets/PetChooseUtility.h"

namespace google::protobuf {
class Message;
}

namespace pets {

inline constexpr int kTrainPillItem = 2511006;
inline constexpr int kTrainTypeReset = 5;

// Board keys of the training flow, read and written as texts of numbers.
struct TrainBoard {
  explicit TrainBoard(fl::FeatureLayer& layer) : layer_(layer) {}
  std::int64_t number(const std::string& key, std::int64_t fallback = 0) const;
  void set(const std::string& key, std::int64_t v);
  void remove(const std::string& key);
  // "PetTrainType": 1 when absent or not a number.
  int trainType() const;
  std::int64_t pills() const;
  // "mBlood" and its kin: trained value and the maximum in brackets.
  void drawTrained(host::PageContainer& c);
  void drawPlayer(host::PageContainer& c);
  void drawPet(host::PageContainer& c, std::int64_t petId, const char* qualityControl);

 private:
  fl::FeatureLayer& layer_;
};

class PetTrainPage final : public fl::Module {
 public:
  static constexpr const char* kName = "PetTrainPage";
  static constexpr const char* kLayout = "PetMembers.ccbi";
  static constexpr const char* kCellLayout = "PetMembersContent.ccbi";
  static constexpr const char* kLongButton = "LongButton.ccbi";
  explicit PetTrainPage(fl::FeatureLayer& layer);

 private:
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void buildList(host::PageContainer& c);
  void showEmpty(host::PageContainer& c);
  void train(host::PageContainer& cell);
  void drawCell(host::PageContainer& cell);
  void onMaxAttrs(const TrainPet_pb::OPPetMaxAttrRet& m, const TrainPet_pb::OPPetMaxAttr* asked);

  fl::FeatureLayer& layer_;
  TrainBoard board_;
  std::shared_ptr<fl::CommonPage> page_;
  fl::pages::RowList list_;
  std::shared_ptr<host::PageContainer> longButton_;
  fl::Guard guard_;
};

class TrainPet final : public fl::Module {
 public:
  static constexpr const char* kName = "TrainPet";
  static constexpr const char* kLayout = "PetTrain.ccbi";
  explicit TrainPet(fl::FeatureLayer& layer);

  // TrainPetData.
  struct Data {
    std::int64_t id = 0;
    int costBolds = 5;
    int costColdCoins = 0;
    int currentSelectIndex = 1;
    bool changePageState = false;
  } data;

 private:
  void onLoad(host::PageContainer& c);
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void select(host::PageContainer& c, int type);
  void draw(host::PageContainer& c);
  void onTrain();
  void onReset();
  // Whether a tap's training or reset is on its way (logged): until its
  // answer moves on, the page's other taps do nothing.
  bool waiting() const;
  void showResult(const std::string& kind, const google::protobuf::Message& m);

  fl::FeatureLayer& layer_;
  TrainBoard board_;
  std::shared_ptr<fl::CommonPage> page_;
  host::PageContainer* container_ = nullptr;
};

class PetTrainResult final : public fl::Module {
 public:
  static constexpr const char* kName = "PetTrainResult";
  static constexpr const char* kLayout = "PetTrainResult.ccbi";
  explicit PetTrainResult(fl::FeatureLayer& layer);

  struct Change {
    int pro = 0;
    std::int64_t num = 0;
  };
  struct ResetData {
    std::int64_t healBefore = 0, attBefore = 0, defBefore = 0, rpBefore = 0;
    std::int64_t trainTimes = 0, resetCostCoins = 0;
  };
  // initAttrData: "trainPetAttr" with a training answer, "resetPetAttr"
  // with a reset answer.
  void initAttrData(const std::string& kind, const google::protobuf::Message& msg);

  Change trainAdd, trainMinus;
  ResetData resetData;
  // PetTrainDate: blood, attack, defence, will as shown.
  std::int64_t values[4] = {0, 0, 0, 0};
  bool changePageState = false;

 private:
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void onAccept();
  // Sends the deal; false when nothing went.
  bool deal(int type);

  fl::FeatureLayer& layer_;
  TrainBoard board_;
  std::shared_ptr<fl::CommonPage> page_;
};

}  // namespace pets
