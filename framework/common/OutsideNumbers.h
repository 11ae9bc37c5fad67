#pragma once
// Ids from the server, the tables and the player's data narrowed into a
// request's field. An id that does not fit is refused, never wrapped or held
// to the field's range: the nearest end of the range would name another
// record, so the request is not sent at all. (Totals saturate instead:
// fl::saturatedAdd and its kin in base/Numbers.h.)
#include <concepts>
#include <optional>
#include <string>
#include <string_view>

#include "base/Numbers.h"
#include "framework/FeatureLayer.h"

namespace fl {

// The id in T, or nullopt with the line "<who>: <what> <id> does not fit
// its field; refused". The caller then sends, or offers, nothing for it.
template <std::integral T, std::integral S>
std::optional<T> fittingId(FeatureLayer& layer, std::string_view who, std::string_view what, S id) {
  if (std::optional<T> v = narrowed<T>(id)) return v;
  layer.log(std::string(who) + ": " + std::string(what) + " " + std::to_string(id) + " does not fit its field; refused");
  return std::nullopt;
}

}  // namespace fl
