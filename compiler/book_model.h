#pragma once
// The book as read from its source, before it is laid out as an image.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qf::compiler {

inline constexpr int kMaxTextValues = 256;  // a value index is one byte

struct HeaderSettings {
  std::string bookTitle, menuName = "MenuQuillfold", language = "English", rightsLine, author,
      blurb, webSite, contactAddress, supportAddress;
  float fontPoints = 16.0f;
  int32_t tabStep = 10;
  int32_t scrollMax = 400;
  int16_t currentParagraph = 2;
  int16_t returnParagraph = 2;
  int32_t storyMode = 1;
  int32_t shellPage = 3;
  int16_t presentsPicture = 1;
  int16_t titlePicture = 2;
};

struct VariableSpec {
  int line = 0;      // in variables.txt
  uint8_t kind = 0;  // book::VariableKind
  std::string name;
  std::vector<std::string> texts;  // values of a text variable
  std::vector<int16_t> pictures;   // values of a picture variable
  int16_t valueCount = 0;
  int16_t minimum = 0;
  int16_t descriptionRef = 0;
};

struct PictureSpec {
  int16_t resourceId = 0, width = 0, height = 0;
};

struct RestartSpec {
  int16_t paragraphRef = 0;
  std::string label;
};

using SoundSpec = std::optional<std::string>;  // nothing: an empty entry

// Paragraph numbers that chunks.txt places, in storage order, with the line naming each.
struct ChunkPlan {
  struct Placed {
    int paragraph = 0;
    int line = 0;
  };
  std::array<std::vector<Placed>, 2> listed;
};

// The bytes of a paragraph's markup that one stored character came from: one byte, or a
// whole named form such as %{Health} for each character of its number.
struct SourceSpan {
  uint32_t begin = 0, end = 0;
};

struct ParagraphWords {
  int number = 0;
  std::string file;
  std::vector<std::string> words;
  bool broken = false;  // its markup was rejected; it takes no place in a chunk
  std::string_view markup;                       // the source, for messages
  std::vector<std::vector<SourceSpan>> sources;  // per word and character: where in `markup`
};

}  // namespace qf::compiler
