// The pending error of a step and its hand-over to the error screen.
#include "questor/platform/runtime_error.h"

namespace questor {

void ErrorState::raise(RuntimeErrorCode code, std::string_view file) {
  // The first error of a step is the one reported; later ones are its consequences.
  if (code_ != 0) return;
  code_ = static_cast<int>(code);
  file_ = file;
}

void ErrorState::check() {
  if (code_ == 0) return;
  int code = code_;
  // Cleared before anyone sees it, so that the error screen's own output is not suppressed.
  code_ = 0;
  if (handler_ && !in_handler_) {
    // Reset also when the handler ends the program by throwing.
    struct Guard {
      bool& flag;
      explicit Guard(bool& f) : flag(f) { flag = true; }
      ~Guard() { flag = false; }
    } guard(in_handler_);
    handler_(code);
  } else if (fallback_) {
    fallback_(code);
  }
  clear();
}

}  // namespace questor
