/*
 * Keeps the client's copy of the sea god records and reads the configuration table that goes with
 * them. declareAnswers() ties the server answers picked by opcode to a step that replaces stored
 * records and hands over granted rewards and, for the claims, a step that shows those rewards. The
 * opcode of a handled answer is then sent on as a script message, so listeners learn which data to
 * read again. Systems and server rewards are sorted as they are stored, so readers can take them
 * in order. fillDefaultData() fills the same records with generated values and uses the same
 * sorts.
 */
#include "events/voyage/SeaGodData.h"

#include <algorithm>
#include <limits>

#include "OP_pb.pb.h"
#include "UserRewards_pb.pb.h"
#include "framework/common/Common.h"
#include "framework/common/DropManager.h"
#include "framework/common/LuaCompat.h"
#include "framework/common/RewardStrings.h"
#include "framework/pages/PageKit.h"
#include "framework/runtime/Packets.h"
#include "framework/runtime/TableManagerForLua.h"
#include "host/GameMessage.h"

namespace events {

namespace {
namespace pb = SeaGod_pb;
constexpr int kPlaceholderItem = 1101001;
constexpr int kPlaceholderType = 61001;

// Appends a reward whose item and type are fixed and whose count alone varies; fillDefaultData()
// is its only user.
void addReward(google::protobuf::RepeatedPtrField<UserRewardInfo_pb::OPRewardInfoRet::RewardInfo>* list, int count) {
  auto* r = list->Add();
  r->set_itemid(kPlaceholderItem);
  r->set_itemtype(kPlaceholderType);
  r->set_count(count);
}

// Reads a cell as a list of numbers. The converter yields none for a piece that is not a number,
// so callers must test each element before using it.
std::vector<std::optional<double>> numbers(const fl::ConfigRow& row, const std::string& key) {
  return fl::parseConfigString(host::Value(SeaGodConfigHelper::cell(row, key)),
                               [](const std::string& s) { return fl::toNumber(s); });
}
}  // namespace

// --- table

const fl::ConfigTable* SeaGodConfigHelper::rows() {
  if (!read_) {
    // Set before the lookup, so the table is asked for only once. If the module is missing at that
    // moment, later calls do not try again.
    read_ = true;
    if (auto* tables = layer_.module<fl::TableManagerForLua>()) rows_ = tables->configManager().getSeaGodSystemConfig();
  }
  return rows_;
}

int SeaGodConfigHelper::getConfigCount() {
  const fl::ConfigTable* t = rows();
  return t ? static_cast<int>(t->size()) : 0;
}

const fl::ConfigRow* SeaGodConfigHelper::getConfigItemByIndex(int index) {
  const fl::ConfigTable* t = rows();
  if (!t || index < 1) return nullptr;
  // The table's keys are doubles counted from 1. This is the row's key and not its id column,
  // which getConfigItemById() searches.
  const auto it = t->find(static_cast<double>(index));
  return it == t->end() ? nullptr : &it->second;
}

const fl::ConfigRow* SeaGodConfigHelper::getConfigItemById(int id) {
  const fl::ConfigTable* t = rows();
  if (!t) return nullptr;
  // The comparison is on text, so the cell must be written as std::to_string writes it: id 7 finds
  // 7 but not 07. The table is scanned until the first match.
  const std::string wanted = std::to_string(id);
  for (const auto& [_, row] : *t)
    if (cell(row, "id") == wanted) return &row;
  return nullptr;
}

std::string SeaGodConfigHelper::cell(const fl::ConfigRow& row, const std::string& key) {
  const auto it = row.find(key);
  // A missing column and an empty cell give the same empty string, so callers cannot tell them
  // apart.
  return it == row.end() ? std::string() : it->second;
}

std::vector<std::string> SeaGodConfigHelper::getWaysByConfigItem(const fl::ConfigRow& row) {
  return fl::parseConfigString(host::Value(cell(row, "way")));
}

std::vector<std::optional<double>> SeaGodConfigHelper::getContributionsByConfigItem(const fl::ConfigRow& row) {
  return numbers(row, "contri");
}

std::vector<std::optional<double>> SeaGodConfigHelper::getGainRatesByConfigItem(const fl::ConfigRow& row) {
  return numbers(row, "gainRates");
}

// --- state

void SeaGodDataManager::sortSystems() {
  // A system that has no table row, or whose order cell is not a number, gets infinity and goes to
  // the end. Orders 2, none and 1 are thus arranged as 1, 2, none.
  const auto orderOf = [this](const pb::SubSystem& s) {
    const fl::ConfigRow* row = config.getConfigItemById(s.id());
    const std::optional<double> order = row ? fl::toNumber(SeaGodConfigHelper::cell(*row, "order")) : std::nullopt;
    return order.value_or(std::numeric_limits<double>::infinity());
  };
  auto* list = seaGodInfo.mutable_systems();
  // Stable, so systems with equal order, including several without one, keep the sequence they
  // arrived in.
  std::stable_sort(list->begin(), list->end(),
                   [&](const pb::SubSystem& a, const pb::SubSystem& b) { return orderOf(a) < orderOf(b); });
}

void SeaGodDataManager::sortServerRewards(pb::OPGetServerRewardInfoRet& info) {
  auto* list = info.mutable_serverrewards();
  // Status comes first and the needed contribution second, both ascending. Status and need pairs
  // (2, 10), (1, 50), (1, 20) become (1, 20), (1, 50), (2, 10).
  std::stable_sort(list->begin(), list->end(), [](const pb::ServerRewardItem& a, const pb::ServerRewardItem& b) {
    if (a.rewardstatus() != b.rewardstatus()) return a.rewardstatus() < b.rewardstatus();
    return a.contrineeded() < b.contrineeded();
  });
}

// Replaces the rank, reward, system, chest and server records with generated values. Only the
// systems depend on the configuration table; without it their list stays empty.
void SeaGodDataManager::fillDefaultData() {
  rankInfo.Clear();
  rankInfo.set_selfrank(0);
  rewardItems.clear();
  for (int i = 1; i <= 10; ++i) {
    auto* r = rankInfo.add_rankinfo();
    r->set_rank(i);
    r->set_playerid(10);
    r->set_playername("people" + std::to_string(i));
    r->set_level(i);
    r->set_contri(100);
    pb::SeaGodRewardItem tier;
    tier.set_id(i);
    tier.set_title("title" + std::to_string(i));
    // Runs through 1, 2, 3 and starts again: tier 3 gives 3 where the bare remainder would be 0,
    // and tier 4 gives 1.
    tier.set_stats(i % 3 == 0 ? 3 : i % 3);
    for (int k = 0; k < 3; ++k) addReward(tier.mutable_reward(), 10 * i);
    rewardItems.push_back(std::move(tier));
  }

  seaGodInfo.Clear();
  auto* daily = seaGodInfo.mutable_dailyreward();
  daily->set_id(0);
  daily->set_title("nouse");
  daily->set_stats(1);
  addReward(daily->mutable_reward(), 10);
  seaGodInfo.set_contriaccum(0);
  // Fills the field only. No timer is started here, so getLeftTimeInfo() does not count down from
  // this value.
  seaGodInfo.set_lefttime(1000);
  // Row keys start at 1, hence the inclusive bound. A row that is absent or has no integer id is
  // logged and left out, and the others still become systems.
  for (int i = 1; i <= config.getConfigCount(); ++i) {
    const fl::ConfigRow* row = config.getConfigItemByIndex(i);
    const std::optional<int> id = row ? fl::toInteger<int>(SeaGodConfigHelper::cell(*row, "id")) : std::nullopt;
    if (!id) {
      layer_.log("SeaGodDataManager: table row " + std::to_string(i) + " has no numeric id");
      continue;
    }
    auto* s = seaGodInfo.add_systems();
    s->set_id(*id);
    s->set_gainlevel(0);
    s->set_currentcontri(0);
  }
  sortSystems();

  accumRewards.clear();
  const int chestStatus[] = {1, 2, 3, 1, 2};
  for (int i = 1; i <= 5; ++i) {
    pb::ServerRewardItem chest;
    chest.set_id(i);
    // The five chests need 20, 60, 120, 200 and 300.
    chest.set_contrineeded(10 * i * i + 10 * i);
    addReward(chest.mutable_rewards(), 10 * i);
    chest.set_rewardstatus(chestStatus[i - 1]);
    accumRewards.push_back(std::move(chest));
  }

  serverGoodInfo.Clear();
  serverGoodInfo.set_servercontri(101);
  serverGoodInfo.set_convertratio(200);
  for (int i = 1; i <= 10; ++i) {
    auto* r = serverGoodInfo.add_serverrewards();
    r->set_id(i);
    r->set_contrineeded(100 - 15 * (i - 1));
    addReward(r->mutable_rewards(), 10 * i);
    r->set_rewardstatus(i % 3 == 0 ? 3 : i % 3);
  }
  // Needed because the loop builds the list out of order: ids 1 and 4 both have status 1 but need
  // 100 and 55, so 4 must come before 1.
  sortServerRewards(serverGoodInfo);
}

// Returns the stage and the time left. Within this code the timer is created by the base info
// answer; without one the result is stage 1 with nothing left, whatever the record says. The time
// is read from the timer because the stored lefttime does not count down.
std::pair<int, double> SeaGodDataManager::getLeftTimeInfo() const {
  const host::TimeCalculator& timers = layer_.host().timers();
  if (!timers.hasKey(kLeftTimeKey)) return {1, 0};
  return {static_cast<int>(seaGodInfo.stage()), timers.getTimeLeft(kLeftTimeKey)};
}

// Hands the rewards to the drop manager, and does nothing when that module is absent. Called from
// the keep steps, apart from the display in showRewards().
void SeaGodDataManager::grant(const UserRewards_pb::OPUserRewardRet& rewards) {
  if (fl::DropManager* drops = layer_.module<fl::DropManager>()) drops->gotRewards(rewards);
}

// openRewardList() is given no rewards, so the page's content has to be prepared before it is
// opened.
void SeaGodDataManager::showRewards(const UserRewards_pb::OPUserRewardRet& rewards) {
  if (fl::Common* common = layer_.module<fl::Common>())
    common->prepareRewardPage2(fl::Common::rewardItems(rewards.reward()), "@SeaGodGotReward", "@GiftPackPreviewText");
  fl::pages::openRewardList(layer_);
}

// Tells script listeners which answer was handled. The message carries only the opcode; the data
// itself is read from this manager.
void SeaGodDataManager::posted(int opcode) {
  host::MsgSeverInfoUpdate update;
  update.set_opcode(opcode);
  layer_.host().messageManager().sendMessageForScript(host::GameMessage::make(update));
}

template <class M>
void SeaGodDataManager::declare(fl::Answers& answers, int opcode, std::function<void(const M&)> keep,
                                std::function<void(const M&)> show) {
  // The two steps are registered separately: keep as the answer's record step, show inside its
  // handler. Changes to stored data belong in keep. An empty show is skipped, but the opcode is
  // still posted, after any display.
  answers
      .on<M>(opcode,
             [this, opcode, show = std::move(show)](const M& m) {
               if (show) show(m);
               posted(opcode);
             })
      .records([keep = std::move(keep)](const M& m) { keep(m); });
}

// Registers just the opcodes the caller lists, so a page can take the answers it needs. The
// handlers capture this manager, which therefore has to outlive the answer table.
void SeaGodDataManager::declareAnswers(fl::Answers& answers, std::initializer_list<int> opcodes) {
  for (const int opcode : opcodes) switch (opcode) {
      case OP_pb::OPCODE_SEAGOD_GET_BASE_INFO_RET_S:
        declare<pb::OPGetSeaGodInfoRet>(answers, opcode, [this](const pb::OPGetSeaGodInfoRet& m) {
          seaGodInfo = m;
          // The chests are copied to a list of their own, because a claim answer replaces them
          // without touching the rest of the base info. Readers should use accumRewards, as the
          // copy inside seaGodInfo is not updated by claims.
          accumRewards.assign(m.accumrewards().begin(), m.accumrewards().end());
          sortSystems();
          // Starts the countdown that getLeftTimeInfo() reads from the remaining time in this
          // answer.
          layer_.host().timers().createTimeCalcultor(kLeftTimeKey, m.lefttime());
        });
        break;
      case OP_pb::OPCODE_SEAGOD_GET_SERVER_REWARD_INFO_RET_S:
        declare<pb::OPGetServerRewardInfoRet>(answers, opcode, [this](const pb::OPGetServerRewardInfoRet& m) {
          serverGoodInfo = m;
          sortServerRewards(serverGoodInfo);
        });
        break;
      case OP_pb::OPCODE_SEAGOD_GET_ACCUM_REWARD_RET_S:
        declare<pb::OPSeaGodGetAccumRewardRet>(
            answers, opcode,
            [this](const pb::OPSeaGodGetAccumRewardRet& m) {
              accumRewards.assign(m.accumrewards().begin(), m.accumrewards().end());
              grant(m.rewards());
            },
            [this](const pb::OPSeaGodGetAccumRewardRet& m) { showRewards(m.rewards()); });
        break;
      case OP_pb::OPCODE_SEAGOD_GET_DAILY_REWARD_RET_S:
        declare<pb::OPGetDailyRewardRet>(
            answers, opcode,
            [this](const pb::OPGetDailyRewardRet& m) {
              // Only the status of the stored daily reward is changed on a claim; its id, title
              // and contents stay as they were.
              seaGodInfo.mutable_dailyreward()->set_stats(3);
              grant(m.rewards());
            },
            [this](const pb::OPGetDailyRewardRet& m) {
              showRewards(m.rewards());
              layer_.host().messageBox().Msg_Box_Lan("@SeaGodGotReward");
            });
        break;
      case OP_pb::OPCODE_SEAGOD_GET_RANK_INFO_RET_S:
        declare<pb::OPSeaGodRankInfoRet>(answers, opcode, [this](const pb::OPSeaGodRankInfoRet& m) { rankInfo = m; });
        break;
      case OP_pb::OPCODE_SEAGOD_GET_REWARD_INFO_RET_S:
        declare<pb::OPGetSeaGodRewardInfoRet>(answers, opcode, [this](const pb::OPGetSeaGodRewardInfoRet& m) {
          rewardItems.assign(m.rewarditems().begin(), m.rewarditems().end());
        });
        break;
      case OP_pb::OPCODE_SEAGOD_GET_SERVER_REWARD_RET_S:
        declare<pb::OPSeaGodGetServerRewardRet>(
            answers, opcode,
            [this](const pb::OPSeaGodGetServerRewardRet& m) {
              // The claim answer brings the whole server record again, so it replaces the old one
              // and must be sorted afresh.
              serverGoodInfo = m.serverrewardinfo();
              sortServerRewards(serverGoodInfo);
              grant(m.rewards());
            },
            [this](const pb::OPSeaGodGetServerRewardRet& m) { showRewards(m.rewards()); });
        break;
      case OP_pb::OPCODE_SEAGOD_GET_RANK_REWARD_RET_S:
        declare<pb::OPSeaGodGetRankRewardRet>(
            answers, opcode,
            [this](const pb::OPSeaGodGetRankRewardRet& m) {
              // The tiers are replaced as a whole from the list nested in the claim answer, just
              // as the plain reward info answer does.
              rewardItems.assign(m.rewardinfo().rewarditems().begin(), m.rewardinfo().rewarditems().end());
              grant(m.rewards());
            },
            [this](const pb::OPSeaGodGetRankRewardRet& m) { showRewards(m.rewards()); });
        break;
      default:
        // An opcode outside the cases is logged and gets no handler; the rest of the list is still
        // processed.
        layer_.log("SeaGodDataManager: answer " + std::to_string(opcode) + " is none of the blessing's");
        break;
    }
}

void setSeaGodTabPictures(host::PageContainer& c, const char* first, const char* second) {
  // Both tabs get the same disabled picture, and a tab the layout does not have is passed over.
  for (const char* tab : {first, second})
    if (host::MenuItemImage* b = c.getVarMenuItemImage(tab)) b->setDisabledImage("mainScene/u_LirielBlessOptionBtn02.png");
}

}  // namespace events
