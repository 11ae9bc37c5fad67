#pragma once
// A run of the feature layer with only the common pages built, on a headless
// host with a native main page underneath the popups.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/FeatureLayer.h"
#include "framework/Modules.h"
#include "framework/pages/Register.h"
#include "headless/HeadlessHost.h"

namespace pages_test {

inline fl::ModuleRegistry commonPagesRegistry() {
  fl::ModuleRegistry r;
  fl::registerCommonModules(r);
  fl::registerCommonPages(r);
  return r;
}

// One control of a strictly declared layout.
inline headless::ControlDecl ctl(std::string name, host::NodeKind kind, std::optional<std::string> text = {}) {
  headless::ControlDecl d;
  d.name = std::move(name);
  d.kind = kind;
  d.text = std::move(text);
  return d;
}

class PagesTest : public ::testing::Test {
 protected:
  // As at start-up, every page's module is loaded before any page opens it.
  void SetUp() override {
    for (const std::string& name : registry.names()) layer.require(name);
    h.showPage("MainPage");
  }

  template <class M>
  M& mod() {
    M* m = layer.module<M>();
    if (!m) throw std::runtime_error("module not built");
    return *m;
  }
  host::PageContainer& page(const std::string& name) {
    host::PageContainer* c = h.findPage(name);
    if (!c) throw std::runtime_error("page not open: " + name);
    return *c;
  }
  std::string label(const std::string& pageName, const std::string& control) {
    host::Label* l = page(pageName).getVarLabelBMFont(control);
    return l ? l->getString() : "<none>";
  }
  bool enabled(const std::string& pageName, const std::string& control) {
    host::MenuItemImage* m = page(pageName).getVarMenuItemImage(control);
    return m && m->isEnabled();
  }
  // The change-page message a caller sends.
  void changeTo(const std::string& name) {
    host::MsgMainFrameChangePage m;
    m.set_pagename(name);
    h.messageManager().sendMessageForScript(host::GameMessage::make(m));
  }
  void press(const std::string& pageName, const std::string& callback) { h.press(page(pageName), callback); }
  // Game messages the layer posted, by class name, since the last call.
  std::vector<std::string> posted() {
    std::vector<std::string> out;
    auto& p = h.recording().posted;
    for (std::size_t i = seenPosted_; i < p.size(); ++i) out.push_back(p[i].className() + ":" + pageNameOf(p[i]));
    seenPosted_ = p.size();
    return out;
  }
  bool logged(const std::string& text) {
    for (const auto& l : h.recording().logs)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
  // A recording hook argument: every call appends its arguments.
  host::Value recorder(std::vector<host::Args>& calls) {
    return host::Value(host::Function([&calls](const host::Args& a) -> host::Value {
      calls.push_back(a);
      return {};
    }));
  }

  headless::HeadlessHost h;
  fl::ModuleRegistry registry = commonPagesRegistry();
  fl::FeatureLayer layer{h, registry};

 private:
  static std::string pageNameOf(const host::GameMessage& m) {
    const auto* d = m.body() ? m.body()->GetDescriptor()->FindFieldByName("pageName") : nullptr;
    return d ? m.body()->GetReflection()->GetString(*m.body(), d) : "";
  }
  std::size_t seenPosted_ = 0;
};

}  // namespace pages_test
