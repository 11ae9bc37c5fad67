#pragma once
// Small pages for the checks' own tests, each with the fault a check is for
// (or without it): a page is built in the test's layer under a name of the
// test's, with its press and answer tables, and lives as long as the test.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PetTrial_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/pages/DecisionPage.h"
#include "framework/pages/PageKit.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"
#include "framework/tests/page_checks.h"

namespace rt::checking::roads {

// Opcodes no page of the layer uses: a request, its answer, and a standing
// answer the page takes whenever it comes.
constexpr int kAsk = 64001;
constexpr int kAnswer = 64002;
constexpr int kInfo = 64004;
// A message of one number: the item a request is for.
using Item = PetTrial_pb::OPMoveUpTrial;

// A page of the test's: its layout is undeclared, so any control it names
// is made as it is first touched.
struct Page {
  Page(fl::FeatureLayer& in, const std::string& called)
      : layer(in), name(called), presses(in, called), answers(in, called) {
    fl::pages::defineQuietCreationHook(
        layer, answers,
        guard.wrap(presses.routed(fl::LifeCycle()
                                      .load([this](host::PageContainer& c) { c.loadCcbiFile(this->name + ".ccbi"); })
                                      .enter([this](host::PageContainer& c) {
                                        if (entered) entered(c);
                                      })
                                      .exit([this](host::PageContainer& c) {
                                        if (left) left(c);
                                      })
                                      .execute([this](host::PageContainer& c) {
                                        if (everyFrame) everyFrame(c);
                                      }))));
  }
  void label(host::PageContainer& c, const std::string& text) { fl::pages::setLabel(layer, c, "mShown", text); }
  fl::FeatureLayer& layer;
  std::string name;
  fl::Presses presses;
  fl::Answers answers;
  std::function<void(host::PageContainer&)> entered, left, everyFrame;
  fl::Guard guard;
};

inline Item item(int n) {
  Item m;
  m.set_teamid(n);
  return m;
}

// Details asked per numbered button ("onDetail1", "onDetail2"), shown as
// their answers come. Faulty, each tap queues its number and an answer takes
// the head of the queue: a lost answer leaves its number at the head, and
// every later answer shows the detail of the tap before it. Mended, an
// answer shows the item of the request it answers.
struct Details {
  Details(fl::FeatureLayer& layer, const std::string& name, bool withFault)
      : page(layer, name), faulty(withFault) {
    page.presses.numbered("onDetail", 1, 2, [this](host::PageContainer& c, int n) {
      if (fl::pages::ask(page.layer, page.answers, c, kAnswer, kAsk, item(n), true) && faulty)
        queue.push_back(n);
    });
    page.answers.onceAsked<Item>(kAnswer, [this](host::PageContainer& c, const Item&, const Item* asked) {
      int n = asked ? asked->teamid() : 0;
      if (faulty && !queue.empty()) {
        n = queue.front();
        queue.erase(queue.begin());
      }
      page.label(c, "detail " + std::to_string(n));
    });
  }
  Page page;
  bool faulty;
  std::vector<int> queue;
};

// A speed-up confirmed in the yes-or-no dialog: the confirm asks, and a
// standing answer plays the speed-up's growth unless one is pending. Faulty,
// the pending mark is cleared only by the speed-up's answer, so once an
// answer is lost no later visit shows growth. Mended, each entry clears it.
struct SpeedUp {
  SpeedUp(fl::FeatureLayer& layer, const std::string& name, bool withFault)
      : page(layer, name), faulty(withFault) {
    page.presses.on("onSpeedUp", [this] {
      fl::DecisionPage* dialog = page.layer.module<fl::DecisionPage>();
      if (!dialog) return;
      dialog->show("speed up?", page.guard.wrap([this](bool yes) {
        if (!yes) return;
        if (fl::pages::ask(page.layer, page.answers, kAnswer, kAsk, item(1), true)) pending = true;
      }));
    });
    page.answers.onceAsked<Item>(kAnswer, [this](host::PageContainer& c, const Item&) {
      pending = false;
      page.label(c, "sped up");
    });
    page.answers.on<Item>(kInfo, [this](host::PageContainer& c, const Item& m) {
      page.label(c, pending ? "waiting" : "grew by " + std::to_string(m.teamid()));
    });
    page.entered = [this](host::PageContainer&) {
      if (!faulty) pending = false;
    };
  }
  Page page;
  bool faulty;
  bool pending = false;
};

// A chooser the main frame shows in its caller's place ("onChoose1",
// "onChoose2", an item each), left by its confirm ("onPick", the item's
// pick) or its close ("onLeave"), both showing the caller again, which takes
// the pick only when the chooser was confirmed. Faulty, the chooser's
// confirm stands from one opening to the next, so a chooser left without a
// choice hands the caller the pick made for another item.
struct ShownChooser {
  ShownChooser(fl::FeatureLayer& layer, const std::string& caller, const std::string& chooser, bool withFault)
      : from(layer, caller), to(layer, chooser), faulty(withFault) {
    from.presses.numbered("onChoose", 1, 2, [this](int n) {
      waiting = true;
      forItem = n;
      if (!faulty) confirmed = false;
      fl::pages::postChangePage(from.layer, to.name);
    });
    from.entered = [this](host::PageContainer& c) {
      if (!waiting) picked = 0;
      if (waiting && confirmed) picked = pick;
      waiting = false;
      from.label(c, picked ? "picked " + std::to_string(picked) : "nothing picked");
    };
    to.presses.confirm("onPick", [this] {
      confirmed = true;
      pick = forItem * 10;
      fl::pages::postChangePage(to.layer, from.name);
    });
    to.presses.close("onLeave", [this] { fl::pages::postChangePage(to.layer, from.name); });
    to.entered = [this](host::PageContainer& c) { to.label(c, "for item " + std::to_string(forItem)); };
  }
  Page from, to;
  bool faulty;
  bool waiting = false, confirmed = false;
  int forItem = 0, pick = 0, picked = 0;
};

// A sale per numbered button ("onSell1", "onSell2"), confirmed in the
// yes-or-no dialog, whose confirm sends the item. Faulty, the item is the
// one first tapped on the visit, so a confirm for the second item sells the
// first. Mended, each tap names its item.
struct Sale {
  Sale(fl::FeatureLayer& layer, const std::string& name, bool withFault)
      : page(layer, name), faulty(withFault) {
    page.presses.numbered("onSell", 1, 2, [this](int n) {
      if (!faulty || chosen == 0) chosen = n;
      fl::DecisionPage* dialog = page.layer.module<fl::DecisionPage>();
      if (!dialog) return;
      dialog->show("sell?", page.guard.wrap([this](bool yes) {
        if (yes) fl::pages::send(page.layer, kAsk, item(chosen), true);
      }));
    });
    page.entered = [this](host::PageContainer& c) {
      chosen = 0;
      page.label(c, "for sale");
    };
  }
  Page page;
  bool faulty;
  int chosen = 0;
};

// A request confirmed in the yes-or-no dialog ("onAsk") and asked again
// every frame until its answer. Faulty, the answer does not stop it.
struct Resend {
  Resend(fl::FeatureLayer& layer, const std::string& name, bool withFault)
      : page(layer, name), faulty(withFault) {
    page.presses.on("onAsk", [this] {
      fl::DecisionPage* dialog = page.layer.module<fl::DecisionPage>();
      if (!dialog) return;
      dialog->show("ask?", page.guard.wrap([this](bool yes) {
        if (yes) asking = true;
      }));
    });
    page.everyFrame = [this](host::PageContainer&) {
      if (asking) fl::pages::send(page.layer, kAsk, item(1), false);
    };
    page.answers.on<Item>(kAnswer, [this](host::PageContainer& c, const Item&) {
      if (!faulty) asking = false;
      page.label(c, "answered");
    });
  }
  Page page;
  bool faulty;
  bool asking = false;
};

}  // namespace rt::checking::roads

