#include "display/page_text.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace qf::display {
namespace {

class TextWriter {
public:
  explicit TextWriter(std::span<char> buffer) : buffer_(buffer) {}

  void Append(std::string_view text) {
    const size_t room = buffer_.size() - used_;
    const size_t n = std::min(text.size(), room);
    if (n == 0) return;  // an empty text may have no characters at all to copy from
    std::memcpy(buffer_.data() + used_, text.data(), n);
    used_ += n;
  }
  // A line of nothing but blanks (those between a row of buttons) is no line.
  void EndLine() {
    if (std::all_of(buffer_.begin() + ptrdiff_t(lineStart_), buffer_.begin() + ptrdiff_t(used_),
                    [](char c) { return c == ' '; }))
      used_ = lineStart_;
    if (used_ > 0 && buffer_[used_ - 1] != '\n') Append("\n");
    lineStart_ = used_;
  }
  // At the start of the text or of a line, or after a blank or a tab.
  bool AfterSpace() const {
    return used_ == 0 || buffer_[used_ - 1] == ' ' || buffer_[used_ - 1] == '\t' || buffer_[used_ - 1] == '\n';
  }
  std::string_view Text() {
    EndLine();
    size_t length = used_;
    if (length > 0 && buffer_[length - 1] == '\n') --length;
    return {buffer_.data(), length};
  }

private:
  std::span<char> buffer_;
  size_t used_ = 0;
  size_t lineStart_ = 0;
};

bool AllBlanks(std::string_view text) {
  return !text.empty() && text.find_first_not_of(' ') == std::string_view::npos;
}

// A row of pictures in a line, said as it is met. The words of a picture wait until the
// next one shows whether it continues a count, or the row ends.
class PictureRow {
public:
  explicit PictureRow(TextWriter& writer) : writer_(writer) {}

  bool open() const { return pictures_ > 0; }

  void Add(int resourceId, const book::PictureWords::Said& said) {
    ++pictures_;
    held_ = {};  // blanks between pictures of a row say nothing
    switch (said.inLine) {
      case book::InLine::Nothing: break;
      case book::InLine::Counted:
        if (waiting_ && kind_ == book::InLine::Counted && resource_ == resourceId) {
          ++count_;
          break;
        }
        Wait(resourceId, said);
        break;
      case book::InLine::Words: Wait(resourceId, said); break;
      case book::InLine::Joins:
        SayWaiting();
        if (spoken_ && !joined_) {
          join_ = said.inLineWords;
          joined_ = true;
        }
        break;
    }
  }

  // Blanks within the row say nothing; kept until a picture or anything else follows.
  // False when the row already holds some: the row then ends.
  bool Hold(std::string_view blanks) {
    if (!held_.empty()) return false;
    held_ = blanks;
    return true;
  }

  // The row ends before `next` (the text that follows it on the line, if any).
  void End(std::string_view next = {}) {
    if (!open()) return;
    const bool alone = pictures_ == 1 && !spoken_ && kind_ == book::InLine::Counted;
    if (waiting_ && !alone) SayWaiting();
    const bool spoke = spoken_;
    const std::string_view held = held_;
    Reset();
    writer_.Append(held);
    if (spoke && held.empty() && !next.empty() && std::isalnum(static_cast<unsigned char>(next.front())))
      writer_.Append(" ");
  }

private:
  void Reset() {
    pictures_ = 0;
    waiting_ = spoken_ = joined_ = false;
    kind_ = book::InLine::Nothing;
    held_ = {};
  }

  void Wait(int resourceId, const book::PictureWords::Said& said) {
    SayWaiting();
    waiting_ = true;
    kind_ = said.inLine;
    words_ = said.inLineWords;
    resource_ = resourceId;
    count_ = 1;
  }

  void SayWaiting() {
    if (!waiting_) return;
    if (spoken_) writer_.Append(joined_ ? join_ : ", ");
    else if (!writer_.AfterSpace()) writer_.Append(" ");
    if (kind_ == book::InLine::Counted) {
      char number[16];
      const int length = std::snprintf(number, sizeof number, "%d ", count_);
      writer_.Append({number, size_t(std::max(length, 0))});
    }
    writer_.Append(words_);
    spoken_ = true;
    joined_ = false;
    waiting_ = false;
  }

  TextWriter& writer_;
  int pictures_ = 0;
  bool waiting_ = false;  // words_ wait to be said
  book::InLine kind_ = book::InLine::Nothing;
  std::string_view words_;
  int resource_ = -1;
  int count_ = 0;
  bool spoken_ = false;  // something of the row has been said
  bool joined_ = false;  // a joining picture stands since then
  std::string_view join_;
  std::string_view held_;
};

}  // namespace

std::string_view JoinPageText(const DisplayList& list, const book::PictureWords& words, std::span<char> buffer) {
  TextWriter writer(buffer);
  PictureRow row(writer);
  for (int index = 0; index < list.count(); ++index) {
    const DisplayItem& item = list[index];
    switch (item.kind) {
      case Text: {
        const std::string_view text = item.text ? std::string_view(item.text) : std::string_view();
        if (row.open() && AllBlanks(text) && row.Hold(text)) break;
        row.End(text);
        writer.Append(text);
        break;
      }
      case Picture:
        if (item.inLine) {
          row.Add(uint16_t(item.index), words.Of(uint16_t(item.index)));
          break;
        }
        row.End();
        writer.EndLine();
        writer.Append(words.Of(uint16_t(item.index)).ownLineWords);
        writer.EndLine();
        break;
      case BoldOn:
      case BoldOff:
      case AlignLeft:
      case AlignCentre:
      case AlignRight: break;  // they change how a row looks, not what it says
      case Title:              // a band of its own
        row.End();
        writer.EndLine();
        if (item.text) writer.Append(item.text);
        writer.EndLine();
        break;
      case LineBreak:
      case ParagraphBreak:
        row.End();
        writer.EndLine();
        break;
      case Tab:
        row.End();
        writer.Append("\t");
        break;
      default: row.End(); break;
    }
  }
  row.End();
  return writer.Text();
}

}  // namespace qf::display
