/*
 * Lets a player set an amount of silver by steps or by typing, sends it as a donation to the
 * alliance funds and records the answer. add and onTyped hold amount_ to the cap and to what
 * covers reports, and redraw then shows it; the label does not follow amount_ by itself. amount_
 * belongs to the module and not to one showing, so an amount left on closing is drawn again at the
 * next load. On the answer, record updates the model and the player while onAnswer shows the
 * message.
 */
#include "alliance/buildings/LianMengJuanXianPage.h"

#include <algorithm>
#include <cctype>

#include "host/Records.h"
#include "OP_League_pb.pb.h"
#include "alliance/LianMeng.h"
#include "alliance/buildings/LianMengBuildingPage.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "host/ServerDateManager.h"

namespace alliance {

std::optional<std::int64_t> typedDonation(const std::string& text, std::int64_t cap) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Catches the empty text and a lone sign alike, as both leave no digit to read.
  if (i == text.size()) return std::nullopt;
  std::int64_t value = 0;
  for (; i < text.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
    // Saturates just past the cap: the caller needs to know only that much.
    if (value <= cap) value = value * 10 + (text[i] - '0');
    // With a cap of 300, "12345" reads as 1, 12, 123, then 1234 cut to 301, and the 5 is no longer
    // added. The loop still checks the remaining characters, so "1234x" is refused rather than
    // read as 301.
    if (value > cap) value = cap + 1;
  }
  // "-5", "-0" and "000" are all refused, while "+5" gives 5.
  if (negative || value <= 0) return std::nullopt;
  return value;
}

LianMengJuanXianPage::LianMengJuanXianPage(fl::FeatureLayer& layer)
    : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  layer_.require(LianMeng::kName);
  // Every confirmation donates on its own: one answer per request, none held
  // back. The server moves the silver whether or not the page still stands.
  answers_
      .onceAskedEach<LeagueStruct_ext_pb::OPDonateFoundsRet>(
          OP_League_pb::OPCODE_DONATE_FOUNDSRET_S,
          [this](host::PageContainer&, const LeagueStruct_ext_pb::OPDonateFoundsRet& m) { onAnswer(m); })
      .records([this](const LeagueStruct_ext_pb::OPDonateFoundsRet& m) { record(m); });
  // A step of the amount, then the amount drawn.
  auto stepped = [this](auto change) {
    // Captures the change by value because the returned handler is kept and run after the
    // constructor has ended.
    return [this, change](host::PageContainer& c) {
      change();
      redraw(c);
    };
  };
  presses_.on("onReduceNum", stepped([this] { reduce(kSmallStep); }))
      .on("onReduceNum10", stepped([this] { reduce(kLargeStep); }))
      .on("onAddNum", stepped([this] { add(kSmallStep); }))
      .on("onAddNum10", stepped([this] { add(kLargeStep); }))
      .on("onInput",
          [this](host::PageContainer& c) {
            // Pairs with removeLibOS, which runs when text is entered, when the box is cancelled
            // and when the page exits. The typed text comes back later through the
            // luaInputboxEnter event, not from this call.
            layer_.host().social().registerLibOS(c);
            layer_.host().os().showInputbox(c, 0, "");
          })
      .confirm("onConfirm", [this](host::PageContainer& c) { onConfirm(c); })
      .close("onClose", [this] { fl::pages::postPopPage(layer_, kName); });
  fl::pages::defineCreationHook(
      layer_, answers_, "OnCreat_LianMengJuanXianPage",
      guard_.wrap(presses_.routed(lifeCycle())));
}

// The host makes the comparison on decimal text. Callers take true to mean that the player's
// silver is enough for n.
bool LianMengJuanXianPage::covers(std::int64_t n) {
  return layer_.host().scriptMath().compareSilverCoins(std::to_string(n));
}

fl::LifeCycle LianMengJuanXianPage::lifeCycle() {
  return fl::LifeCycle()
      .load([this](host::PageContainer& c) {
        c.loadCcbiFile(kLayout);
        redraw(c);
      })
      .exit([this](host::PageContainer& c) { layer_.host().social().removeLibOS(c); })
      .on("luaInputboxEnter", [this](host::PageContainer& c) { onTyped(c); })
      .on("luaInputboxCancel", [this](host::PageContainer& c) { layer_.host().social().removeLibOS(c); });
}

void LianMengJuanXianPage::onConfirm(host::PageContainer& c) {
  LeagueStruct_ext_pb::OPDonateFounds request;
  // The amount is 64 bits wide and the request's field 32. kCap is 300000000, well below the
  // 32-bit limit of 2147483647, so raising the cap past that limit would need a wider field.
  request.set_num(static_cast<std::int32_t>(amount_));
  fl::pages::ask(layer_, answers_, c, OP_League_pb::OPCODE_DONATE_FOUNDSRET_S, OP_League_pb::OPCODE_DONATE_FOUNDS_C,
                 request, true);
  // Set back once the request is handed over, without waiting for the answer. A donation the
  // server refuses therefore has to be entered again.
  amount_ = 0;
  redraw(c);
}

