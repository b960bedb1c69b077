/*
 * Keeps in stored_ a mirror of the bytes the browser's storage holds. Open refuses unless this tab
 * holds the book, asks for the stored length with a zero-capacity read, then reads the bytes.
 * Read, MakeWhole and Write work against the mirror, and each write passes the whole new content
 * to Store. Store updates the mirror only after the browser accepts it.
 */
#include "shell/web/browser_state_file.h"

#include <algorithm>

#include "book/bytes.h"
#include "book/state_block.h"
#include "shell/web/browser.h"

namespace qf::shell::web {

platform::StateFile::OpenResult BrowserStateFile::Open() {
  if (!qf_storage_held()) return OpenResult::Refused;
  const int length = qf_storage_read(nullptr, 0);
  stored_.clear();
  if (length > 0) {
    stored_.resize(size_t(length));
    // The storage may return fewer bytes than first reported, or -1, so the mirror is cut to what
    // actually arrived; if that is nothing, Open reports Created.
    stored_.resize(size_t(std::clamp(qf_storage_read(stored_.data(), length), 0, length)));
  }
  open_ = true;
  return stored_.empty() ? OpenResult::Created : OpenResult::Opened;
}

size_t BrowserStateFile::Read(std::span<uint8_t> into) {
  if (!open_) return 0;
  const size_t n = std::min(into.size(), stored_.size());
  std::copy_n(stored_.begin(), n, into.begin());
  return n;
}

bool BrowserStateFile::MakeWhole(std::span<const uint8_t> bytes) {
  if (!open_) return false;
  // Only storage shorter than the given bytes is rewritten; content at least as long is left as it
  // is.
  if (stored_.size() >= bytes.size()) return true;
  return Store(std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

bool BrowserStateFile::Write(std::span<const uint8_t> bytes) {
  if (!open_) {
    failure_ = "the reading is no longer open in this tab";
    return false;
  }
  std::vector<uint8_t> content(bytes.begin(), bytes.end());
  // Like writing over a file from its start: 10 bytes written over 16 stored keep the stored bytes
  // 10 to 15.
  if (stored_.size() > bytes.size()) content.insert(content.end(), stored_.begin() + ptrdiff_t(bytes.size()), stored_.end());
  return Store(std::move(content));
}

bool BrowserStateFile::Store(std::vector<uint8_t> content) {
  if (!qf_storage_write(content.data(), int(content.size()))) {
    char why[160] = {};
    qf_storage_failure(why, int(sizeof why));
    failure_ = why;
    if (failure_.empty()) failure_ = "the browser's storage refused it";
    return false;
  }
  failure_.clear();
  stored_ = std::move(content);
  return true;
}

std::string ReadingProblem(std::span<const uint8_t> bytes) {
  using book::StateBlock;
  if (bytes.size() < size_t(StateBlock::kSize)) {
    return "it holds " + std::to_string(bytes.size()) + " bytes, and a saved reading holds " +
           std::to_string(StateBlock::kSize);
  }
  if (book::ConstBytes(bytes).U32(StateBlock::kMarker) != StateBlock::kMarkerValue) {
    return "it is not marked as a saved reading";
  }
  return {};
}

}  // namespace qf::shell::web
