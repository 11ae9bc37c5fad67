#pragma once
// How a page sends a request: the opcode (by the registry's name), the
// message, and whether the host shows its wait state until the answer.
#include <google/protobuf/message.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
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

// A request whose answer the page reads, kept in the page's answer table as
// on its way until its answer, a transport failure for that answer, or the
// page's exit; a one-shot answer is registered on the container first.
//
// Sent from a tap (the press table's dispatch marks it), while another tap's
// request for that answer is on its way the tap sends nothing, with the line
// "PAGE: the request answered by N is on its way; the tap sends nothing",
// whatever the wait flag (the host's cover shows only after the frame). An
// answer declared one per request (Answers::onceAskedEach) lets every tap's
// request go. A page's own requests (its entry, an answer's follow-up)
// always go, and are kept so that answers are matched to requests in order.
// The answer's handler may take this request (Answers.h). False when the tap
// sent nothing. The request is kept as a copy of its own type.
//
// `c` is the page's container; the forms without it use the container the
// table was last entered on. A request the caller already holds (a dialog's
// confirm sends what its opener built) is kept as it is, without a copy.
bool sendAsked(FeatureLayer& layer, const Answers& answers, host::PageContainer* c, int answerOpcode, int opcode,
               std::shared_ptr<const google::protobuf::Message> request, bool wait, std::string_view key = {});

template <class M>
  requires std::is_base_of_v<google::protobuf::Message, M>
bool ask(FeatureLayer& layer, const Answers& answers, host::PageContainer& c, int answerOpcode, int opcode,
         const M& request, bool wait) {
  return sendAsked(layer, answers, &c, answerOpcode, opcode, std::make_shared<const M>(request), wait);
}
template <class M>
  requires std::is_base_of_v<google::protobuf::Message, M>
bool ask(FeatureLayer& layer, const Answers& answers, int answerOpcode, int opcode, const M& request, bool wait) {
  return sendAsked(layer, answers, nullptr, answerOpcode, opcode, std::make_shared<const M>(request), wait);
}
inline bool ask(FeatureLayer& layer, const Answers& answers, host::PageContainer* c, int answerOpcode, int opcode,
                std::shared_ptr<const google::protobuf::Message> request, bool wait) {
  return sendAsked(layer, answers, c, answerOpcode, opcode, std::move(request), wait);
}
// A message of type M, filled by the caller, then asked.
template <class M, class Fill>
bool ask(FeatureLayer& layer, const Answers& answers, int answerOpcode, int opcode, bool wait, Fill&& fill) {
  M request;
  std::forward<Fill>(fill)(request);
  return ask(layer, answers, answerOpcode, opcode, request, wait);
}

// The same under a key (a row's claim, by the row's id): a tap's request
// holds back only the taps that ask under the same key (the line "PAGE: KEY
// has a request on its way; the tap sends nothing"), and
// `answers.keyOnItsWay(key)` tells a row whose claim is on its way. The key
// names what the request acts on ("row 7"; rowKey makes it).
template <class M>
  requires std::is_base_of_v<google::protobuf::Message, M>
bool askFor(FeatureLayer& layer, const Answers& answers, std::string_view key, int answerOpcode, int opcode,
            const M& request, bool wait) {
  return sendAsked(layer, answers, nullptr, answerOpcode, opcode, std::make_shared<const M>(request), wait, key);
}
template <class M, class Fill>
bool askFor(FeatureLayer& layer, const Answers& answers, std::string_view key, int answerOpcode, int opcode, bool wait,
            Fill&& fill) {
  M request;
  std::forward<Fill>(fill)(request);
  return askFor(layer, answers, key, answerOpcode, opcode, request, wait);
}
// The key of a row by its id.
std::string rowKey(std::int64_t id);

}  // namespace fl::pages
