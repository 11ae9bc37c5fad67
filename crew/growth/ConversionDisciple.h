#pragma once
// The crew exchange, an activity of the hub: up to five crew members given
// for the reward items of their qualities, at a cost per crew member, within
// per-quality limits that the server counts.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ConversionDisciple_pb.pb.h"
#include "crew/growth/DiscipleSelect.h"
#include "crew/growth/OnePopup.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace crew {

// A row of "ConversionDiscipleConfig.txt": data row n describes quality n.
struct ExchangeRow {
  int quality = 0;
  int rewardId = 0;
  int rewardType = 0;
  std::int64_t count = 0;
  std::vector<std::int64_t> costTypes;
  std::vector<std::int64_t> costs;
  int levelLimit = 0;
  std::int64_t countLimit = 0;
};

class ConversionDisciple final : public fl::Module {
 public:
  static constexpr const char* kName = "ConversionDisciple";
  static constexpr const char* kLayout = "MemExchangeQN.ccbi";
  static constexpr const char* kTable = "ConversionDiscipleConfig.txt";
  static constexpr const char* kSelectedKey = "ConversionDiscipleSelected";
  static constexpr const char* kTimeKey = "lastRequestConversionInfoTime";
  static constexpr int kSlots = 5;

  explicit ConversionDisciple(fl::FeatureLayer& layer);

  // Whether the exchange offers that crew member: not in battle, not in a
  // line-up, at least the level its quality's row asks.
  bool memberFilter(const PickRow& row);

  std::vector<ExchangeRow> mConversionConfigInfo;
  bool isFirstEnter = true;
  std::vector<std::int64_t> usedCounts;
  std::vector<std::int64_t> quickUpMemList;

 private:
  fl::LifeCycle lifeCycle();
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void onMessage(host::PageContainer& c);
  // What an answer shows, on the visit that asked.
  void onAnswer(host::PageContainer& c, const ConversionDisciple_pb::OPConversionDiscipleRet& m);
  // What it gives and takes of the player's data and of the counts the page
  // keeps, once, whichever page stands when it comes.
  void recordAnswer(const ConversionDisciple_pb::OPConversionDiscipleRet& m);

  void getConversionConfigFromFile();
  void getConversionInfo(host::PageContainer& c);
  void chooseDisciple();
  void quickUpMem(host::PageContainer& c);
  void exChangeAgentia(host::PageContainer& c);
  // Drops chosen crew members that are gone or that the exchange no longer offers.
  void pruneChoice();
  void refreshItems(host::PageContainer& c);
  void refreshUsedCounts(host::PageContainer& c);

  const ExchangeRow* rowOfQuality(int quality) const;
  int qualityOf(std::int64_t discipleId);
  void fillPickerList();
  void showMessage(const std::string& key, const std::vector<host::Value>& values = {});

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  int pickerTicket_ = 0;
  // The player confirmed, in the popup, an exchange that gives up an A or a B.
  bool confirmAOrB = false;
  fl::Guard guard_;
};

// The confirmation before crew members of quality A or B are exchanged; one
// confirmation however often it is asked for.
class ConversionPopPage final : public fl::Module {
 public:
  static constexpr const char* kName = "ConversionPopPage";
  static constexpr const char* kLayout = "PopUpN.ccbi";
  explicit ConversionPopPage(fl::FeatureLayer& layer);

  // Shows the question; `confirmed` runs when the player confirms it (the
  // opener's choice, handed back before the popup closes).
  void ask(std::function<void()> confirmed);

 private:
  fl::LifeCycle lifeCycle();
  void draw(host::PageContainer& c);
  fl::FeatureLayer& layer_;
  fl::Presses presses_;
  OnePopup popup_{kName};
  std::function<void()> confirmed_;
  fl::Guard guard_;
};

}  // namespace crew
