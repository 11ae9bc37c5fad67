#pragma once
// How a page sends a request: the opcode (by the registry's name), the
// message, and whether the host shows its wait state until the answer.
#include <google/protobuf/message.h>

#include <utility>

#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"

namespace fl::pages {

// Sends the message as it stands; required fields left unset go as they are
// rather than dropping the request.
void send(FeatureLayer& layer, int opcode, const google::protobuf::Message& request, bool wait);

// A message of type M, filled by the caller, then sent.
template <class M, class Fill>
void send(FeatureLayer& layer, int opcode, bool wait, Fill&& fill) {
  M request;
  std::forward<Fill>(fill)(request);
  send(layer, opcode, request, wait);
}
// An empty message of type M (a request that carries nothing but its type).
template <class M>
void send(FeatureLayer& layer, int opcode, bool wait) {
  send(layer, opcode, M{}, wait);
}

// A request whose answer the page's table declares one-shot: the answer is
// registered on the container, then the request goes.
void ask(FeatureLayer& layer, const Answers& answers, host::PageContainer& c, int answerOpcode, int opcode,
         const google::protobuf::Message& request, bool wait);

}  // namespace fl::pages
