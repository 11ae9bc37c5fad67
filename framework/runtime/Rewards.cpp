/*
 * Forwards each reward call to the layer's DropManager, looked up anew on each call, and does
 * nothing, without logging, when the lookup gives null.
 */
#include "framework/runtime/Rewards.h"

#include "framework/common/DropManager.h"

namespace fl::rewards {

namespace {
DropManager* drops(FeatureLayer& layer) { return layer.module<DropManager>(); }
}  // namespace

void apply(FeatureLayer& layer, const google::protobuf::Message& rewards) {
  if (auto* d = drops(layer)) d->gotRewards(rewards);
}

// The map is moved in but its messages are only borrowed pointers, so they must stay alive for the
// call. The two nullopts mean that no silver or gold total is carried.
void applyLists(FeatureLayer& layer, std::map<std::string, std::vector<const google::protobuf::Message*>> lists) {
  if (auto* d = drops(layer)) d->gotRewards(RewardRecord{std::move(lists), std::nullopt, std::nullopt});
}

void gotDisciple(FeatureLayer& layer, const google::protobuf::Message& disciple) {
  if (auto* d = drops(layer)) d->gotDisciple(disciple);
}

void gotPet(FeatureLayer& layer, const google::protobuf::Message& pet) {
  if (auto* d = drops(layer)) d->gotPet(pet);
}

void gotFruitSeed(FeatureLayer& layer, const google::protobuf::Message& seed) {
  if (auto* d = drops(layer)) d->gotFruitSeed(seed);
}

}  // namespace fl::rewards
