// A runtime receiver that keeps its own opcode number.
namespace fl {
constexpr int OPCODE_PING_FROM_SERVER_S = 2158;
}  // namespace fl
