#include "display/page_text.h"

#include <algorithm>
#include <cstring>

namespace qf::display {
namespace {

class TextWriter {
public:
  explicit TextWriter(std::span<char> buffer) : buffer_(buffer) {}

  void Append(std::string_view text) {
    const size_t room = buffer_.size() - used_;
    const size_t n = std::min(text.size(), room);
    std::memcpy(buffer_.data() + used_, text.data(), n);
    used_ += n;
  }
  void EndLine() {
    if (used_ > 0 && buffer_[used_ - 1] != '\n') Append("\n");
  }
  std::string_view Text() const {
    size_t length = used_;
    if (length > 0 && buffer_[length - 1] == '\n') --length;
    return {buffer_.data(), length};
  }

private:
  std::span<char> buffer_;
  size_t used_ = 0;
};

}  // namespace

std::string_view JoinPageText(const DisplayList& list, std::span<char> buffer) {
  TextWriter writer(buffer);
  for (int row = 0; row < list.count(); ++row) {
    const DisplayItem& item = list[row];
    switch (item.kind) {
      case Text:
        if (item.text) writer.Append(item.text);
        break;
      case Title:  // a band of its own
        writer.EndLine();
        if (item.text) writer.Append(item.text);
        writer.EndLine();
        break;
      case Picture:
        if (!item.inLine) writer.EndLine();
        break;
      case LineBreak:
      case ParagraphBreak: writer.EndLine(); break;
      case Tab: writer.Append("\t"); break;
      default: break;
    }
  }
  return writer.Text();
}

}  // namespace qf::display
