#pragma once
// The 76-byte header at the start of the image: fixed book settings, and the engine
// state the book gives an initial value (changed while the book is read, never saved
// back into the image).
#include <cstdint>
#include <string_view>

#include "book/bytes.h"
#include "book/image_layout.h"

namespace qf::book {

class BookHeader {
public:
  explicit BookHeader(MutableBytes image) : image_(image) {}

  // The text a reference field names; null or out of range gives the empty text.
  std::string_view TextField(int offset) const {
    uint32_t reference = image_.U32(size_t(offset));
    return reference == 0 ? std::string_view() : image_.Text(reference);
  }

  float fontPoints() const { return image_.F32(layout::kFontPoints); }
  void SetFontPoints(float points) { image_.SetF32(layout::kFontPoints, points); }
  int32_t tabStep() const { return image_.I32(layout::kTabStep); }
  void SetTabStep(int32_t step) { image_.SetI32(layout::kTabStep, step); }
  int32_t scrollMax() const { return image_.I32(layout::kScrollMax); }
  void SetScrollMax(int32_t max) { image_.SetI32(layout::kScrollMax, max); }
  std::string_view menuName() const { return TextField(layout::kMenuName); }
  std::string_view bookTitle() const { return TextField(layout::kBookTitle); }
  std::string_view rightsLine() const { return TextField(layout::kRightsLine); }
  std::string_view language() const { return TextField(layout::kLanguage); }
  std::string_view author() const { return TextField(layout::kAuthor); }
  std::string_view blurb() const { return TextField(layout::kBlurb); }
  std::string_view webSite() const { return TextField(layout::kWebSite); }
  std::string_view contactAddress() const { return TextField(layout::kContactAddress); }
  std::string_view supportAddress() const { return TextField(layout::kSupportAddress); }
  int16_t presentsPicture() const { return image_.I16(layout::kPresentsPicture); }
  int16_t titlePicture() const { return image_.I16(layout::kTitlePicture); }

  int16_t currentParagraph() const { return image_.I16(layout::kCurrentParagraph); }
  void SetCurrentParagraph(int16_t p) { image_.SetI16(layout::kCurrentParagraph, p); }
  int16_t returnParagraph() const { return image_.I16(layout::kReturnParagraph); }
  void SetReturnParagraph(int16_t p) { image_.SetI16(layout::kReturnParagraph, p); }
  int32_t storyMode() const { return image_.I32(layout::kStoryMode); }
  void SetStoryMode(int32_t on) { image_.SetI32(layout::kStoryMode, on); }
  int32_t shellPage() const { return image_.I32(layout::kShellPage); }
  void SetShellPage(int32_t page) { image_.SetI32(layout::kShellPage, page); }

private:
  MutableBytes image_;
};

}  // namespace qf::book
