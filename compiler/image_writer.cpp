/*
 * Builds the book file in two passes. CollectTexts first gathers every string into one pool, and
 * PlanParts works out from sizes alone where each part of the image will start, so tables written
 * early can hold the offsets of parts written later. WriteBookFile then writes the preamble and
 * each part, in plan order, through one ByteWriter. ExpectAt checks at several points that the
 * bytes written match the plan. Text references are pool positions, turned into image offsets by
 * adding the start of the texts part.
 */
#include "compiler/image_writer.h"

#include <array>
#include <bit>
#include <optional>
#include <stdexcept>

#include "book/image_layout.h"
#include "book/variables.h"
#include "compiler/byte_writer.h"
#include "compiler/text_pool.h"

namespace qf::compiler {
namespace {

namespace layout = book::layout;

// Where each part of the image starts, worked out before anything is written so that
// earlier parts can refer to later ones.
struct PartOffsets {
  // Indexed by chunk, 0 and 1: where that chunk's word pool and its list of 16-bit offsets start.
  uint32_t pool[2] = {}, list[2] = {};
  uint32_t chunkTable = 0, paragraphTable = 0, pictureTable = 0, variableTable = 0,
           restartTable = 0, texts = 0, end = 0;
  std::vector<uint32_t> valueTable;  // per variable; 0 for a number variable
};

uint32_t ValueTableSize(const VariableSpec& v) {
  // A text variable needs one 4-byte reference per value, and a picture variable one 2-byte number
  // per picture; any other kind gets no value table.
  if (v.kind == book::VarText) return 4 * uint32_t(v.texts.size());
  if (v.kind == book::VarPicture) return PaddedTo4(2 * v.pictures.size());
  return 0;
}

PartOffsets PlanParts(const BookParts& parts, uint32_t textBytes) {
  PartOffsets at;
  // Offsets count from the start of the header, so the preamble written before it is not included.
  uint32_t o = layout::kHeaderSize;
  // This order, pool then list for chunk 0 and then for chunk 1, must match the order in which
  // WriteWords writes them.
  for (int c = 0; c < 2; ++c) {
    at.pool[c] = o;
    o += PaddedTo4(parts.words.chunks[size_t(c)].pool.size());
    at.list[c] = o;
    o += PaddedTo4(2 * parts.words.chunks[size_t(c)].list.size());
  }
  at.chunkTable = o;
  // The chunk and paragraph tables take a fixed size whatever the book holds. The bytes
  // WriteParagraphTables writes must come to exactly this size, or the ExpectAt before the
  // pictures throws.
  o += layout::kChunkEntrySize * layout::kChunkCount;
  at.paragraphTable = o;
  o += layout::kParagraphEntrySize * layout::kParagraphCount;
  at.pictureTable = o;
  o += PaddedTo4(layout::kPictureEntrySize * parts.pictures.size());
  for (const VariableSpec& v : parts.variables) {
    // A variable without a value table records offset 0, which WriteVariables writes as its table
    // reference. Value tables sit back to back in variable order.
    at.valueTable.push_back(ValueTableSize(v) ? o : 0);
    o += ValueTableSize(v);
  }
  at.variableTable = o;
  o += layout::kVariableSize * uint32_t(parts.variables.size());
  at.restartTable = o;
  o += layout::kRestartSize * uint32_t(parts.restarts.size());
  at.texts = o;
  // The texts part closes the image, so its end is also the image size written into the preamble.
  at.end = o + textBytes;
  return at;
}

// Every text the image names, stored in the order the tables name them.
struct TextRefs {
  TextPool pool;
  std::vector<uint32_t> names, restartLabels;  // relative to the texts part
  std::vector<std::optional<uint32_t>> sounds;  // nothing for an empty entry
  std::vector<std::vector<uint32_t>> values;
  std::vector<uint32_t> header;  // in the order of kHeaderTexts
};

// Paired index by index with kHeaderTextOffsets: the reference for entry i is written at offset i
// of the header, so the two nine-entry arrays must keep the same order.
constexpr std::string HeaderSettings::*kHeaderTexts[] = {
    &HeaderSettings::menuName,   &HeaderSettings::bookTitle, &HeaderSettings::rightsLine,
    &HeaderSettings::language,   &HeaderSettings::author,    &HeaderSettings::blurb,
    &HeaderSettings::webSite,    &HeaderSettings::contactAddress,
    &HeaderSettings::supportAddress};
constexpr int kHeaderTextOffsets[] = {layout::kMenuName,   layout::kBookTitle,
                                      layout::kRightsLine, layout::kLanguage,
                                      layout::kAuthor,     layout::kBlurb,
                                      layout::kWebSite,    layout::kContactAddress,
                                      layout::kSupportAddress};

// Texts are added to the pool in one fixed order: each variable's name and values, then the header
// texts, restart labels and sounds. Each position the pool returns is kept in the matching
// TextRefs list.
TextRefs CollectTexts(const BookParts& parts) {
  TextRefs t;
  for (const VariableSpec& v : parts.variables) {
    t.names.push_back(t.pool.Add(v.name));
    t.values.emplace_back();
    for (const std::string& value : v.texts) t.values.back().push_back(t.pool.Add(value));
  }
  for (auto field : kHeaderTexts) t.header.push_back(t.pool.Add(parts.header.*field));
  for (const RestartSpec& r : parts.restarts) t.restartLabels.push_back(t.pool.Add(r.label));
  for (const SoundSpec& s : parts.sounds)
    t.sounds.push_back(s ? std::optional(t.pool.Add(*s)) : std::nullopt);
  return t;
}

void WriteHeader(ByteWriter& w, const HeaderSettings& h, const TextRefs& t, uint32_t texts) {
  // Zero-initialised, so any header byte not set below stays 0.
  std::array<uint8_t, layout::kHeaderSize> header{};
  auto put = [&](int offset, uint32_t value, int size) {
    // Least significant byte first: the value 0x01020304 with size 4 is stored as 04 03 02 01.
    for (int i = 0; i < size; ++i) header[size_t(offset + i)] = uint8_t(value >> (8 * i));
  };
  put(layout::kTabStep, uint32_t(h.tabStep), 4);
  put(layout::kScrollMax, uint32_t(h.scrollMax), 4);
  // Stores the float's bit pattern unchanged, not a rounded integer.
  put(layout::kFontPoints, std::bit_cast<uint32_t>(h.fontPoints), 4);
  // The cast through uint16_t keeps the two's-complement bits of the int16 value, so -1 is stored
  // as FF FF.
  put(layout::kCurrentParagraph, uint16_t(h.currentParagraph), 2);
  put(layout::kReturnParagraph, uint16_t(h.returnParagraph), 2);
  put(layout::kStoryMode, uint32_t(h.storyMode), 4);
  put(layout::kShellPage, uint32_t(h.shellPage), 4);
  put(layout::kPresentsPicture, uint16_t(h.presentsPicture), 2);
  put(layout::kTitlePicture, uint16_t(h.titlePicture), 2);
  // Header text references become image offsets: the start of the texts part plus the position in
  // the pool.
  for (size_t i = 0; i < t.header.size(); ++i) put(kHeaderTextOffsets[i], texts + t.header[i], 4);
  w.Bytes({reinterpret_cast<const char*>(header.data()), header.size()});
}

void WriteWords(ByteWriter& w, const WordStorage& words) {
  for (const ChunkWords& chunk : words.chunks) {
    w.Bytes(chunk.pool);
    w.PadTo4();
    for (uint16_t offset : chunk.list) w.U16(offset);
    w.PadTo4();
  }
}

void WriteParagraphTables(ByteWriter& w, const WordStorage& words, const PartOffsets& at) {
  for (int c = 0; c < 2; ++c) {
    // For each chunk, the list offset is written before the pool offset, the reverse of their
    // order in the image.
    w.U32(at.list[c]);
    w.U32(at.pool[c]);
  }
  for (const ParagraphPlace& p : words.paragraphs) {
    w.I16(p.chunk);
    // Two zero bytes bring the 32-bit fields of each 12-byte paragraph entry onto 4-byte
    // boundaries within it.
    w.I16(0);
    w.I32(p.first);
    w.I32(p.end);
  }
}

void WritePictures(ByteWriter& w, const std::vector<PictureSpec>& pictures) {
  for (const PictureSpec& p : pictures) {
    w.I16(p.resourceId);
    w.I16(p.width);
    w.I16(p.height);
  }
  w.PadTo4();
}

void WriteVariables(ByteWriter& w, const BookParts& parts, const TextRefs& t,
                    const PartOffsets& at) {
  for (size_t i = 0; i < parts.variables.size(); ++i) {
    // The value tables come first, in variable order. The PadTo4 after each one matches the
    // padding that ValueTableSize planned for picture tables.
    for (uint32_t ref : t.values[i]) w.U32(at.texts + ref);
    for (int16_t picture : parts.variables[i].pictures) w.I16(picture);
    w.PadTo4();
  }
  // Next come the variable records, 4+1+3+2+2+2+2+4 = 20 bytes each. This total must equal
  // kVariableSize, or the ExpectAt at the restart table throws.
  for (size_t i = 0; i < parts.variables.size(); ++i) {
    const VariableSpec& v = parts.variables[i];
    w.U32(at.texts + t.names[i]);
    w.U8(v.kind);
    w.Zeros(3);  // reserved, then the two value bytes
    w.I16(v.valueCount);
    w.I16(v.minimum);
    w.I16(v.descriptionRef);
    w.I16(0);
    w.U32(at.valueTable[i]);
  }
}

void WriteRestarts(ByteWriter& w, const BookParts& parts, const TextRefs& t,
                   const PartOffsets& at) {
  for (size_t k = 0; k < parts.restarts.size(); ++k) {
    w.U32(at.texts + t.restartLabels[k]);
    // Each restart record is 4+1+1+2 = 8 bytes: the label reference, a flag byte left 0, a spare
    // byte, and the paragraph reference.
    w.U8(0);  // not saved
    w.U8(0);
    w.I16(parts.restarts[k].paragraphRef);
  }
}

void WritePreamble(ByteWriter& w, const BookParts& parts, const TextRefs& t,
                   const PartOffsets& at) {
  // The preamble is the fixed fields plus one 4-byte word per sound, so 3 sounds add 12 bytes.
  uint32_t preambleSize = 4 * uint32_t(layout::kFixedPreambleFields + parts.sounds.size());
  uint32_t fields[layout::kFixedPreambleFields] = {};
  fields[layout::kMagic] = layout::kFileMagic;
  fields[layout::kVersion] = layout::kFileVersion;
  fields[layout::kPreambleSize] = preambleSize;
  fields[layout::kImageSize] = at.end;
  fields[layout::kChunkTable] = at.chunkTable;
  fields[layout::kParagraphTable] = at.paragraphTable;
  fields[layout::kPictureTable] = at.pictureTable;
  fields[layout::kPictureCount] = uint32_t(parts.pictures.size());
  fields[layout::kVariableTable] = at.variableTable;
  fields[layout::kVariableCount] = uint32_t(parts.variables.size());
  fields[layout::kRestartTable] = at.restartTable;
  fields[layout::kRestartTableCount] = uint32_t(parts.restarts.size());
  fields[layout::kSoundCount] = uint32_t(parts.sounds.size());
  // Fields are written in the index order of the layout constants; any field left unset goes out
  // as 0.
  for (uint32_t field : fields) w.U32(field);
  // A missing sound is written as 0; every other sound is an image offset, like all the other text
  // references.
  for (const auto& ref : t.sounds) w.U32(ref ? at.texts + *ref : 0);
}

// Each part must start where the plan put it; a mismatch is a fault of this program.
void ExpectAt(const ByteWriter& w, uint32_t imageStart, uint32_t offset) {
  if (w.size() - imageStart != offset) throw std::logic_error("book image layout mismatch");
}

}  // namespace

std::vector<uint8_t> WriteBookFile(const BookParts& parts) {
  TextRefs texts = CollectTexts(parts);
  PartOffsets at = PlanParts(parts, uint32_t(texts.pool.bytes().size()));
  std::vector<uint8_t> file;
  ByteWriter w(file);
  WritePreamble(w, parts, texts, at);
  // The start of the image within the file. ExpectAt measures from here because the planned
  // offsets exclude the preamble.
  uint32_t image = w.size();
  WriteHeader(w, parts.header, texts, at.texts);
  WriteWords(w, parts.words);
  // There is no check between the header and the words, so a size mismatch in either one shows up
  // here.
  ExpectAt(w, image, at.chunkTable);
  WriteParagraphTables(w, parts.words, at);
  ExpectAt(w, image, at.pictureTable);
  WritePictures(w, parts.pictures);
  WriteVariables(w, parts, texts, at);
  ExpectAt(w, image, at.restartTable);
  WriteRestarts(w, parts, texts, at);
  ExpectAt(w, image, at.texts);
  w.Bytes(texts.pool.bytes());
  // The last check confirms that the whole image has the size already written into the preamble.
  ExpectAt(w, image, at.end);
  return file;
}

}  // namespace qf::compiler