void LianMengJuanXianPage::redraw(host::PageContainer& c) {
  fl::pages::setLabel(layer_, c, "mNum", std::to_string(amount_));
  fl::pages::setLabel(layer_, c, "mlmjsjuanxiantitle", fl::pages::str(layer_, "@mlmjsjuanxianshopTitle"));
  fl::pages::setLabel(layer_, c, "mjuanxianNote", fl::pages::str(layer_, "@mlmjsjuanxianshopCount"));
}

// Stops at 0: 15000 less a step of 20000 gives 0, not -5000.
void LianMengJuanXianPage::reduce(std::int64_t step) { amount_ = amount_ < step ? 0 : amount_ - step; }

void LianMengJuanXianPage::add(std::int64_t step) {
  amount_ += step;
  host::MessageBoxPage& box = layer_.host().messageBox();
  // Silver that covers the whole cap leaves the cap as the one limit: 299990000 plus 20000 is cut
  // to 300000000. With less silver, a step that is not covered is taken back whole: at 50000
  // silver, 40000 plus 20000 returns to 40000 and is not raised to 50000.
  if (covers(kCap)) {
    if (amount_ > kCap) {
      amount_ = kCap;
      box.Msg_Box_Lan("@LianMengJuanXian_Faild2");
    }
  } else if (!covers(amount_)) {
    amount_ -= step;
    box.Msg_Box_Lan("@LianMengJuanXian_Max");
  }
}

void LianMengJuanXianPage::onTyped(host::PageContainer& c) {
  host::Host& h = layer_.host();
  h.social().removeLibOS(c);
  const std::string text = fl::valueText(c.getField("inputText"));
  // A nil field counts as empty text, which typedDonation refuses, so the amount returns to 0 with
  // the message below.
  const auto value = typedDonation(c.getField("inputText").isNil() ? std::string{} : text, kCap);
  if (!value) {
    h.messageBox().Msg_Box_Lan("@AuctionMustBeANumber");
    amount_ = 0;
    redraw(c);
    return;
  }
  amount_ = *value;
  // typedDonation returns at most kCap + 1, which is enough to tell here that the cap was passed.
  if (amount_ > kCap) {
    amount_ = kCap;
    h.messageBox().Msg_Box_Lan("@LianMengJuanXian_Faild2");
  }
  // Tested after the cap, so both messages can come up: 500000000 typed with 1000000 silver is
  // first cut to 300000000 and then to 1000000.
  if (!covers(amount_)) {
    const std::string silver = h.serverData().getUserBasicInfo().silvercoins();
    // The silver is held as text. Text that does not convert counts as 0, and the clamp keeps the
    // result between 0 and the cap.
    amount_ = std::clamp<std::int64_t>(fl::toInteger<std::int64_t>(silver).value_or(0), 0, kCap);
    h.messageBox().Msg_Box_Lan("@BUYNotEnoughPX");
  }
  redraw(c);
}

void LianMengJuanXianPage::record(const LeagueStruct_ext_pb::OPDonateFoundsRet& a) {
  LianMeng* m = layer_.module<LianMeng>();
  if (!m) return;
  // The funds and contributions are new totals that replace the old ones, and fields missing from
  // the answer change nothing.
  if (a.has_leaguafunds()) m->LeaguaBaseInfo.leaguaFunds = a.leaguafunds();
  if (a.has_silvercoins()) layer_.host().scriptMath().modifySilverCoins(std::to_string(a.silvercoins()));
  if (a.has_playerleftcontribution()) m->LeaguaBaseInfo.playerLeftContribution = a.playerleftcontribution();
  if (a.has_playertotalcontribution()) m->LeaguaBaseInfo.playerTotalContribution = a.playertotalcontribution();
  // The construction page beneath draws the new funds.
  if (a.status() == 1) fl::pages::postRefreshPage(layer_, LianMengBuildingPage::kName);
}

void LianMengJuanXianPage::onAnswer(const LeagueStruct_ext_pb::OPDonateFoundsRet& a) {
  if (!layer_.module<LianMeng>()) return;
  // Statuses other than 1 become the end of the message key: status 2 gives
  // "@LianMengJuanXian_Faild2", the text also shown when an amount passes the cap.
  if (a.status() == 1)
    layer_.host().messageBox().Msg_Box_Lan("@LianMengJuanXian_Success");
  else
    layer_.host().messageBox().Msg_Box_Lan("@LianMengJuanXian_Faild" + std::to_string(a.status()));
}

}  // namespace alliance
