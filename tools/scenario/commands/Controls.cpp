// Controls: checks on one control of a container, PAGE CONTROL then the
// value; `.` is the container itself (docs/scenarios.md, "Controls"). Rows
// in Commands.def.
#include <cmath>
#include <sstream>

#include "scenario/Commands.h"
#include "scenario/Compare.h"
#include "scenario/Session.h"
#include "scenario/Words.h"

namespace scenario::commands {

void readExpectLabel(Words& w, Command& c, const ReadContext&) {
  readControl(w, c);
  c.text = w.text("the label's text");
}
// controlOf fails by itself on a missing control or one of another kind, so only the text is left
// to compare, and it must match exactly.
void runExpectLabel(Session& s, const Command& c) {
  const std::string& text = s.controlOf<host::Label>(c, "label").getString();
  if (text != c.text) fail("label " + c.name + " " + quote(c.text), quote(text));
}

// PAGE CONTROL true|false: expect visible, enabled, selected.
void readControlFlag(Words& w, Command& c, const ReadContext& ctx) {
  readControl(w, c);
  // ctx.what is the word after `expect`, so one reader serves three checks and its errors still
  // name the right one. The runners dereference c.flag unchecked and rely on it being set here.
  c.flag = w.boolean(ctx.what);
}
void runExpectVisible(Session& s, const Command& c) {
  bool v = s.controlOf<host::Node>(c, "node").isVisible();
  if (v != *c.flag) fail(c.name + " visible " + (*c.flag ? "true" : "false"), v ? "true" : "false");
}
// Asks for a menu item, so naming a label fails as a control of another kind instead of as a wrong
// flag.
void runExpectEnabled(Session& s, const Command& c) {
  bool v = s.controlOf<host::MenuItemImage>(c, "menu item").isEnabled();
  if (v != *c.flag) fail(c.name + " enabled " + (*c.flag ? "true" : "false"), v ? "true" : "false");
}
void runExpectSelected(Session& s, const Command& c) {
  bool v = s.controlOf<host::MenuItemImage>(c, "menu item").isSelected();
  if (v != *c.flag) fail(c.name + " selected " + (*c.flag ? "true" : "false"), v ? "true" : "false");
}

void readExpectSprite(Words& w, Command& c, const ReadContext&) {
  readControl(w, c);
  c.text = w.text("an image file");
}
void runExpectSprite(Session& s, const Command& c) {
  const std::string& file = s.controlOf<host::Sprite>(c, "sprite").getTexture();
  if (file != c.text) fail("sprite " + c.name + " " + quote(c.text), quote(file));
}

void readExpectImage(Words& w, Command& c, const ReadContext&) {
  readControl(w, c);
  // The state has to be a bare word, while the file after it may be quoted.
  const std::string state = w.word("normal, selected or disabled");
  using S = host::MenuItemImage::State;
  if (state == "normal") c.imageState = S::Normal;
  else if (state == "selected") c.imageState = S::Selected;
  else if (state == "disabled") c.imageState = S::Disabled;
  else w.fail("an image state is normal, selected or disabled, not '" + state + "'");
  c.text = w.text("an image file");
}
void runExpectImage(Session& s, const Command& c) {
  // The state chosen by the reader picks which of the item's images is compared; the one for the
  // state the item is in now plays no part.
  const std::string& file = s.controlOf<host::MenuItemImage>(c, "menu item").getImage(c.imageState);
  if (file != c.text) fail("image of " + c.name + " " + quote(c.text), quote(file));
}

void readExpectScale(Words& w, Command& c, const ReadContext&) {
  readControl(w, c);
  c.x = w.real("the scale");
  // One number stands for both axes: `2` checks 2 by 2, and `2 0.5` checks 2 across and 0.5 down.
  c.y = w.done() ? c.x : w.real("the vertical scale");
}
void runExpectScale(Session& s, const Command& c) {
  auto& n = s.controlOf<host::Node>(c, "node");
  // Either axis being off fails the check, and the message shows both pairs.
  if (!nearlyEqual(n.getScaleX(), c.x) || !nearlyEqual(n.getScaleY(), c.y))
    fail(c.name + " scale " + number(c.x) + " " + number(c.y), number(n.getScaleX()) + " " + number(n.getScaleY()));
}

void readExpectRotation(Words& w, Command& c, const ReadContext&) {
  readControl(w, c);
  c.x = w.real("the rotation");
}
void runExpectRotation(Session& s, const Command& c) {
  auto& n = s.controlOf<host::Node>(c, "node");
  // The tolerance is absolute: against 90, a rotation of 90.0005 passes and 90.002 fails. Angles
  // are compared as plain numbers, so 360 does not match 0.
  if (std::abs(n.getRotation() - c.x) > 1e-3) fail(c.name + " rotation " + number(c.x), number(n.getRotation()));
}

void readExpectColor(Words& w, Command& c, const ReadContext&) {
  readControl(w, c);
  c.color = colour(w);
}
void runExpectColor(Session& s, const Command& c) {
  host::Color3B got = s.controlOf<host::Node>(c, "node").getColor();
  // Colour parts are whole numbers, so they are compared without a tolerance.
  if (!(got == c.color)) fail(c.name + " colour " + rgb(c.color), rgb(got));
}

// PAGE CONTROL X,Y: expect position, size, offset; the verb's word names the pair.
void readControlPair(Words& w, Command& c, const ReadContext& ctx) {
  readControl(w, c);
  // The pair is a single word: `10,20` gives x 10 and y 20, while `10,` is refused because its
  // second part is empty. numberPair narrows both to float before they are stored.
  auto [x, y] = numberPair(w, w.word(ctx.what), ',', ctx.what);
  c.x = x;
  c.y = y;
}
void runExpectPosition(Session& s, const Command& c) {
  auto& n = s.controlOf<host::Node>(c, "node");
  double gx = n.getPosition().x, gy = n.getPosition().y;
  if (!nearlyEqual(gx, c.x) || !nearlyEqual(gy, c.y))
    fail(c.name + " position " + number(c.x) + "," + number(c.y), number(gx) + "," + number(gy));
}
void runExpectSize(Session& s, const Command& c) {
  auto& n = s.controlOf<host::Node>(c, "node");
  // Width is checked against the first number of the pair and height against the second.
  double gx = n.getContentSize().width, gy = n.getContentSize().height;
  if (!nearlyEqual(gx, c.x) || !nearlyEqual(gy, c.y))
    fail(c.name + " size " + number(c.x) + "," + number(c.y), number(gx) + "," + number(gy));
}

void readExpectFont(Words& w, Command& c, const ReadContext&) {
  readControl(w, c);
  c.x = w.real("the font size");
}
void runExpectFont(Session& s, const Command& c) {
  // The font size is read from the headless node, not from the host's label interface, hence the
  // second cast. A label that is no HNode and one without a size both end as "none set".
  auto* h = dynamic_cast<headless::HNode*>(&s.controlOf<host::Label>(c, "label"));
  std::optional<float> size = h ? h->fontSize() : std::nullopt;
  // fail does not return, so the size is present from here on.
  if (!size) fail(c.name + " font size " + number(c.x), "none set");
  if (!nearlyEqual(*size, c.x)) fail(c.name + " font size " + number(c.x), number(*size));
}

void readExpectCard(Words& w, Command& c, const ReadContext&) {
  readControl(w, c);
  c.text = w.text("the card's icon");
  c.x = w.real("the card's life");
}
void runExpectCard(Session& s, const Command& c) {
  std::vector<const headless::HNode*> cards;
  // Looks at direct children only. Children that are not headless nodes, or are not cards, are
  // skipped and do not upset the count.
  for (const auto& child : s.controlOf<host::Node>(c, "node").getChildren())
    if (auto* card = dynamic_cast<const headless::HNode*>(child.get()); card && card->isCard()) cards.push_back(card);
  std::ostringstream want, got;
  want << "one card " << quote(c.text) << " life " << c.x << " under " << c.name;
  // None or several cards fail here with the count, such as "2 cards", so cards[0] below exists
  // and is the only candidate.
  if (cards.size() != 1) {
    got << cards.size() << " cards";
    fail(want.str(), got.str());
  }
  got << "card " << quote(cards[0]->getTexture()) << " life " << cards[0]->getLife();
  // The icon must match exactly; the life may differ by up to 1e-6.
  if (cards[0]->getTexture() != c.text || std::abs(cards[0]->getLife() - c.x) > 1e-6) fail(want.str(), got.str());
}

// Takes no page or control, since the state belongs to the host as a whole. "blocked" is stored as
// true, to line up with noTouchShown().
void readExpectTouch(Words& w, Command& c, const ReadContext&) {
  c.flag = w.choice("the touch state", "blocked", "free");
}
void runExpectTouch(Session& s, const Command& c) {
  if (s.host().noTouchShown() != *c.flag)
    fail(std::string("touch ") + (*c.flag ? "blocked" : "free"), s.host().noTouchShown() ? "blocked" : "free");
}

}  // namespace scenario::commands
