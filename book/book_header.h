#pragma once
// The 76-byte header at the start of the image: fixed book settings, and the first
// values of the engine fields that a Reading then keeps. It can only be read.
#include <cstdint>
#include <string_view>

#include "book/bytes.h"
#include "book/image_layout.h"

namespace qf::book {

class BookHeader {
public:
  explicit BookHeader(ConstBytes image) : image_(image) {}

  // The text a reference field names; null or out of range gives the empty text.
  std::string_view TextField(int offset) const {
    uint32_t reference = image_.U32(size_t(offset));
    return reference == 0 ? std::string_view() : image_.Text(reference);
  }

  float fontPoints() const { return image_.F32(layout::kFontPoints); }
  int32_t tabStep() const { return image_.I32(layout::kTabStep); }
  int32_t scrollMax() const { return image_.I32(layout::kScrollMax); }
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
  int16_t returnParagraph() const { return image_.I16(layout::kReturnParagraph); }
  int32_t storyMode() const { return image_.I32(layout::kStoryMode); }
  int32_t shellPage() const { return image_.I32(layout::kShellPage); }

private:
  ConstBytes image_;
};

}  // namespace qf::book
