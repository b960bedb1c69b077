#include "shell/web/questions.h"

#include <utility>

#include "shell/web/browser.h"

namespace qf::shell::web {

bool Questions::Ask(std::string_view text, std::string_view caption) {
  if (ready_ && *ready_ == text) {
    ready_.reset();
    return true;
  }
  // Outside any input (none asks there) there is nothing to give again: No it stays.
  if (current_.kind == Input::None || pending_) return false;
  pending_ = current_;
  pendingText_ = text;
  qf_ask(text.data(), int(text.size()), caption.data(), int(caption.size()));
  return false;
}

std::optional<Input> Questions::Answered(bool yes) {
  std::optional<Input> input = std::exchange(pending_, std::nullopt);
  if (!yes || !input) return std::nullopt;
  ready_ = pendingText_;
  return input;
}

}  // namespace qf::shell::web
