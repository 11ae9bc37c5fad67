#pragma once
// The runtime's calls into reward application, in one place.
#include <google/protobuf/message.h>

#include <map>
#include <string>
#include <vector>

#include "framework/FeatureLayer.h"

namespace fl::rewards {

// A message carrying the universal reward lists; applied once per arrival.
void apply(FeatureLayer& layer, const google::protobuf::Message& rewards);
// A plain record of named lists ("petBattle", "petSkillInfo", ...).
void applyLists(FeatureLayer& layer, std::map<std::string, std::vector<const google::protobuf::Message*>> lists);
void gotDisciple(FeatureLayer& layer, const google::protobuf::Message& disciple);
void gotPet(FeatureLayer& layer, const google::protobuf::Message& pet);
void gotFruitSeed(FeatureLayer& layer, const google::protobuf::Message& seed);

}  // namespace fl::rewards
