#include "framework/pages/Requests.h"

#include <string>

#include "framework/pages/PendingRequests.h"

namespace fl::pages {

void send(FeatureLayer& layer, int opcode, const google::protobuf::Message& request, bool wait) {
  std::string bytes;
  request.SerializePartialToString(&bytes);
  layer.host().packetManager().sendPakcet(opcode, bytes, wait);
}

bool ask(FeatureLayer& layer, const Answers& answers, host::PageContainer& c, int answerOpcode, int opcode,
         const google::protobuf::Message& request, bool wait) {
  if (!answers.ask(c, answerOpcode, request, layer.tapping())) {
    layer.log(answers.page() + ": " + PendingRequests::answer(answerOpcode) + " is on its way; the tap sends nothing");
    return false;
  }
  send(layer, opcode, request, wait);
  return true;
}

}  // namespace fl::pages
