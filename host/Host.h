#pragma once
// The game host as the feature layer sees it: every facility it calls.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "AdventureTable.h"
#include "Container.h"
#include "CrewGrowth.h"
#include "CrewViews.h"
#include "HandBuiltNodes.h"
#include "EquipViews.h"
#include "FightCardSprite.h"
#include "DeviceClock.h"
#include "LocalClock.h"
#include "Nodes.h"
#include "Noxpod.h"
#include "Packets.h"
#include "PopupPage.h"
#include "PetViews.h"
#include "Random.h"
#include "Services.h"
#include "TextCheck.h"
#include "Vantaform.h"
#include "Social.h"
#include "SpineContainer.h"
#include "SceneEffects.h"
#include "ShipViews.h"
#include "TeamBattleView.h"
#include "EnergyCoreViews.h"
#include "Value.h"

namespace host {

// What the host calls on the feature layer by name.
class ScriptRuntime {
 public:
  virtual ~ScriptRuntime() = default;
  // Loads a module by name (a registered page's module); false when unknown.
  virtual bool loadModule(std::string_view name) = 0;
  // luaCreat_<page>(container); false when no such hook is defined.
  virtual bool callCreationHook(const std::string& page, PageContainer& container) = 0;
  // A global of the feature layer; nullopt when none has that name.
  virtual std::optional<Value> callGlobal(const std::string& name, const Args& args) = 0;
};

class Host {
 public:
  virtual ~Host() = default;

  // The feature layer attaches itself when it starts, and detaches when it goes.
  virtual void attachRuntime(ScriptRuntime* runtime) = 0;
  // Declares a feature page and has its module loaded.
  virtual void registerScriptPage(std::string_view name) = 0;

  virtual PacketManager& packetManager() = 0;
  // A permanent receiver of one opcode.
  virtual std::shared_ptr<PacketScriptHandler> newPacketScriptHandler(int opcode, PacketScriptHandler::Handler) = 0;
  // The shared instance, and private ones.
  virtual LuaPacketHandler& luaPacketHandler() = 0;
  virtual std::shared_ptr<LuaPacketHandler> newLuaPacketHandler() = 0;

  virtual MessageManager& messageManager() = 0;
  virtual MainFrame& mainFrame() = 0;
  virtual ServerDateManager& serverData() = 0;
  virtual Language& language() = 0;
  virtual VaribleManager& settings() = 0;
  virtual TableReaderManager& tables() = 0;
  virtual TableManagers& tableManagers() = 0;
  virtual BlackBoard& board() = 0;
  virtual TimeCalculator& timers() = 0;
  virtual GamePrecedure& gamePrecedure() = 0;
  virtual MessageBoxPage& messageBox() = 0;
  virtual ResManager& resources() = 0;
  virtual libOS& os() = 0;
  virtual FightPage& fightPage() = 0;
  virtual PropInfoPage& propInfoPage() = 0;
  virtual PopupPageManager& popupPageManager() = 0;
  virtual CostWarningPage& costWarning() = 0;
  virtual CrewViews& crewViews() = 0;
  virtual PopupPage& popupPage() = 0;
  virtual GiftPreviewPage& giftPreview() = 0;
  virtual StringConverter& strings() = 0;
  virtual GameMaths& maths() = 0;
  virtual TextCheck& textCheck() = 0;
  virtual LocalClock& localClock() = 0;
  virtual ScriptMathToLua& scriptMath() = 0;
  virtual UserDefaults& userDefaults() = 0;
  virtual Scheduler& scheduler() = 0;
  virtual GuideManager& guides() = 0;
  virtual Frames& frames() = 0;
  virtual PetViews& petViews() = 0;
  virtual Log& log() = 0;
  virtual HandBuiltNodes& handBuiltNodes() = 0;
  virtual EquipViews& equipViews() = 0;
  virtual StoneTableManager& stoneTable() = 0;
  virtual SoundManager& sound() = 0;
  virtual Social& social() = 0;
  virtual DeviceClock& deviceClock() = 0;
  virtual EquipFragmentManager& equipFragments() = 0;
  virtual EquipHandInfoPage& equipHandInfo() = 0;
  virtual ParasiticManager& parasiticManager() = 0;
  virtual SkillHandInfoPage& skillHandInfoPage() = 0;
  virtual RandomSource& random() = 0;
  virtual SpineFactory& spines() = 0;
  virtual SceneEffects& sceneEffects() = 0;
  virtual NoxpodServices& noxpodServices() = 0;
  virtual VantaformServices& vantaformServices() = 0;
  virtual ShipViews& shipViews() = 0;
  virtual AdventureTableManager& adventureTable() = 0;
  virtual TeamBattleView& teamBattleView() = 0;
  virtual EnergyCoreServices& energyCoreServices() = 0;

  // Scene objects made by pages.
  virtual std::shared_ptr<PageContainer> createContainer(const std::string& layout) = 0;
  virtual std::shared_ptr<CCReViScrollViewFacade> createScrollViewFacade(ScrollView& view) = 0;
  virtual std::shared_ptr<Node> createNode() = 0;
  virtual std::shared_ptr<Sprite> createSprite(const std::string& file) = 0;
  virtual std::shared_ptr<Label> createLabel(const std::string& text) = 0;
  // FightCardSprite made from an icon picture, at full life.
  virtual std::shared_ptr<FightCardSprite> createFightCardSprite(const std::string& icon) = 0;
};

}  // namespace host
