#pragma once
// The book image: read-mostly data for the whole run. Only the header's engine fields,
// the variables' value bytes and the restart points change while a book is read.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "book/bytes.h"
#include "book/image_layout.h"

namespace qf::book {

// One row of the paragraph table.
struct ParagraphEntry {
  int16_t chunk = -1;  // -1: the paragraph does not exist
  int32_t first = 0;
  int32_t end = 0;
};

inline constexpr int kSavedValuesPerPoint = 2 * layout::kMaxVariables;  // 298

class Book {
public:
  // Reads a book file (preamble and image). On failure returns null and says why.
  static std::unique_ptr<Book> FromFile(std::span<const uint8_t> file, std::string* error);

  ConstBytes image() const { return ConstBytes(bytes_); }
  MutableBytes image() { return MutableBytes(bytes_); }
  size_t imageSize() const { return bytes_.size(); }

  // The text a reference names; null or out of range gives the empty text.
  std::string_view Text(uint32_t reference) const;
  std::string_view TextAt(int referenceOffset) const { return Text(image().U32(referenceOffset)); }

  // Header: book settings.
  float fontPoints() const { return image().F32(layout::kFontPoints); }
  void SetFontPoints(float points) { image().SetF32(layout::kFontPoints, points); }
  int32_t tabStep() const { return image().I32(layout::kTabStep); }
  void SetTabStep(int32_t step) { image().SetI32(layout::kTabStep, step); }
  int32_t scrollMax() const { return image().I32(layout::kScrollMax); }
  void SetScrollMax(int32_t max) { image().SetI32(layout::kScrollMax, max); }
  std::string_view bookTitle() const { return TextAt(layout::kBookTitle); }
  std::string_view rightsLine() const { return TextAt(layout::kRightsLine); }
  std::string_view author() const { return TextAt(layout::kAuthor); }
  std::string_view blurb() const { return TextAt(layout::kBlurb); }
  std::string_view webSite() const { return TextAt(layout::kWebSite); }
  std::string_view contactAddress() const { return TextAt(layout::kContactAddress); }
  std::string_view supportAddress() const { return TextAt(layout::kSupportAddress); }
  int16_t presentsPicture() const { return image().I16(layout::kPresentsPicture); }
  int16_t titlePicture() const { return image().I16(layout::kTitlePicture); }

  // Header: engine state that the book gives an initial value.
  int16_t currentParagraph() const { return image().I16(layout::kCurrentParagraph); }
  void SetCurrentParagraph(int16_t p) { image().SetI16(layout::kCurrentParagraph, p); }
  int16_t returnParagraph() const { return image().I16(layout::kReturnParagraph); }
  void SetReturnParagraph(int16_t p) { image().SetI16(layout::kReturnParagraph, p); }
  int32_t storyMode() const { return image().I32(layout::kStoryMode); }
  void SetStoryMode(int32_t on) { image().SetI32(layout::kStoryMode, on); }
  int32_t shellPage() const { return image().I32(layout::kShellPage); }
  void SetShellPage(int32_t page) { image().SetI32(layout::kShellPage, page); }

  // Paragraphs. Numbers outside 1..250 have no entry and do not exist.
  ParagraphEntry Paragraph(int number) const;
  bool ParagraphExists(int number) const { return Paragraph(number).chunk != -1; }
  // The word at `index` of a chunk's word list; empty when outside the tables.
  std::string_view Word(int chunk, int32_t index) const;

  // Table locations inside the image, as the preamble gives them.
  uint32_t paragraphTable() const { return paragraphTable_; }
  uint32_t pictureTable() const { return pictureTable_; }
  int pictureCount() const { return pictureCount_; }
  uint32_t variableTable() const { return variableTable_; }
  int variableCount() const { return variableCount_; }
  uint32_t restartTable() const { return restartTable_; }
  int restartCount() const { return restartCount_; }
  std::span<const uint32_t> soundTable() const { return sounds_; }

  // Restart points' saved value bytes live beside the image, zero at start.
  std::array<std::array<uint8_t, kSavedValuesPerPoint>, layout::kRestartCount>& savedValues() {
    return savedValues_;
  }
  const auto& savedValues() const { return savedValues_; }

private:
  Book() = default;
  bool Locate(ConstBytes preamble, std::string* error);

  std::vector<uint8_t> bytes_;
  uint32_t chunkTable_ = 0, paragraphTable_ = 0, pictureTable_ = 0, variableTable_ = 0,
           restartTable_ = 0;
  int pictureCount_ = 0, variableCount_ = 0, restartCount_ = 0;
  std::vector<uint32_t> sounds_;
  std::array<std::array<uint8_t, kSavedValuesPerPoint>, layout::kRestartCount> savedValues_{};
};

}  // namespace qf::book
