#include "book/variables.h"

#include <algorithm>

namespace qf::book {
namespace {

size_t Record(const Book& book, int v) {
  return book.variableTable() + size_t(v) * layout::kVariableSize;
}

}  // namespace

bool VariableExists(const Book& book, int v) { return v >= 0 && v < book.variableCount(); }

uint8_t Kind(const Book& book, int v) {
  return VariableExists(book, v) ? book.image().U8(Record(book, v) + layout::kVariableKind) : kNoKind;
}

std::string_view VariableName(const Book& book, int v) {
  return VariableExists(book, v) ? book.TextAt(int(Record(book, v)) + layout::kVariableName)
                                 : std::string_view();
}

int16_t ValueCount(const Book& book, int v) {
  return VariableExists(book, v) ? book.image().I16(Record(book, v) + layout::kVariableValueCount) : 0;
}

int16_t Minimum(const Book& book, int v) {
  return VariableExists(book, v) ? book.image().I16(Record(book, v) + layout::kVariableMinimum) : 0;
}

int16_t DescriptionRef(const Book& book, int v) {
  return VariableExists(book, v) ? book.image().I16(Record(book, v) + layout::kVariableDescription) : 0;
}

int VariableValue(const Book& book, int v) {
  if (!VariableExists(book, v)) return 0;
  size_t r = Record(book, v);
  if (Kind(book, v) == VarNumber) return book.image().I16(r + layout::kVariablePossessed);
  return book.image().U8(r + layout::kVariableValueIndex);
}

void StoreVariableValue(Book& book, int v, int x) {
  if (!VariableExists(book, v)) return;
  size_t r = Record(book, v);
  if (Kind(book, v) == VarNumber)
    book.image().SetU16(r + layout::kVariablePossessed, uint16_t(x));
  else
    book.image().SetU8(r + layout::kVariableValueIndex, uint8_t(x));
}

int ClampVariableValue(const Book& book, int v, int x) {
  int highest = ValueCount(book, v) - 1;
  if (x > highest) x = highest;
  if (x < Minimum(book, v)) x = Minimum(book, v);
  return x;
}

void SetPossessed(Book& book, int v, bool on) {
  if (VariableExists(book, v)) book.image().SetU8(Record(book, v) + layout::kVariablePossessed, on ? 1 : 0);
}

uint8_t PossessedByte(const Book& book, int v) {
  return VariableExists(book, v) ? book.image().U8(Record(book, v) + layout::kVariablePossessed) : 0;
}

bool IsPossessed(const Book& book, int v) { return PossessedByte(book, v) != 0; }

std::string_view ValueText(const Book& book, int v) {
  int index = VariableValue(book, v);
  if (Kind(book, v) == VarNumber || index >= ValueCount(book, v)) return {};
  uint32_t table = book.image().U32(Record(book, v) + layout::kVariableValues);
  if (table == 0) return {};
  return book.Text(book.image().U32(size_t(table) + size_t(index) * 4));
}

int ValuePicture(const Book& book, int v) {
  int index = VariableValue(book, v);
  if (Kind(book, v) == VarNumber || index >= ValueCount(book, v)) return kNoPicture;
  uint32_t table = book.image().U32(Record(book, v) + layout::kVariableValues);
  size_t at = size_t(table) + size_t(index) * 2;
  if (table == 0 || !book.image().Contains(at, 2)) return kNoPicture;
  return book.image().I16(at);
}

void ResetVariables(Book& book) {
  for (int v = 0; v < book.variableCount(); ++v) SetRawValueBytes(book, v, 0, 0);
}

uint16_t RawValueBytes(const Book& book, int v) {
  return VariableExists(book, v) ? book.image().U16(Record(book, v) + layout::kVariablePossessed) : 0;
}

void SetRawValueBytes(Book& book, int v, uint8_t possessed, uint8_t valueIndex) {
  if (!VariableExists(book, v)) return;
  book.image().SetU8(Record(book, v) + layout::kVariablePossessed, possessed);
  book.image().SetU8(Record(book, v) + layout::kVariableValueIndex, valueIndex);
}

int PictureResource(const Book& book, int picture) {
  if (picture < 0 || picture >= book.pictureCount()) return -1;
  return book.image().U16(book.pictureTable() + size_t(picture) * layout::kPictureEntrySize);
}

std::string_view SoundName(const Book& book, int sound) {
  auto sounds = book.soundTable();
  if (sound < 0 || size_t(sound) >= sounds.size()) return {};
  return book.Text(sounds[size_t(sound)]);
}

}  // namespace qf::book
