// Lists and scrolling: a page's lists, its scroll views and the unnamed
// lines in them (docs/scenarios.md, "Lists and scrolling"). Rows in
// Commands.def.
#include <algorithm>
#include <functional>

#include "scenario/Commands.h"
#include "scenario/Compare.h"
#include "scenario/Session.h"
#include "scenario/Words.h"

namespace scenario::commands {

namespace {

// A label under a scroll view's content, and whether a player sees it:
// the label, every node above it and the scroll view are visible.
struct Line {
  // Height measured from the content node, whose own position is left out, so scrolling the
  // content does not change it.
  float y = 0;
  // Not owned: it points into the live node tree, so a Line is for use at once and not for keeping
  // across commands.
  host::Label* label = nullptr;
  bool shown = false;
};

// The labels under a scroll view's content, the top one first; labels at
// one height keep the order in which they were added.
std::vector<Line> labelsOf(host::ScrollView& view) {
  std::vector<Line> found;
  // A std::function, because the lambda has to call itself by name.
  std::function<void(host::Node&, float, bool)> walk = [&](host::Node& n, float y, bool shown) {
    for (const auto& child : n.getChildren()) {
      // Positions add up on the way down: a row at 100 with a label at -20 in it puts the label at
      // 80. Scale and rotation are not taken into account.
      const float at = y + child->getPosition().y;
      // One hidden node hides everything below it, yet hidden labels are still collected, with
      // shown set to false.
      const bool seen = shown && child->isVisible();
      if (auto* label = dynamic_cast<host::Label*>(child.get())) found.push_back({at, label, seen});
      walk(*child, at, seen);
    }
  };
  // A view without a content node yields no labels. The walk starts with the visibility of the
  // view and its content, so either one being hidden marks every label as not shown.
  if (host::Node* content = view.getContainer()) walk(*content, 0, view.isVisible() && content->isVisible());
  // A larger y is higher up. Labels added at 80, 120 and 80 come out as 120, then the two at 80 in
  // the order they were found, which a plain sort would not promise.
  std::stable_sort(found.begin(), found.end(), [](const Line& a, const Line& b) { return a.y > b.y; });
  return found;
}

// Takes hidden labels too, so expect lines compares everything the view holds and not just what
// can be seen.
std::vector<std::string> linesOf(host::ScrollView& view) {
  std::vector<std::string> lines;
  for (const Line& l : labelsOf(view)) lines.push_back(l.label->getString());
  return lines;
}

// The top line of the scroll view that shows exactly the text.
Line lineOf(Session& s, const Command& c) {
  // The labels come top first, so when a text appears twice the higher one is returned and the
  // lower one cannot be reached by its text.
  for (const Line& l : labelsOf(s.controlOf<host::ScrollView>(c, "scroll view")))
    if (l.label->getString() == c.text) return l;
  // Nothing is returned after this, so fail must not come back.
  fail("a line " + quote(c.text) + " in " + c.name + " on " + c.page.text, "none");
}

}  // namespace

void readExpectRows(Words& w, Command& c, const ReadContext&) {
  c.page = w.page();
  // The count belongs to a whole list; a cell reference already picks one row, by number or by
  // text.
  if (c.page.row || c.page.rowText) w.fail("expect rows takes a page, not a cell");
  c.number = w.integer<int>("a row count");
  // Optional and last on the line. Left out, the name is empty and the failure message drops the
  // "@NAME" part.
  c.name = listOption(w);
}
void runExpectRows(Session& s, const Command& c) {
  auto n = s.host().rowCount(s.resolve(c.page), c.name);
  std::string expected =
      std::to_string(c.number) + " rows in the list of " + c.page.text + (c.name.empty() ? "" : "@" + c.name);
  // Having no list is reported apart from having a list of 0 rows, and must be ruled out before
  // the count is dereferenced.
  if (!n) fail(expected, "no list");
  if (*n != c.number) fail(expected, std::to_string(*n));
}

void readExpectListSize(Words& w, Command& c, const ReadContext&) {
  c.page = w.page();
  if (c.page.row || c.page.rowText) w.fail("expect listsize takes a page, not a cell");
  c.number = w.integer<int>("the list's set-up size");
  c.number2 = w.integer<int>("the list's extra size");
  c.name = listOption(w);
}
void runExpectListSize(Session& s, const Command& c) {
  auto sizes = s.host().listSizes(s.resolve(c.page), c.name);
  std::string expected = "the list of " + c.page.text + (c.name.empty() ? "" : "@" + c.name) + " made with " +
                         std::to_string(c.number) + " " + std::to_string(c.number2);
  if (!sizes) fail(expected, "no list set up");
  // The order matters: the set-up size is compared with the first of the pair and the extra size
  // with the second.
  if (sizes->first != c.number || sizes->second != c.number2)
    fail(expected, std::to_string(sizes->first) + " " + std::to_string(sizes->second));
}

void readScroll(Words& w, Command& c, const ReadContext&) {
  c.page = w.page();
  c.name = w.text("a scroll view name");
  // The offset is one word split at the comma: "0,-120" gives x 0 and y -120.
  auto [x, y] = numberPair(w, w.word("offset"), ',', "offset");
  c.x = x;
  c.y = y;
}
void runScroll(Session& s, const Command& c) {
  s.host().playerScroll(s.controlOf<host::ScrollView>(c, "scroll view"),
                        {static_cast<float>(c.x), static_cast<float>(c.y)});
}

void readDrag(Words& w, Command& c, const ReadContext&) {
  c.page = w.page();
  c.name = w.text("a scroll view name");
  c.flag = w.choice("drag", "on", "off");
}
void runDrag(Session& s, const Command& c) {
  // The dragging state is set on the headless node, which ScrollView does not offer, so the cast
  // goes across to HNode.
  auto* view = dynamic_cast<headless::HNode*>(&s.controlOf<host::ScrollView>(c, "scroll view"));
  if (view) view->setDragging(*c.flag);
}

void runExpectOffset(Session& s, const Command& c) {
  host::Point got = s.controlOf<host::ScrollView>(c, "scroll view").getContentOffset();
  // The wanted offset may have passed through float in runScroll, so an exact comparison could
  // fail on rounding alone.
  if (!nearlyEqual(got.x, c.x) || !nearlyEqual(got.y, c.y))
    fail(c.name + " offset " + number(c.x) + "," + number(c.y), number(got.x) + "," + number(got.y));
}

void readExpectLines(Words& w, Command& c, const ReadContext&) {
  readControl(w, c);
  // The row is added even when no texts follow, because runExpectLines takes the front one. An
  // empty row then means that the view should hold no lines.
  c.rows.emplace_back();
  while (!w.done()) c.rows.back().push_back(w.text("a line's text"));
}
void runExpectLines(Session& s, const Command& c) {
  const std::vector<std::string> got = linesOf(s.controlOf<host::ScrollView>(c, "scroll view"));
  const std::vector<std::string>& want = c.rows.front();
  auto show = [](const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += (out.empty() ? "" : " ") + quote(l);
    return out.empty() ? std::string("no lines") : out;
  };
  // Number, order and text of the lines must all agree: "A" "B" fails against "B" "A", and also
  // against "A" alone.
  if (got != want) fail("lines of " + c.name + " " + show(want), show(got));
}

void readExpectLineColor(Words& w, Command& c, const ReadContext&) {
  readControl(w, c);
  c.text = w.text("a line's text");
  c.color = colour(w);
}
void runExpectLineColor(Session& s, const Command& c) {
  host::Color3B got = lineOf(s, c).label->getColor();
  if (!(got == c.color)) fail("line " + quote(c.text) + " colour " + rgb(c.color), rgb(got));
}

void readExpectLineVisible(Words& w, Command& c, const ReadContext&) {
  readControl(w, c);
  c.text = w.text("a line's text");
  c.flag = w.boolean("the line's visibility");
}
void runExpectLineVisible(Session& s, const Command& c) {
  // This is the visibility of the whole chain, so a visible label under a hidden parent counts as
  // false.
  bool shown = lineOf(s, c).shown;
  if (shown != *c.flag) fail("line " + quote(c.text) + " visible " + (*c.flag ? "true" : "false"), shown ? "true" : "false");
}

void readExpectLineFont(Words& w, Command& c, const ReadContext&) {
  readControl(w, c);
  // The first text finds the line and the second is the font it should have, so their order cannot
  // be swapped.
  c.text = w.text("a line's text");
  c.text2 = w.text("the line's font");
}
void runExpectLineFont(Session& s, const Command& c) {
  auto* h = dynamic_cast<headless::HNode*>(lineOf(s, c).label);
  // A label that is no HNode has no font name to ask for and reads as an empty one.
  const std::string font = h ? h->fontName() : std::string{};
  if (font != c.text2) fail("line " + quote(c.text) + " font " + quote(c.text2), quote(font));
}

}  // namespace scenario::commands
