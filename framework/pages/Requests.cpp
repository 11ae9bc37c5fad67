/*
 * Serializes page requests and hands them to the host's packet manager. A request whose answer the
 * page reads goes through sendAsked, which enters it in the answer table before sending, so the
 * table already knows it when the answer comes; if the table refuses, a log line is written and no
 * packet leaves.
 */
#include "framework/pages/Requests.h"

#include <string>

namespace fl::pages {

void send(FeatureLayer& layer, int opcode, const google::protobuf::Message& request, bool wait) {
  std::string bytes;
  request.SerializePartialToString(&bytes);
  layer.host().packetManager().sendPakcet(opcode, bytes, wait);
}

bool sendAsked(FeatureLayer& layer, const Answers& answers, host::PageContainer* c, int answerOpcode, int opcode,
               std::shared_ptr<const google::protobuf::Message> request, bool wait, std::string_view key) {
  // A null request returns false before the table is asked, so it leaves no mark there and no log
  // line.
  if (!request) return false;
  const bool tap = layer.tapping();
  // The table may keep it or not; this copy of the handle keeps it for the send.
  const bool taken = c ? answers.ask(*c, answerOpcode, request, tap, key, opcode)
                       : answers.ask(answerOpcode, request, tap, key, opcode);
  if (!taken) {
    if (key.empty())
      layer.log(answers.page() + ": the request answered by " + std::to_string(answerOpcode) +
                " is on its way; the tap sends nothing");
    else
      layer.log(answers.page() + ": " + std::string(key) + " has a request on its way; the tap sends nothing");
    return false;
  }
  send(layer, opcode, *request, wait);
  return true;
}

std::string rowKey(std::int64_t id) { return "row " + std::to_string(id); }

}  // namespace fl::pages
