#pragma once
// The goods preview with a long feed on a started layer: a page with a
// recycling list of one row per reward, as the list benchmarks open it.
#include <vector>

#include "framework/FeatureLayer.h"
#include "framework/common/Common.h"
#include "framework/pages/GoodsShowListPage.h"
#include "headless/HeadlessHost.h"
#include "layer/AllFeatures.h"

namespace bench {

constexpr int kPreviewRows = 10000;
// A row's cell, as the preview's cell layout is sized.
constexpr host::Size kPreviewCell{400, 100};

inline std::vector<fl::RewardItem> previewRewards(int rows) {
  std::vector<fl::RewardItem> items;
  for (int i = 0; i < rows; ++i) items.push_back({40000, 1000 + i % 97, i + 1});
  return items;
}

struct PreviewRun {
  headless::HeadlessHost host;
  fl::FeatureLayer layer{host, fl::productRegistry()};
  fl::Common* common = nullptr;
  explicit PreviewRun(int rows = kPreviewRows) {
    host.setLayoutSize(fl::GoodsShowListPage::kCellLayout, kPreviewCell);
    layer.start();
    common = layer.module<fl::Common>();
    common->prepareRewardPage(previewRewards(rows));
  }
  host::PageContainer* open() {
    common->showPrepareRewardPage();
    host.pump();
    return host.findPage(fl::GoodsShowListPage::kName);
  }
};

}  // namespace bench
