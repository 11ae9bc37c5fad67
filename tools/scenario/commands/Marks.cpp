// Gone, and untouched since a mark: what a player can no longer see, and
// controls no page wrote since a point of the scenario (docs/scenarios.md,
// "Gone, and untouched since a mark"). Rows in Commands.def.
#include "scenario/Commands.h"
#include "scenario/Session.h"
#include "scenario/Words.h"

namespace scenario::commands {

void readExpectGone(Words& w, Command& c, const ReadContext&) {
  c.page = w.page();
  if (!w.done()) c.name = w.text("a control name");
}
// What a player could no longer see: the reference names nothing, or a
// container taken out of its page's scene; with a control, also a control
// the container lacks or took out of its scene.
void runExpectGone(Session& s, const Command& c) {
  auto& host = s.host();
  std::string why;
  host::PageContainer* found = s.locate(c.page, why);
  if (!found) return;
  host::PageContainer* page = host.findPage(c.page.page);
  if (page && found != page && !headless::HeadlessHost::inSceneOf(*page, *found->asNode())) return;
  const std::string what = c.name.empty() ? c.page.text : "control " + c.name + " of " + c.page.text;
  if (c.name.empty() || c.name == ".") fail(what + " gone", "it live in the scene of " + c.page.page);
  host::Node* node = host.findControl(*found, c.name);
  if (!node || !headless::HeadlessHost::inSceneOf(*found, *node)) return;
  auto* h = dynamic_cast<headless::HNode*>(node);
  fail(what + " gone", "it in the scene: " + (h ? h->describeState() : c.name));
}

void readMark(Words& w, Command& c, const ReadContext&) { c.name = w.word("a mark name"); }
void runMark(Session& s, const Command& c) { s.marks()[c.name] = s.host().writeMark(); }

void readExpectUntouched(Words& w, Command& c, const ReadContext&) {
  readControl(w, c);
  if (const Token* t = w.peek(); t && !t->isWord("since")) {
    const std::string property = w.word("a property");
    c.written = headless::writtenByName(property);
    if (!c.written) {
      std::string known;
      for (std::size_t i = 0; i < static_cast<std::size_t>(headless::Written::Count); ++i)
        known += std::string(known.empty() ? "" : ", ") + headless::writtenName(static_cast<headless::Written>(i));
      w.fail("unknown property '" + property + "' (" + known + ")");
    }
  }
  if (!w.next("since MARK").isWord("since")) w.fail("expect untouched names its mark: since MARK");
  c.text = w.word("a mark");
}
// A control no page wrote (or whose one property none wrote) since the
// mark; one a permissive layout never made was never written.
void runExpectUntouched(Session& s, const Command& c) {
  auto& host = s.host();
  host::PageContainer& page = s.resolve(c.page);
  host::Node* node = c.name == "." ? page.asNode().get() : host.findControl(page, c.name);
  if (!node) {
    if (host.lacksControl(page, c.name)) fail("control " + c.name + " on " + c.page.text, "no such control");
    return;
  }
  auto* h = dynamic_cast<headless::HNode*>(node);
  if (!h) return;
  const std::uint64_t mark = s.marks().at(c.text);
  const auto [property, stamp] = c.written ? std::pair{*c.written, h->lastWrite(*c.written)} : h->lastWriteOfAny();
  if (stamp <= mark) return;
  const std::string what = c.name + (c.written ? std::string(" ") + headless::writtenName(*c.written) : "") + " on " +
                           c.page.text + " untouched since mark " + c.text;
  fail(what, std::string("its ") + headless::writtenName(property) + " written (" + h->describeState() + ")");
}

}  // namespace scenario::commands
