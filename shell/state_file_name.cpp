#include "shell/state_file_name.h"

#include <cstdint>
#include <cstdio>
#include <string_view>

namespace qf::shell {
namespace {

constexpr size_t kTitleLetters = 40;

// FNV-1a: stable across runs and machines, which a state file's name must be.
uint32_t Hash(uint32_t hash, std::string_view text) {
  for (char c : text) hash = (hash ^ uint8_t(c)) * 16777619u;
  return (hash ^ 0xFFu) * 16777619u;  // where a text ends counts: "ab","c" is not "a","bc"
}

}  // namespace

std::string StateFileNameFor(const book::BookHeader& header) {
  std::string name = "QFB";
  for (char c : header.bookTitle()) {
    const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (letterOrDigit && name.size() < 3 + kTitleLetters) name += c;
  }
  uint32_t hash = 2166136261u;
  for (std::string_view text : {header.bookTitle(), header.menuName(), header.language(), header.rightsLine(),
                                header.author(), header.blurb(), header.webSite(), header.contactAddress(),
                                header.supportAddress()})
    hash = Hash(hash, text);
  char digits[9];
  std::snprintf(digits, sizeof digits, "%08x", unsigned(hash));
  return name + "-" + digits + ".dat";
}

}  // namespace qf::shell
