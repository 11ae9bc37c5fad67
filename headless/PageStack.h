#pragma once
// The page stack and main frame: the page shown, the pages pushed over it and
// the covers, with the page events in the contract's order; the tutorial node
// above every page; the native team page's ship slot.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/Services.h"

namespace headless {

class HeadlessHostImpl;
class HContainer;
class HNode;

class HPageStack final : public host::MainFrame {
 public:
  explicit HPageStack(HeadlessHostImpl& host) : host_(host) {}
  ~HPageStack() override;

  void showPage(const std::string& name) override { showPage(name, std::nullopt); }
  void pushPage(const std::string& name) override { pushPage(name, std::nullopt); }
  void showPage(const std::string& name, std::optional<int> tag);
  void pushPage(const std::string& name, std::optional<int> tag);
  void popPage(const std::string& name) override;
  void popAllPage() override;
  void showCover(const std::string& name) override;
  void hideCover(const std::string& name) override;
  void setCoverVisible(bool v) override { coverVisible_ = v; }
  std::string getCurShowPageName() const override;
  std::string getTopPageName() const override;
  bool isPageShowing(const std::string& name) const override;
  void showNoTouch() override { noTouch_ = true; }
  void hideNoTouch() override { noTouch_ = false; }
  bool isNoTouchShown() const override { return noTouch_; }
  host::Node& getInstructionNode() override;
  host::PageContainer* getMainFrameContainer() override;
  host::PageContainer* getPageContainer(const std::string& page) override;
  void onMenuItemAction(const std::string& callback, host::PageContainer& container, std::optional<int> tag) override;

  // MsgCallPageMenuItem: the page's callback, or the main frame's hook.
  void callPageMenuItem(const std::string& page, const std::string& item);
  // The shown page, the pushed ones and the covers, in that order.
  std::vector<std::shared_ptr<HContainer>> shownPages() const;
  // The topmost live container of a page (pushed pages first, then the main
  // page, then covers, then the main frame and the tutorial node's).
  std::shared_ptr<HContainer> findPage(const std::string& name) const;
  std::vector<std::string> coverNames() const;
  std::vector<std::string> pushedNames() const;
  // Lets go of the shown pages without closing them (the host goes).
  void releaseAll();

 private:
  std::shared_ptr<HContainer> openPage(const std::string& name, std::optional<int> tag);
  void closePage(const std::shared_ptr<HContainer>& c);
  // Records a page change ("push X"), a stray when a visit that left makes it.
  void changed(const std::string& line);
  void closeTopmost(std::vector<std::shared_ptr<HContainer>>& layer, const std::string& name, const std::string& verb);
  // The native team page showing its ship slot drives the ship-view hooks.
  void enterShipSlot(const std::shared_ptr<HContainer>& teamPage);
  void leaveShipSlot();
  // A container the feature layer put on the tutorial node, by its layout.
  std::shared_ptr<HContainer> findInstruction(const std::string& layout) const;

  HeadlessHostImpl& host_;
  std::shared_ptr<HContainer> main_;
  std::vector<std::shared_ptr<HContainer>> pushed_, covers_;
  bool coverVisible_ = true, noTouch_ = false;
  std::shared_ptr<HNode> instructionNode_;
  std::shared_ptr<HContainer> mainFrameContainer_;
  std::shared_ptr<HContainer> shipSlotPage_;
};

}  // namespace headless
