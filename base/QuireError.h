#pragma once

#include <stdexcept>
#include <string>

namespace quire {

// The engine's one exception: programming errors and corrupt data, with a fixed English message.
class EQuireError : public std::runtime_error {
public:
  explicit EQuireError(const std::string& Message) : std::runtime_error(Message) {}
};

} // namespace quire
