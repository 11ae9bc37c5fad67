#pragma once
// Page containers (ScriptContentBase): the host object handed to every page
// event, and the recycling list whose cells are containers too.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "GameMessage.h"
#include "Geometry.h"
#include "Nodes.h"
#include "Packets.h"
#include "Value.h"

namespace host {

class PageContainer;
class CCReViScrollViewFacade;

// One row of a recycling list, whether or not a live cell shows it.
struct CCReViSvItemData {
  int mID = 0;
  int m_iIdx = 0;
  Point m_ptPosition;
};

class PageContainer : public PacketReceiver {
 public:
  using EventHandler = std::function<void(const std::string& event, PageContainer&)>;

  // The page this container belongs to (a cell: its cell layout's name).
  virtual const std::string& pageName() const = 0;

  // Controls of the loaded layout by name; nullptr when the layout lacks one.
  virtual Label* getVarLabelBMFont(const std::string& name) = 0;
  virtual Label* getVarLabelTTF(const std::string& name) = 0;
  virtual Sprite* getVarSprite(const std::string& name) = 0;
  virtual Node* getVarNode(const std::string& name) = 0;
  virtual MenuItemImage* getVarMenuItemImage(const std::string& name) = 0;
  virtual ScrollView* getVarScrollView(const std::string& name) = 0;
  virtual Layer* getVarLayer(const std::string& name) = 0;
  // The container as a scene node, for adding it under another node.
  virtual std::shared_ptr<Node> asNode() = 0;

  virtual void loadCcbiFile(const std::string& layout) = 0;
  virtual const std::string& loadedLayout() const = 0;
  virtual void registerFunctionHandler(EventHandler) = 0;

  virtual void registerPacket(int opcode) = 0;
  virtual void removePacket(int opcode) = 0;
  virtual void sendPakcet(int opcode, const std::string& bytes, bool wait) = 0;

  virtual void registerMessage(int messageType) = 0;
  virtual void removeMessage(int messageType) = 0;
  // The game message being delivered (luaGameMessage); nullptr otherwise.
  virtual const GameMessage* getMessage() const = 0;

  virtual void runAnimation(const std::string& timeline) = 0;
  // The row record of a list cell; nullptr for a container that is no cell.
  virtual const CCReViSvItemData* getItemDate() const = 0;

  virtual void setTag(int) = 0;
  virtual int getTag() const = 0;
  // A cell's creation index within its list.
  virtual void setId(int) = 0;
  virtual int getId() const = 0;

  // Named fields a page keeps on its container (list fields, sub-pages).
  virtual void setField(const std::string& name, Value v) = 0;
  virtual Value getField(const std::string& name) const = 0;
  // Scene objects kept the same way (the list recipe's mScrollView,
  // mScrollViewRootNode, m_pScrollViewFacade). A node field is valid while
  // the layout that holds the node stays loaded; nullptr when unset.
  virtual void setNodeField(const std::string& name, Node* node) = 0;
  virtual Node* getNodeField(const std::string& name) const = 0;
  virtual void setFacadeField(const std::string& name, std::shared_ptr<CCReViScrollViewFacade> facade) = 0;
  virtual CCReViScrollViewFacade* getFacadeField(const std::string& name) const = 0;
  // The text the input box delivered, read during luaInputboxEnter; empty
  // when the container has none.
  virtual std::string getInputboxContent() const { return {}; }
};

// The recycling list: a bounded number of live cells over many row records.
class CCReViScrollViewFacade {
 public:
  virtual ~CCReViScrollViewFacade() = default;
  virtual void init(int setupSize, int extra) = 0;
  virtual int getMaxDynamicControledItemViewsNum() const = 0;
  // A row alone, or a row shown by a live cell made from a layout.
  virtual void addItem(const CCReViSvItemData& row) = 0;
  virtual void addItem(const CCReViSvItemData& row, std::shared_ptr<PageContainer> cell) = 0;
  // A hint that about `count` more rows follow, so a long list is stored at once.
  virtual void reserveItems(int count) { (void)count; }
  virtual void clearAllItems() = 0;
  virtual void setDynamicItemsStartPosition(int position) = 0;
  virtual int rowCount() const = 0;
  virtual const CCReViSvItemData* row(int index) const = 0;
  // The view the list is over; nullptr once the view has gone with its
  // layout (unloaded, loaded anew, or left with its page), when the list
  // also holds no rows.
  virtual ScrollView* scrollView() = 0;
};

}  // namespace host
