/*
 * Keeps the latest document request until it is taken once; two opens before a take count twice
 * but yield the second.
 */
#include "platform/device/Documents.h"

#include "platform/core/Log.h"

namespace tl {

void Documents::open(const std::string& contentPath) {
  pending_ = last_ = contentPath;
  ++count_;
  log::info("showing the document " + contentPath);
}

std::optional<std::string> Documents::take() {
  auto out = pending_;
  pending_.reset();
  return out;
}

Documents& documents() {
  static Documents d;
  return d;
}

}  // namespace tl
