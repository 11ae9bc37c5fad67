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
//
// Sent from a tap (the press table's dispatch marks it), the request is on
// its way until its answer comes, a transport failure for that answer
// reaches the page, or the page leaves; while it is, another tap asking for
// that answer sends nothing, with the line "PAGE: the request answered by N
// is on its way; the tap sends nothing". An answer declared one per request
// (Answers::onceAskedEach) lets every tap's request go. A page's own
// requests (its entry, an answer's follow-up) always go. The answer's handler
// may take this request (Answers.h). False when the tap sent nothing.
bool ask(FeatureLayer& layer, const Answers& answers, host::PageContainer& c, int answerOpcode, int opcode,
         const google::protobuf::Message& request, bool wait);

}  // namespace fl::pages
