#include "framework/pages/Requests.h"

#include <string>

namespace fl::pages {

void send(FeatureLayer& layer, int opcode, const google::protobuf::Message& request, bool wait) {
  std::string bytes;
  request.SerializePartialToString(&bytes);
  layer.host().packetManager().sendPakcet(opcode, bytes, wait);
}

void ask(FeatureLayer& layer, const Answers& answers, host::PageContainer& c, int answerOpcode, int opcode,
         const google::protobuf::Message& request, bool wait) {
  answers.asked(c, answerOpcode);
  send(layer, opcode, request, wait);
}

}  // namespace fl::pages