namespace rt::checking {

// The checks played on the test's own pages: what they find is taken by the
// test, not reported as the run's.
class ChecksOnTestPages : public PageChecks {
 protected:
  void TearDown() override {
    findings_.clear();
    PageChecks::TearDown();
  }
  // The findings so far, taken.
  std::vector<std::string> takeFindings() {
    std::vector<std::string> out;
    out.swap(findings_);
    seen_.clear();
    return out;
  }
  static bool anyHolds(const std::vector<std::string>& findings, const std::string& words) {
    return std::any_of(findings.begin(), findings.end(),
                       [&](const std::string& f) { return f.find(words) != std::string::npos; });
  }
  static std::string all(const std::vector<std::string>& findings) {
    std::string out;
    for (const std::string& f : findings) out += f + "\n";
    return out.empty() ? "(none)" : out;
  }
  // The findings so far, taken and judged: one of them holds `words`, or,
  // with no words (a mended page), there are none.
  void expectFindings(const std::string& page, const char* words) {
    const std::vector<std::string> found = takeFindings();
    if (words)
      EXPECT_TRUE(anyHolds(found, words)) << page << " found:\n" << all(found);
    else
      EXPECT_TRUE(found.empty()) << page << " found:\n" << all(found);
  }
};

}  // namespace rt::checking
